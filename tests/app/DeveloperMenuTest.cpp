// The developer menu in the game, headless: opened through the corner taps and the code of the day,
// in front of the board while it shows, with the game's own entries, the field groups and the keys;
// and drawn over a level in an offscreen picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BoardInput.h"
#include "app/GameSession.h"
#include "app/LevelOverride.h"
#include "core/base/Pool.h"
#include "core/base/_BaseBehaviour.h"
#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventInterfaces.h"
#include "core/event/EventList.h"
#include "devtools/cheat/CheatCode.h"
#include "devtools/cheat/DailyCode.h"
#include "devtools/cheat/DeveloperMenuSettings.h"
#include "devtools/log/LogViewer.h"
#include "devtools/module/ModuleController.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ToiletRoll.h"
#include "platform/backend/Image.h"
#include "platform/backend/Offscreen.h"
#include "platform/backend/PointerRouter.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/sdk/ads/AdNetworkSdk.h"
#include "platform/sdk/ads/AdScreen.h"
#include "services/hub/ServicesController.h"
#include "services/revenue/ServiceData.h"
#include "support/RecordingGui.h"
#include "tests/app/RunUnwind.h"
#include "ui/game/ScreenShopTest.h"

using namespace Zorvo;
using namespace Zorvo::App;
using State = ShowCheatCodeState;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int W = 540, H = 960;
// In the corners, clear of the game's own buttons.
constexpr engine::Vec2 TOP_RIGHT{530, 780};
constexpr engine::Vec2 BOTTOM_LEFT{20, 20};

// Hears every event on the bus.
struct EventRecorder : _BaseBehaviour, IEventListener {
    std::vector<std::string> heard;
    bool IsActive() const override { return gameObject() && gameObject()->activeSelf(); }
    void OnEventRaise(std::string_view gameEvent, const EventParam&) override { heard.emplace_back(gameEvent); }
    int Count(std::string_view name) const { return static_cast<int>(std::count(heard.begin(), heard.end(), name)); }
};

class DeveloperMenuInGame : public ::testing::Test {
protected:
    void SetUp() override {
        SessionOptions options{apptest::TempDataDir("devmenu"), {}, [this](engine::GameObject& controllers) {
                                   controllers.AddChild("LevelOverride").AddComponent<LevelOverride>().level = 5;
                                   recorder = &controllers.AddChild("Recorder").AddComponent<EventRecorder>();
                               }};
        session = GameSession::Start(options);
        ASSERT_TRUE(session);
        ASSERT_TRUE(session->StepUntilStarted());
        engine::Runtime& rt = session->runtime();
        rt.application().screenWidth = W;
        rt.application().screenHeight = H;
        router = std::make_unique<engine::backend::PointerRouter>([](engine::Vec2 p) { TapBoardAt(p); });
        rt.AddHook(engine::FrameStage::Input, [this] { router->Deliver(); });
        Controllers::Get<ServicesController>()->onPushEvent = [this](std::string_view name) {
            pushed.emplace_back(name);
        };
        menu = ModuleController::cheatCode();
        ASSERT_NE(menu, nullptr);
        Settle();
    }
    void TearDown() override {
        if (session) session->Stop();
    }
    void Settle(double seconds = 0.5) { session->runtime().StepSeconds(seconds, FRAME); }
    void Tap(engine::Vec2 at, int times = 1) {
        for (int i = 0; i < times; ++i) {
            router->QueueDown(at);
            router->QueueUp(at);
            session->runtime().Step(FRAME);
        }
    }
    void OpenUnlocked() {
        menu->OpenForDeveloper();
        session->runtime().Step(FRAME);
        ASSERT_EQ(menu->showCheatCodeState(), State::ShowCheatCode);
    }
    // Found through the search, as a developer would, so its row is in view.
    void Press(const std::string& text) {
        menu->searchInput() = text;
        gui.Press(text);
        gui.Draw(*menu);
        menu->searchInput().clear();
    }
    void Enter(const std::string& entry, const std::string& value) {
        CheatCodeParam* e = menu->GetCheatCodeParam(entry);
        ASSERT_NE(e, nullptr) << entry;
        e->inputParams.at(0).value = value;
        Press(entry);
    }
    int Pushed(const std::string& name) const {
        return static_cast<int>(std::count(pushed.begin(), pushed.end(), name));
    }
    ToiletRoll& FirstRoll() { return *session->gamePlay()->listToiletRolls.at(0); }
    engine::Vec2 RollPoint() { return ScreenPointOf(FirstRoll().transform()->position()); }
    engine::backend::RgbaImage Draw() {
        engine::backend::RgbaImage image;
        EXPECT_TRUE(engine::backend::RenderToPixels(session->runtime(), W, H, image));
        return image;
    }
    // Saved beside the other pictures of a review when UNWIND_SHOTS_DIR is set.
    static void KeepPicture(const engine::backend::RgbaImage& image, const std::string& name) {
        if (const char* dir = std::getenv("UNWIND_SHOTS_DIR")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(engine::backend::SavePng(image, std::string(dir) + "/" + name));
        }
    }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<engine::backend::PointerRouter> router;
    EventRecorder* recorder = nullptr;
    CheatCode* menu = nullptr;
    support::RecordingGui gui;
    std::vector<std::string> pushed;
};

}  // namespace

