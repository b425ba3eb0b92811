#include "app/Autoplay.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/BoardInput.h"
#include "app/BotChoice.h"
#include "app/BotPlayer.h"
#include "app/GameSession.h"
#include "app/ReplayRecorder.h"
#include "app/ScratchData.h"
#include "core/base/Pool.h"
#include "core/base/_BaseBehaviour.h"
#include "core/data/DataController.h"
#include "core/data/IServicesHub.h"
#include "core/data/PlayerSecret.h"
#include "core/data/storage/JsonRecords.h"
#include "core/event/EventInterfaces.h"
#include "core/event/EventList.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ToiletRoll.h"
#include "gameplay/tray/Tray.h"
#include "gameplay/tray/TraySlot.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/game/ScreenLevelLose.h"
#include "ui/game/ScreenLevelWin.h"

namespace Zorvo::App {

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// A level that takes longer than this on the virtual clock is stuck, not slow.
constexpr double LEVEL_TIME_LIMIT = 900.0;
// From the result screen's button to the next level: an end-of-level ad runs well within this.
constexpr double NEXT_LEVEL_TIME_LIMIT = 120.0;

enum class Result { None, Win, Lose };

// Hears the level results on the bus, as every other participant does.
class ResultListener : public _BaseBehaviour, public IEventListener {
public:
    ENGINE_CLONEABLE(ResultListener)
    static constexpr auto CloneFields() { return std::tuple{}; }  // a copy has heard nothing yet
    Result result = Result::None;
    bool newGame = false;
    bool IsActive() const override { return gameObject() && gameObject()->activeSelf(); }
    void OnEventRaise(std::string_view gameEvent, const EventParam&) override {
        if (gameEvent == EventList::GamePlay::LEVEL_WIN) result = Result::Win;
        if (gameEvent == EventList::GamePlay::LEVEL_LOSE) result = Result::Lose;
        if (gameEvent == EventList::GamePlay::NEW_GAME) newGame = true;
    }
};

std::string DescribeState(const GamePlayGroup& play) {
    std::string text = std::string("input ") + (play.IsLockClick() ? "locked" : "open") + ", tray";
    for (int i = 0; i < play.tray->slotCount(); ++i) {
        const TraySlot* slot = play.tray->slot(i);
        text += slot->isLocked ? " #" : slot->isFree ? " ." : " " + std::to_string(slot->colorID);
    }
    text += ", rolls";
    std::vector<ToiletRoll*> rolls;
    for (const auto& layers : PictureOf(play, rolls).rolls) {
        text += " [";
        for (int c : layers) text += std::to_string(c);
        text += "]";
    }
    return text;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}

// The result screen's button, pressed where it shows, as a player does: it leads through the
// end-of-level interstitial (headless, the ad closes itself when its countdown ends) to the next
// level. False, logged, when the press did not reach the button or no next level came.
bool LeaveResultScreen(engine::Runtime& rt, ResultListener& listener, Result result) {
    engine::ui::Button* button = nullptr;
    if (result == Result::Win) {
        if (auto* screen = Pool::Get<ScreenLevelWin>()) button = screen->btnNext.get();
    } else if (auto* screen = Pool::Get<ScreenLevelLose>()) {
        button = screen->btnRetry.get();
    }
    auto* rect = button ? button->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect || !button->gameObject()->activeInHierarchy()) {
        engine::Log::Error("autoplay: the result screen's button is not on screen");
        return false;
    }
    listener.newGame = false;
    const engine::ui::Rect r = rect->ScreenRect();
    TapResult tap = TapAtScreen({r.center().x, r.center().y});
    if (tap.target != TapTarget::UI) {
        engine::Log::Error("autoplay: the press on the result screen's button did not reach the interface");
        return false;
    }
    const double pressed = rt.time().unscaledTime;
    while (!listener.newGame) {
        if (rt.time().unscaledTime - pressed > NEXT_LEVEL_TIME_LIMIT) {
            engine::Log::Error("autoplay: no next level within " + Seconds(NEXT_LEVEL_TIME_LIMIT) +
                               " s of the result screen's button");
            return false;
        }
        rt.Step(FRAME);
    }
    return true;
}

