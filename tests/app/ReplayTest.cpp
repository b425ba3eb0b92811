/*
 * Records play, replays the file with RunReplay and compares where both ended. Play comes from
 * direct taps, from the bot, or from a pointer router wired like the window's. Where a test drives
 * the session itself, it seeds the generators, attaches the recorder to the options before
 * GameSession::Start, captures a PlayEndState while the session is alive, then stops the session
 * and finishes the recorder. ExpectSameState compares the boards and SavedRecord the stores. Other
 * tests damage a recording line by line or run the executable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/Autoplay.h"
#include "app/BoardInput.h"
#include "app/BotChoice.h"
#include "app/GameSession.h"
#include "app/LevelOverride.h"
#include "app/LevelResultWatch.h"
#include "app/PlayEndState.h"
#include "app/ReplayCommand.h"
#include "app/ReplayRecorder.h"
#include "core/base/Pool.h"
#include "core/data/PlayerSecret.h"
#include "core/data/storage/JsonConvert.h"
#include "core/event/EventController.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ToiletRoll.h"
#include "gameplay/tray/Tray.h"
#include "platform/backend/PointerRouter.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/sdk/ads/AdScreen.h"
#include "tests/app/RunUnwind.h"
#include "ui/game/ScreenInGame.h"
#include "ui/game/ScreenLevelWin.h"
#include "util/RandomUtils.h"

using namespace Zorvo;
using namespace Zorvo::App;
using apptest::TempDataDir;

namespace {

// The fixed step for headless play; 600 of these frames make ten seconds.
constexpr float FRAME = 1.0f / 60.0f;

// The path depends on the name alone, so a second use of a name replaces the earlier file.
std::string TempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("unwind-replay-test-" + name)).string();
}

// The player record as the folder's store holds it, read before a new run could change it.
std::string SavedRecord(const std::string& dataDir) {
    // Declared before the session because the callback writes into it by reference. It stays empty
    // if the session does not start.
    std::string record;
    SessionOptions options{dataDir, {}, [&](engine::GameObject& controllers) {
                               // The setup callback hangs a component on the controllers object
                               // and reads the record in its onAwake, during startup instead of
                               // after it.
                               controllers.AddChild("Read").AddComponent<LevelResultWatch>().onAwake = [&] {
                                   record = JsonConvert::ToValue(*Pool::Get<PlayerSecret>()).dump();
                               };
                           }};
    auto session = GameSession::Start(options);
    if (session) session->StepUntilStarted();
    return record;
}

// EXPECT and not ASSERT, so one run shows every field that differs.
void ExpectSameState(const PlayEndState& replayed, const PlayEndState& recorded) {
    EXPECT_EQ(replayed.rollColors, recorded.rollColors);
    EXPECT_EQ(replayed.rollLayers, recorded.rollLayers);
    EXPECT_EQ(replayed.tray, recorded.tray);
    EXPECT_EQ(replayed.result, recorded.result);
    EXPECT_EQ(replayed.moves, recorded.moves);
    EXPECT_EQ(replayed.player, recorded.player);
}

int TrayCount(const PlayEndState& s) {
    int n = 0;
    // Negative entries are left out: a tray of {2, -1, 0} counts as 2.
    for (int c : s.tray) n += c >= 0;
    return n;
}

// Gives up after 600 frames even if the play is still locked; the caller's next check has to catch
// that.
void WaitForInput(engine::Runtime& rt, const GamePlayGroup& play) {
    for (int i = 0; i < 600 && (play.IsLockClick() || play.isBuilding()); ++i) rt.Step(FRAME);
}

// A press on a button where it shows, as a finger would make it.
TapTarget PressButton(engine::ui::Button* button) {
    // A missing button or rect gives None, so the caller's comparison with UI fails instead of the
    // test crashing.
    auto* rect = button ? button->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return TapTarget::None;
    const engine::ui::Rect r = rect->ScreenRect();
    // The press goes to a point on the screen and not to the button object, so the returned target
    // tells what was really reached there.
    return TapAtScreen({r.center().x, r.center().y}).target;
}

Options ReplayOptions(const std::string& file, const std::string& dataDir) {
    Options options;
    options.mode = Mode::Replay;
    options.replayFile = file;
    options.dataDir = dataDir;
    return options;
}

}  // namespace

// The test plays level 8 (undo and shuffle both unlocked) through the pointer path: taps, an undo and
// a shuffle, each booster after its rewarded ad. The replay must end where the play did, field by field,
// and save the same record.
TEST(Replay, APlayedLevelWithUndoAndShuffleEndsInTheSameState) {
    const std::string recordDir = TempDataDir("replay-record");
    const std::string file = TempFile("booster.jsonl");
    Options recordOptions;
    recordOptions.recordFile = file;
    recordOptions.dataDir = recordDir;
    // Both generators are seeded before the session exists, so startup and level building already
    // draw from the fixed sequence.
    engine::Random::InitState(Options::HEADLESS_SEED);
    RandomUtils::InitState(Options::HEADLESS_SEED);
    PlayEndState recorded;
    std::vector<std::string> steps;
    {
        auto recorder = ReplayRecorder::Open(recordOptions, "headless");
        ASSERT_TRUE(recorder);
        // The override sits on the controllers object from startup, so the fresh record need not
        // have reached level 8.
        SessionOptions sessionOptions{recordDir, {}, [](engine::GameObject& controllers) {
                                          controllers.AddChild("Level").AddComponent<LevelOverride>().level = 8;
                                      }};
        // AttachTo works on the options, so it has to come before Start takes them.
        recorder->AttachTo(sessionOptions);
        auto session = GameSession::Start(sessionOptions);
        ASSERT_TRUE(session);
        ASSERT_TRUE(session->StepUntilStarted());
        engine::Runtime& rt = session->runtime();
        GamePlayGroup& play = *session->gamePlay();
        rt.StepSeconds(30.0, FRAME);  // the level builds, the rewarded ad loads
        ScreenInGame* screen = Pool::Get<ScreenInGame>();
        ASSERT_TRUE(screen);
        auto tapRoll = [&](size_t i) {
            WaitForInput(rt, play);
            // Guards the index used on the next line.
            ASSERT_LT(i, play.listToiletRolls.size());
            EXPECT_EQ(TapRoll(*play.listToiletRolls[i]).target, TapTarget::Roll);
            // A frame passes after each tap, so no two taps share one.
            rt.Step(FRAME);
        };
        auto booster = [&](engine::ui::Button* button) {
            WaitForInput(rt, play);
            EXPECT_EQ(PressButton(button), TapTarget::UI);
            rt.StepSeconds(40.0, FRAME);  // the rewarded ad runs and closes itself; the reward is paid
        };
        tapRoll(0);
        tapRoll(1);
        // The result is "none" because the level is still undecided. The captures around each
        // booster prove that it took effect; without that, a replay in which neither booster
        // worked would match just as well.
        const PlayEndState beforeUndo = CapturePlayEndState(play, "none");
        booster(screen->btnUndo.get());
        const PlayEndState afterUndo = CapturePlayEndState(play, "none");
        ASSERT_EQ(TrayCount(afterUndo), TrayCount(beforeUndo) - 1) << "the undo was paid and took a colour back";
        booster(screen->btnShuffle.get());
        const PlayEndState afterShuffle = CapturePlayEndState(play, "none");
        // Compared with the state after the undo, so the undo's own change cannot pass for a
        // shuffle.
        ASSERT_NE(afterShuffle.rollColors, afterUndo.rollColors) << "the shuffle was paid and moved colours";
        tapRoll(2);
        tapRoll(3);
        rt.StepSeconds(1.0, FRAME);
        // Taken before Stop, since `play` refers into the running session.
        recorded = CapturePlayEndState(play, "none");
        session->Stop();
        recorder->Finish();
    }
    // The replay gets its own data folder; on the recording's folder the comparison of saved
    // records would compare a store with itself.
    const std::string replayDir = TempDataDir("replay-play");
    PlayEndState replayed;
    std::ostringstream out;
    ASSERT_EQ(RunReplay(ReplayOptions(file, replayDir), out, &replayed), 0) << out.str();
    ExpectSameState(replayed, recorded);
    EXPECT_EQ(SavedRecord(replayDir), SavedRecord(recordDir));
}

// Three levels the bot played, on a store that already held progress: the replay prints the same
// results and ends on the same board with the same saved record.
TEST(Replay, ThreeRecordedLevelsReplayMatching) {
    const std::string recordDir = TempDataDir("replay-three");
    Options autoplay;
    autoplay.mode = Mode::Autoplay;
    autoplay.dataDir = recordDir;
    // This first run has no recordFile yet, so it only moves the store forward. The recorded run
    // below then begins at level 3.
    autoplay.autoplayLevels = 2;
    engine::Random::InitState(Options::HEADLESS_SEED);
    std::ostringstream ignored;
    ASSERT_EQ(RunAutoplay(autoplay, ignored), 0);  // progress to start from
    autoplay.autoplayLevels = 3;
    autoplay.recordFile = TempFile("three.jsonl");
    // Seeded again, because the first run has already drawn from the generator.
    engine::Random::InitState(Options::HEADLESS_SEED);
    std::ostringstream played;
    ASSERT_EQ(RunAutoplay(autoplay, played), 0);
    // Read before the replay runs, as the record the replay has to arrive at.
    const std::string recordedSave = SavedRecord(recordDir);

    // A folder without the earlier progress, so the level and record the play started from have to
    // come out of the recording.
    const std::string replayDir = TempDataDir("replay-three-play");
    PlayEndState replayed;
    std::ostringstream out;
    ASSERT_EQ(RunReplay(ReplayOptions(autoplay.recordFile, replayDir), out, &replayed), 0) << out.str();
    // The bot's lines less their seconds, and less its summary.
    std::string expected = std::regex_replace(played.str(), std::regex(" seconds [0-9.]+"), "");
    expected = std::regex_replace(expected, std::regex("autoplay: [^\n]*\n"), "");
    // The whole text is compared, so a missing, extra or reordered level line fails.
    EXPECT_EQ(out.str(), expected);
    // Shows that the stripped text still holds real results; two empty texts would be equal too.
    EXPECT_NE(expected.find("level 3 win moves"), std::string::npos) << played.str();
    EXPECT_EQ(replayed.result, "win");
    EXPECT_EQ(SavedRecord(replayDir), recordedSave);
}

namespace {

// The log lines of one kind a call wrote.
struct LogLines {
    // The subscription captures `this`, so the object must stay where it was built until the
    // destructor unsubscribes.
    explicit LogLines(engine::LogType type)
        : token(engine::Log::Subscribe([this, type](const std::string& m, const std::string&, engine::LogType t) {
              if (t == type) text += m + "\n";
          })) {}
    ~LogLines() { engine::Log::Unsubscribe(token); }
    // Keep this above `token`: members are initialised in this order, and the callback that
    // token's initialiser subscribes appends to the text.
    std::string text;
    int token;
};

std::vector<std::string> Lines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    // getline drops the line ends and WriteLines puts them back, so an unedited line survives the
    // round trip.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void WriteLines(const std::string& file, const std::vector<std::string>& lines) {
    // Truncates, so nothing of an earlier case is left behind a shorter file.
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
}

// The first line holding `part`, counted from 0.
size_t Find(const std::vector<std::string>& lines, const std::string& part) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(part) != std::string::npos) return i;
    // Marks the test as failed but lets it go on with index 0.
    ADD_FAILURE() << "no line holds " << part;
    return 0;
}

}  // namespace

// A recorded level, then the same file damaged or edited line by line: each change is named by
// FILE:LINE and stops the replay there (nothing thrown, the game saved); another build's file plays
// with a warning.
TEST(Replay, ADamagedOrForeignFileIsNamedByLineAndStopsThere) {
    Options autoplay;
    autoplay.mode = Mode::Autoplay;
    autoplay.dataDir = TempDataDir("replay-damage");
    autoplay.autoplayLevels = 1;
    autoplay.recordFile = TempFile("good.jsonl");
    engine::Random::InitState(Options::HEADLESS_SEED);
    RandomUtils::InitState(Options::HEADLESS_SEED);
    std::ostringstream played;
    ASSERT_EQ(RunAutoplay(autoplay, played), 0);
    const std::vector<std::string> good = Lines(autoplay.recordFile);
    // The edits aim at lines found by content, so they do not depend on how many lines the
    // recording holds before the first press.
    const size_t firstTap = Find(good, "\"tap\"");
    const size_t result = Find(good, "\"result\"");

    struct Case {
        const char* why;
        size_t line;  // from 0
        std::string text;
        // In these cases 2 goes with a header that is refused and 1 with a later line the replay
        // stops at.
        int status;
        std::string error;  // what the error names after "FILE:LINE: "
        // True just for the edited result: its taps are untouched, so the level is played and
        // printed before the comparison fails. The others stop before a result is printed.
        bool playsTheLevel;
    } cases[] = {
        {"text that is not JSON", firstTap, "{\"frame\":3,\"tap\":[1,", 1, "not a JSON object", false},
        {"a press on an unknown target", firstTap, "{\"frame\":3,\"tap\":[1,2],\"on\":\"elbow\"}", 1,
         "\"on\" must be ad, ui, roll or slot", false},
        {"a clock that would spin for ages", 1, "{\"clock\":0.016,\"frames\":999999999999}", 1,
         "\"frames\" 999999999999 is out of range", false},
        {"a press moved off the board", firstTap,
         std::regex_replace(good[firstTap], std::regex(R"("tap":\[[^\]]*\])"), "\"tap\":[5,5]"), 1,
         "the press reached nothing, in the recording it reached roll", false},
        {"a result that is not what the taps give", result,
         std::regex_replace(good[result], std::regex(R"("moves":\d+)"), "\"moves\":99"), 1,
         "the recording ended level 1 win moves 99, the replay level 1 win moves", true},
        {"a header of a later format", 0, std::regex_replace(good[0], std::regex(R"("replay":1)"), "\"replay\":2"), 2,
         "header: recorded in replay format 2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::string> lines = good;
        // One line is swapped for another, so the numbers of all other lines stay as they were.
        lines[c.line] = c.text;
        const std::string file = TempFile("damaged.jsonl");
        WriteLines(file, lines);
        // Made anew for each case, so an error from an earlier case cannot satisfy this one.
        LogLines errors(engine::LogType::Error);
        std::ostringstream out;
        EXPECT_EQ(RunReplay(ReplayOptions(file, TempDataDir("replay-damaged")), out), c.status);
        // The expected text may be just the start of the message: the case with 99 moves ends
        // before the replay's own count, which the test does not fix.
        EXPECT_NE(errors.text.find(file + ":" + std::to_string(c.line + 1) + ": " + c.error), std::string::npos)
            << errors.text;
        EXPECT_EQ(out.str().find("level 1 win") != std::string::npos, c.playsTheLevel) << out.str();
    }

    std::vector<std::string> foreign = good;
    // Only the version changes and the replay format stays, which is why this file plays while the
    // one with a later format is refused.
    foreign[0] = std::regex_replace(good[0], std::regex(R"("version":"[^"]*")"), "\"version\":\"0.0.1-old\"");
    const std::string file = TempFile("foreign.jsonl");
    WriteLines(file, foreign);
    LogLines warnings(engine::LogType::Warning);
    std::ostringstream out;
    EXPECT_EQ(RunReplay(ReplayOptions(file, TempDataDir("replay-foreign")), out), 0);
    EXPECT_NE(warnings.text.find("recorded by unwind 0.0.1-old"), std::string::npos) << warnings.text;
    EXPECT_NE(out.str().find("level 1 win moves"), std::string::npos) << out.str();
}

// The window's way in: presses and releases through a pointer router at the input stage, on frames
// of uneven length. The test wires the router as the window does, wins level 1 with the bot's taps,
// presses Next and plays on; the replay must end in the same state.
TEST(Replay, WindowPressesOnUnevenFramesReplayMatching) {
    const std::string recordDir = TempDataDir("replay-window");
    Options recordOptions;
    recordOptions.recordFile = TempFile("window.jsonl");
    recordOptions.dataDir = recordDir;
    // The recorder is opened with these options, so the seed named here has to be the one both
    // generators get.
    recordOptions.seed = 7;
    engine::Random::InitState(7);
    RandomUtils::InitState(7);
    PlayEndState recorded;
    {
        auto recorder = ReplayRecorder::Open(recordOptions, "window");
        ASSERT_TRUE(recorder);
        SessionOptions sessionOptions{recordDir, {}, {}};
        recorder->AttachTo(sessionOptions);
        auto session = GameSession::Start(sessionOptions);
        ASSERT_TRUE(session);
        engine::Runtime& rt = session->runtime();
        // The same size is given to the ad screen's Press below; with different numbers a press
        // would be judged against another screen.
        rt.application().screenWidth = 720;
        rt.application().screenHeight = 1280;
        engine::backend::PointerRouter router([](engine::Vec2 p) { TapBoardAt(p); });
        // The recorder hears of presses and releases from the router here, so the test reports
        // none to it by hand.
        router.SetObserver([&](engine::Vec2 p, bool down) { recorder->OnPointer(p, down); });
        sdk::ads::AdScreen& ads = sdk::ads::AdScreen::Of(rt);
        // The ad waits for a press instead of closing on its own, and such presses come through
        // the overlay below.
        ads.fullScreen.SetClosesItself(false);
        router.SetOverlay([&](engine::Vec2 p) { return ads.Press(p, 720.0f, 1280.0f); });
        // Queued presses are delivered in the input stage of a frame, not at the moment they are
        // queued.
        const int hook = rt.AddHook(engine::FrameStage::Input, [&] { router.Deliver(); });
        // About 16.7, 33.3 and 21.3 ms in turn. A replay that assumed one fixed step would drift
        // away from the recorded play.
        const float frames[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.0213f};
        int tick = 0;
        auto step = [&] { rt.Step(frames[tick++ % 3]); };
        while (!session->gamePlay() || !EventController::Instance() || !EventController::Instance()->isSetUp()) step();
        GamePlayGroup& play = *session->gamePlay();
        // Press and release are queued together, and the step that follows runs the hook that
        // delivers them.
        auto press = [&](engine::Vec2 p) {
            router.QueueDown(p);
            router.QueueUp(p);
            step();
        };
        for (int i = 0; i < 3; ++i) step();
        int guard = 0;
        while (PlayerSecret* player = Pool::Get<PlayerSecret>()) {
            // The win moves the player to level 2, which ends the loop. The guard stops a play
            // that gets nowhere after 5000 rounds.
            if (player->level > 1 || ++guard > 5000) break;
            // No press is sent while the play is locked or still building; time has to pass first.
            if (play.IsLockClick() || play.isBuilding()) {
                step();
                continue;
            }
            // With no roll to choose, the loop lets a frame go by instead of pressing.
            if (ToiletRoll* roll = ChooseRoll(play))
                press(ScreenPointOf(roll->transform()->position()));
            else
                step();
        }
        ASSERT_EQ(Pool::Get<PlayerSecret>()->level, 2) << "the bot's taps won level 1";
        // Sixty of these frames last about 1.4 seconds, time for the win screen to be in place
        // before its button's position is read.
        for (int i = 0; i < 60; ++i) step();
        const engine::ui::Rect next =
            Pool::Get<ScreenLevelWin>()->btnNext->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        press(engine::Vec2{next.center().x, next.center().y});
        for (int i = 0; i < 30; ++i) step();
        for (int taps = 0; taps < 2; ++taps) {
            // This wait steps with the even FRAME, so the recording mixes even and uneven frames.
            WaitForInput(rt, play);
            press(ScreenPointOf(ChooseRoll(play)->transform()->position()));
        }
        for (int i = 0; i < 60; ++i) step();
        // "win" is the result of level 1, the last level that ended; the board is that of the next
        // level, two taps in.
        recorded = CapturePlayEndState(play, "win");
        // The hook holds the router by reference, and the router is destroyed before the session,
        // so the hook has to go first.
        rt.RemoveHook(hook);
        session->Stop();
        recorder->Finish();
    }
    ASSERT_NE(Lines(recordOptions.recordFile)[0].find("\"source\":\"window\""), std::string::npos);
    const std::string replayDir = TempDataDir("replay-window-play");
    PlayEndState replayed;
    std::ostringstream out;
    ASSERT_EQ(RunReplay(ReplayOptions(recordOptions.recordFile, replayDir), out, &replayed), 0) << out.str();
    EXPECT_NE(out.str().find("level 1 win moves"), std::string::npos) << out.str();
    // Rules out a match between two plays in which nothing was tapped.
    EXPECT_GT(recorded.moves, 0);
    ExpectSameState(replayed, recorded);
    EXPECT_EQ(SavedRecord(replayDir), SavedRecord(recordDir));
}

// The command line end to end: a recorded bot run replays with the same lines and exit status 0; the
// same file cut off in the middle of a line names that line and exits 1.
TEST(Replay, TheExecutableRecordsAndReplays) {
    const std::string file = TempFile("cli.jsonl");
    apptest::RunResult played =
        apptest::RunUnwind("--headless --autoplay 2 --record " + file + " --data-dir " + TempDataDir("replay-cli"));
    ASSERT_EQ(played.status, 0) << played.output;
    apptest::RunResult replayed = apptest::RunUnwind("replay " + file);
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    std::smatch m;
    // The number of moves is taken from the recorded run instead of being fixed here.
    ASSERT_TRUE(std::regex_search(played.output, m, std::regex(R"(level 2 win moves \d+)"))) << played.output;
    // The line breaks on both sides make it match a whole line, so "moves 12" cannot be found
    // inside "moves 120".
    EXPECT_NE(replayed.output.find("\n" + m.str() + "\n"), std::string::npos) << replayed.output;

    std::vector<std::string> lines = Lines(file);
    const size_t cut = Find(lines, "\"result\"");
    // Everything after the result line is dropped, which makes the damaged line the last one.
    lines.resize(cut + 1);
    // Half a line leaves its JSON object unclosed.
    lines[cut].resize(lines[cut].size() / 2);
    WriteLines(file, lines);
    apptest::RunResult damaged = apptest::RunUnwind("replay " + file);
    EXPECT_EQ(damaged.status, 1) << damaged.output;
    EXPECT_NE(damaged.output.find(file + ":" + std::to_string(cut + 1) + ": not a JSON object"), std::string::npos)
        << damaged.output;
}