TEST_F(DeveloperMenuInGame, OpensThroughTheCornerTapsAndTheCodeAndKeepsPressesFromTheBoard) {
    Tap(TOP_RIGHT, 7);
    EXPECT_EQ(menu->showCheatCodeState(), State::Hide);
    Tap(BOTTOM_LEFT);
    ASSERT_EQ(menu->showCheatCodeState(), State::ShowPasswordInput);
    EXPECT_EQ(Pushed("open_cheat"), 1);
    EXPECT_FALSE(session->runtime().FindObjectOfType<engine::ui::EventSystem>(true)->enabled());

    // While the code input shows, a press on a roll does not reach the board.
    const size_t layers = FirstRoll().listColorIDs.size();
    Tap(RollPoint());
    Settle();
    EXPECT_EQ(FirstRoll().listColorIDs.size(), layers);
    EXPECT_EQ(menu->showCheatCodeState(), State::ShowPasswordInput);

    const std::optional<int32_t> offset = DeveloperMenuSettings::Load(UNWIND_ASSETS_DIR).codeSeedOffset;
    ASSERT_TRUE(offset);
    gui.Draw(*menu);
    gui.Type(0, " " + DailyCode::Today(*offset) + " ");
    gui.Draw(*menu);
    ASSERT_EQ(menu->showCheatCodeState(), State::ShowCheatCode);
    EXPECT_EQ(Pushed("unlock_cheat"), 1);
    Tap(RollPoint());
    Settle();
    EXPECT_EQ(FirstRoll().listColorIDs.size(), layers);

    Press("Close");
    EXPECT_EQ(menu->showCheatCodeState(), State::Hide);
    EXPECT_TRUE(session->runtime().FindObjectOfType<engine::ui::EventSystem>(true)->enabled());
    Tap(RollPoint());
    Settle();
    EXPECT_EQ(FirstRoll().listColorIDs.size(), layers - 1);
    // Unlocked for the run: three corner taps open it again.
    Tap(BOTTOM_LEFT, 3);
    EXPECT_EQ(menu->showCheatCodeState(), State::ShowCheatCode);
}

TEST_F(DeveloperMenuInGame, SearchingLevelShowsTheThreeLevelEntries) {
    OpenUnlocked();
    menu->searchInput() = "level";
    std::vector<CheatCodeParam*> shown;
    menu->ShownEntries(shown);
    std::vector<std::string> texts;
    for (CheatCodeParam* e : shown) texts.push_back(e->buttonText);
    EXPECT_EQ(texts, (std::vector<std::string>{"Set Level", "Set LEVEL_WIN", "Set LEVEL_LOSE"}));
}

TEST_F(DeveloperMenuInGame, TheFieldGroupsEditTheSettingsAndThePlayerRecordLive) {
    OpenUnlocked();
    Press("Toggle Game Params");
    const int applied = recorder->Count(EventList::GamePlay::APPLY_AB_TEST);  // the A/B test's own, at start
    Enter("Game/levelUnlockUndo", "2");
    EXPECT_EQ(Pool::Get<Game>()->levelUnlockUndo, 2);
    EXPECT_EQ(recorder->Count(EventList::GamePlay::APPLY_AB_TEST), applied + 1);

    Press("Toggle PlayerSecret Params");
    const int saves = recorder->Count(EventList::SAVE_DATA);
    Enter("PlayerSecret/gold", "250");
    EXPECT_EQ(Pool::Get<PlayerSecret>()->gold, 250);
    EXPECT_EQ(recorder->Count(EventList::SAVE_DATA), saves + 1);
    Enter("PlayerSecret/level", "-5");
    EXPECT_EQ(Pool::Get<PlayerSecret>()->level, 1);

    // Opened again: the groups show the records as they are now, and stay as they were left.
    menu->SetCheatCodeState(State::Hide);
    Pool::Get<Game>()->levelUnlockUndo = 6;
    menu->SetCheatCodeState(State::ShowCheatCode);
    EXPECT_EQ(menu->GetCheatCodeParam("Game/levelUnlockUndo")->inputParams.at(0).value, "6");
}