// A line naming the level the store holds on disk, once nothing waits to be written: the crash
// campaign (tools/crash-campaign) holds a killed run to the last such line. The store commits on its
// own thread, so the bot waits for it here (a tool's pause, never a player's frame).
void ReportSavedLevel() {
    IServicesHub* hub = IServicesHub::Current();
    engine::PlayerPrefs& prefs = engine::PlayerPrefs::Instance();
    if (!hub || !prefs.WaitForSaves() || prefs.hasUnsavedChanges()) return;
    const PlayerSecret saved = hub->DataSecure().GetObject<PlayerSecret>(DataController::PLAYER_DATA_KEY, {});
    engine::Log::Info("autoplay: progress saved at level " + std::to_string(saved.level));
}

}  // namespace

int RunAutoplay(const Options& options, std::ostream& out) {
    // The bot's progress is its own unless --data-dir names a folder; the folder outlives the session.
    ScratchData scratch(options);
    Options recordOptions = options;  // the store copied into the recording is the one this run plays on
    recordOptions.dataDir = scratch.dataDir();
    std::unique_ptr<ReplayRecorder> recorder;  // outlives the session, whose frames it counts
    if (!options.recordFile.empty() && !(recorder = ReplayRecorder::Open(recordOptions, "autoplay"))) return 1;
    ResultListener* listener = nullptr;
    SessionOptions sessionOptions{scratch.dataDir(), options.assetsDir,
                                  [&](engine::GameObject& controllers) {
                                      listener = &controllers.AddChild("Autoplay").AddComponent<ResultListener>();
                                  },
                                  options.backend};
    if (recorder) recorder->AttachTo(sessionOptions);
    auto session = GameSession::Start(sessionOptions);
    if (!session || !engine::Camera::main()) return 1;
    // The start-up (the consent check first) is not play: the levels' seconds count from its end.
    if (!session->StepUntilStarted()) return 1;
    engine::Runtime& rt = session->runtime();
    GamePlayGroup* play = session->gamePlay();

    BotPlayer bot(options.bot, static_cast<uint32_t>(options.seed.value_or(Options::HEADLESS_SEED)));
    int wins = 0, losses = 0;
    bool stuck = false;
    const double runStart = rt.time().unscaledTime;
    for (int played = 0; played < options.autoplayLevels && !stuck; ++played) {
        // The level builds over two frames after the new game.
        rt.StepFrames(3, FRAME);
        const int level = Pool::Get<PlayerSecret>()->level;
        const double levelStart = rt.time().unscaledTime;
        listener->result = Result::None;
        bot.LevelStarted(level);
        while (listener->result == Result::None) {
            if (rt.time().unscaledTime - levelStart > LEVEL_TIME_LIMIT) {
                engine::Log::Error("autoplay: level " + std::to_string(level) + " found no result within " +
                                   Seconds(LEVEL_TIME_LIMIT) + " s (" + DescribeState(*play) + ")");
                stuck = true;
                break;
            }
            if (play->IsLockClick() || play->isBuilding()) {
                rt.Step(FRAME);
                continue;
            }
            ToiletRoll* roll = bot.Next(*play);
            if (!roll) {  // nothing to tap, yet no result: let the end-of-level check run
                rt.Step(FRAME);
                continue;
            }
            TapResult tap = TapRoll(*roll);
            if (tap.target != TapTarget::Roll || tap.object != roll->gameObject()) {
                engine::Log::Error("autoplay: the tap on roll " + roll->gameObject()->name() + " of level " +
                                   std::to_string(level) + " reached " + (tap.object ? tap.object->name() : "nothing"));
                stuck = true;
                break;
            }
            rt.Step(FRAME);
        }
        // Let the result's own timeline (screens, save at the end of the frame) finish.
        rt.StepSeconds(0.5, FRAME);
        const double seconds = rt.time().unscaledTime - levelStart;
        const char* result = stuck ? "stuck" : listener->result == Result::Win ? "win" : "lose";
        if (!stuck) (listener->result == Result::Win ? wins : losses)++;
        if (!stuck) bot.LevelEnded(level, listener->result == Result::Win);
        out << "level " << level << " " << result << " moves " << play->moveCount << " seconds " << Seconds(seconds)
            << "\n";
        ReportSavedLevel();
        if (!stuck && !LeaveResultScreen(rt, *listener, listener->result)) stuck = true;
    }
    const int played = wins + losses;
    out << "autoplay: " << played << " levels, " << wins << " wins, " << losses << " losses, win rate "
        << (played ? wins * 100 / played : 0) << "%, simulated " << Seconds(rt.time().unscaledTime - runStart)
        << " s, now at level " << Pool::Get<PlayerSecret>()->level << "\n";
    session->Stop();
    if (recorder) recorder->Finish();
    return stuck ? 1 : 0;
}

}  // namespace Zorvo::App