TEST_F(DeveloperMenuInGame, TheGamesEntriesAndKeysMoveTheLevelAndForceResults) {
    OpenUnlocked();
    EXPECT_EQ(menu->GetCheatCodeParam("Set Level")->inputParams.at(0).value, "5");
    Enter("Set Level", "12");
    EXPECT_EQ(Pool::Get<PlayerSecret>()->level, 12);
    EXPECT_EQ(recorder->Count(EventList::GamePlay::NEW_GAME), 2);  // the start's and this one
    Enter("Set Level", "0");
    EXPECT_EQ(Pool::Get<PlayerSecret>()->level, 12);
    Press("Set LEVEL_LOSE");
    EXPECT_EQ(recorder->Count(EventList::GamePlay::LEVEL_LOSE), 1);
    menu->SetCheatCodeState(State::Hide);
    Settle();

    engine::Input& input = engine::Input::Of(session->runtime());
    input.QueueKeyDown(engine::KeyCode::RightArrow);
    session->runtime().Step(FRAME);
    EXPECT_EQ(Pool::Get<PlayerSecret>()->level, 13);
    for (int i = 0; i < 2; ++i) {
        input.QueueKeyDown(engine::KeyCode::LeftArrow);
        session->runtime().Step(FRAME);
    }
    EXPECT_EQ(Pool::Get<PlayerSecret>()->level, 11);
    Settle(1.0);
    input.QueueKeyDown(engine::KeyCode::Z);
    session->runtime().Step(FRAME);
    EXPECT_EQ(recorder->Count(EventList::GamePlay::LEVEL_WIN), 1);
}

TEST_F(DeveloperMenuInGame, ToggleNoAdsSwitchesBothFlagsThroughTheHub) {
    OpenUnlocked();
    ServiceData* data = Pool::Get<ServiceData>();
    ASSERT_FALSE(data->isNoAds);
    Press("Toggle NoAds");
    EXPECT_TRUE(data->isNoAds);
    EXPECT_TRUE(data->isNoAdsReward);
    Press("NoAds: True");
    EXPECT_FALSE(data->isNoAds);
    EXPECT_FALSE(data->isNoAdsReward);
}

TEST_F(DeveloperMenuInGame, TheShopTestScreenOpensFromTheMenu) {
    OpenUnlocked();
    auto* shop = Pool::Get<ScreenShopTest>();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->IsShow());
    Press("Show Shop Test");
    EXPECT_TRUE(shop->IsShow());
    EXPECT_EQ(menu->showCheatCodeState(), State::Hide);
}

TEST_F(DeveloperMenuInGame, TheMenuIsDrawnOverTheLevel) {
    const engine::backend::RgbaImage closed = Draw();
    OpenUnlocked();
    menu->ToggleClassParam("Game");
    const engine::backend::RgbaImage open = Draw();
    KeepPicture(open, "developer_menu_over_level.png");
    // A strip at the right edge under the list's rows: the backdrop darkens the level by half.
    int darkened = 0, checked = 0;
    for (int y = 150; y < 900; y += 25) {
        const engine::backend::Rgba a = closed.At(2, y), b = open.At(2, y);
        ++checked;
        darkened += std::abs(b.r - a.r / 2) <= 6 && std::abs(b.g - a.g / 2) <= 6 && std::abs(b.b - a.b / 2) <= 6;
    }
    EXPECT_EQ(darkened, checked);
    // The first entry's button face is in the picture where the layout puts it (GUI y 96..136).
    const engine::backend::Rgba face = open.At(W / 2, 116);
    EXPECT_GT(face.b, face.r + 20) << ::testing::PrintToString(face);
    // The settings record's group, found through the search.
    menu->searchInput() = "Game";
    const engine::backend::RgbaImage group = Draw();
    KeepPicture(group, "developer_menu_field_groups.png");
    EXPECT_NE(group.At(W / 2, 116), open.At(W / 2, 116));  // another entry in the first row
    menu->SetCheatCodeState(State::Hide);
    EXPECT_EQ(Draw().At(2, 500), closed.At(2, 500));
}

TEST_F(DeveloperMenuInGame, ShowReporterShowsTheCapturedLogOverTheGame) {
    OpenUnlocked();
    engine::Log::Warning("a line for the log viewer");
    Press("Show Reporter");
    LogViewer* viewer = menu->reporter.get();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->isShown());
    viewer->Refresh();
    ASSERT_FALSE(viewer->rows().empty());
    EXPECT_NE(viewer->rows().back().find("a line for the log viewer"), std::string::npos);
    EXPECT_GT(viewer->count(LogViewer::Kind::Warning), 0u);
    const engine::backend::RgbaImage picture = Draw();
    KeepPicture(picture, "developer_menu_log_viewer.png");
    // The panel of the picked entry covers the bottom of the level (0.15, 0.15, 0.2).
    const engine::backend::Rgba panel = picture.At(W / 2, H - 10);
    EXPECT_NEAR(panel.r, 38, 6);
    EXPECT_NEAR(panel.b, 51, 6);
    // Without the plain lines, only the warnings and errors are rows.
    viewer->SetKindShown(LogViewer::Kind::Log, false);
    viewer->Refresh();
    EXPECT_EQ(viewer->rows().size(), viewer->count(LogViewer::Kind::Warning) + viewer->count(LogViewer::Kind::Error));
    EXPECT_GT(viewer->count(LogViewer::Kind::Log), 0u);
}

TEST(DeveloperMenuResets, ResetPlayerDataQuitsAndTheNextRunStartsFresh) {
    const std::string dir = apptest::TempDataDir("devmenu-reset");
    for (const char* entry : {"RESET Player Data!!!!!", "RESET Player Data but same AB test"}) {
        {
            SessionOptions options{dir, {}, nullptr};
            options.openDeveloperMenu = true;
            auto session = GameSession::Start(options);
            ASSERT_TRUE(session);
            ASSERT_TRUE(session->StepUntilStarted());
            session->runtime().StepFrames(3, FRAME);
            CheatCode* menu = ModuleController::cheatCode();
            ASSERT_EQ(menu->showCheatCodeState(), State::ShowCheatCode);
            menu->GetCheatCodeParam("Set Level")->inputParams.at(0).value = "12";
            support::RecordingGui gui;
            menu->searchInput() = "Set Level";
            gui.Press("Set Level");
            gui.Draw(*menu);
            session->runtime().StepFrames(3, FRAME);  // saved at the end of a frame
            ServicesController* hub = Controllers::Get<ServicesController>();
            ASSERT_NE(hub->DataSecure().GetString("PlayerData", "").find("\"level\":12"), std::string::npos);
            hub->DataNormal().SetInt("kept.by.the.ab.reset", 1);
            menu->searchInput() = entry;
            gui.Press(entry);
            gui.Draw(*menu);
            EXPECT_TRUE(session->runtime().application().quitRequested()) << entry;
            session->Stop();
        }
        auto next = GameSession::Start(SessionOptions{dir, {}, nullptr});
        ASSERT_TRUE(next);
        next->runtime().StepFrames(2, FRAME);
        EXPECT_EQ(Pool::Get<PlayerSecret>()->level, 1) << entry;
        const bool kept = Controllers::Get<ServicesController>()->DataNormal().GetInt("kept.by.the.ab.reset", 0) == 1;
        EXPECT_EQ(kept, std::string(entry) != "RESET Player Data!!!!!") << entry;
        next->Stop();
    }
}

// The entries that reach the services are there in a real game and act on them.
TEST_F(DeveloperMenuInGame, TheServicesEntriesActOnTheirServices) {
    OpenUnlocked();
    ServicesController& hub = *Controllers::Get<ServicesController>();
    Enter("Set Rev all ad", "0.25");
    EXPECT_FLOAT_EQ(hub.GetRevAllAd(), 0.25f);

    session->runtime().StepSeconds(2.0, FRAME);  // the stand-in ad network is up by now
    ASSERT_TRUE(hub.adNetworkSdk && hub.adNetworkSdk->IsInitialized());
    OpenUnlocked();
    Press("Applovin MAX Mediation Debugger");
    session->runtime().Step(FRAME);
    const sdk::ads::AdScreen* ads = sdk::ads::AdScreen::Find(session->runtime());
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->debuggerLines.empty());

    for (const char* entry : {"AB Test Config", "AB Test Version", "Send Test Notification"})
        EXPECT_NE(menu->GetCheatCodeParam(entry), nullptr) << entry;
}
