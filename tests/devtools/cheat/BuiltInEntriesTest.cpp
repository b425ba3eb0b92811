// The entries the menu brings itself.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "core/base/Pool.h"
#include "core/data/Game.h"
#include "devtools/cheat/CheatCodeBuiltIns.h"
#include "devtools/cheat/FpsDisplay.h"
#include "devtools/cheat/MenuFixture.h"
#include "devtools/log/LogViewer.h"
#include "devtools/module/ModuleController.h"
#include "platform/engine/ForcedCrash.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "support/LogCapture.h"

using namespace Zorvo;
using namespace menutest;
using Kind = support::RecordingGui::Kind;

namespace {

// Presses the menu's built-in entries by their text and checks what they change: time scale,
// preferences, saved data, log level, scene components and the quit request. The constructor
// unlocks the menu and steps one frame, because the menu shows at the next update. Press arms a
// button in the recording GUI and then draws, and that draw runs the action. An entry is known by
// its current text, so after a switch has flipped, the next press has to name the new text.
class BuiltIns : public MenuFixture {
protected:
    BuiltIns() {
        menu->OpenForDeveloper();
        rt.Step(1.0f / 60);
    }
    // The stderr level is static and outlives the fixture, so a test that lowered it would
    // otherwise silence the tests after it.
    ~BuiltIns() override { engine::Log::SetStderrLevel(engine::LogType::Log); }
    void Press(const std::string& text) {
        gui.Press(text);
        gui.Draw(*menu);
    }
    // Writes the first input directly instead of typing into the drawn field. The entry must exist
    // under exactly this text and have an input, since the lookup gives null for an unknown text.
    void Enter(const std::string& entry, const std::string& value) {
        menu->GetCheatCodeParam(entry)->inputParams.at(0).value = value;
        Press(entry);
    }
    engine::PlayerPrefs& prefs() { return engine::PlayerPrefs::Instance(); }
};

}  // namespace

TEST_F(BuiltIns, ComeInTheirOrder) {
    // The layout tests rely on this order too: "Force Crash!!!!!" is row 5, expected at y = 96 + 5
    // * 48. Inserting an entry moves the rows below it.
    EXPECT_EQ(EntryTexts(), (std::vector<std::string>{
                                "Show Reporter", "Show FPS", "Toggle Debug Log", "Time Scale", "RESET Player Data!!!!!",
                                "Force Crash!!!!!", "Create Exception!!!!!", "RESET Player Data but same AB test",
                                "Applovin Verbose Log: 0", "Set count inter ad", "Set count reward ad",
                                "Applovin MAX Mediation Debugger", "Adjust Sandbox: 0"}));
}

TEST_F(BuiltIns, TimeScaleTakesANumberFromZeroToAHundred) {
    support::LogCapture log;
    Enter("Time Scale", "2");
    EXPECT_FLOAT_EQ(rt.time().timeScale, 2);
    // Four ways to fail: not a number, below zero, a valid number above 100, and nan, for which
    // comparisons with both bounds are false. Each is refused with one logged exception and leaves
    // the 2 in place.
    for (const char* bad : {"fast", "-1", "1e9", "nan"}) Enter("Time Scale", bad);
    EXPECT_FLOAT_EQ(rt.time().timeScale, 2);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 4);
}

TEST_F(BuiltIns, PreferenceSwitchesFlipAndShowTheirValue) {
    Press("Adjust Sandbox: 0");
    // The default -1 is neither switch value, so a key that was never written cannot pass for a
    // stored 0 or 1.
    EXPECT_EQ(prefs().GetInt("ADJUST_SAND_BOX", -1), 1);
    Press("Adjust Sandbox: 1");
    EXPECT_EQ(prefs().GetInt("ADJUST_SAND_BOX", -1), 0);
    Press("Applovin Verbose Log: 0");
    EXPECT_EQ(prefs().GetInt("APPLOVIN_VERBOSE_LOGGING", -1), 1);
    EXPECT_NE(menu->GetCheatCodeParam("Applovin Verbose Log: 1"), nullptr);
}

TEST_F(BuiltIns, ToggleDebugLogSwitchesTheFilterAndRemembersIt) {
    const std::string key(ModuleController::LOG_ENABLED_KEY);
    // Sets the starting level by hand, so that the first press is sure to switch plain logs off
    // and the second to switch them on. Warnings stay shown meanwhile.
    engine::Log::SetStderrLevel(engine::LogType::Log);
    Press("Toggle Debug Log");
    EXPECT_FALSE(engine::Log::IsShownOnStderr(engine::LogType::Log));
    EXPECT_TRUE(engine::Log::IsShownOnStderr(engine::LogType::Warning));
    EXPECT_EQ(prefs().GetInt(key, -1), 0);
    Press("Debug Log: disabled");
    EXPECT_TRUE(engine::Log::IsShownOnStderr(engine::LogType::Log));
    EXPECT_EQ(prefs().GetInt(key, -1), 1);
    EXPECT_NE(menu->GetCheatCodeParam("Debug Log: enabled"), nullptr);
}

TEST_F(BuiltIns, AdCountersAreStoredAndPrefilledAtEachOpening) {
    Enter("Set count inter ad", "12");
    EXPECT_EQ(hub.DataNormal().GetInt("EventCount.show_full_ad", -1), 12);
    // Changes the store behind the menu's back. The refused -3 must leave this 7 alone, though it
    // stays in the entry's input.
    hub.DataNormal().SetInt("EventCount.show_reward_ad", 7);
    support::LogCapture log;
    Enter("Set count reward ad", "-3");
    EXPECT_EQ(hub.DataNormal().GetInt("EventCount.show_reward_ad", -1), 7);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
    // Hiding and showing again counts as a new opening, which refills the input from the store:
    // the leftover "-3" becomes "7".
    menu->SetCheatCodeState(ShowCheatCodeState::Hide);
    menu->SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
    EXPECT_EQ(menu->GetCheatCodeParam("Set count reward ad")->inputParams.at(0).value, "7");
}

TEST_F(BuiltIns, TestExceptionsThrownFromThePressAreOneLineEach) {
    const char* kinds[] = {"Exception", "OutOfRange", "Null"};
    const char* types[] = {"std::runtime_error", "std::out_of_range", "NullReferenceError"};
    for (int k = 0; k < 3; ++k) {
        support::LogCapture log;
        // The button carries the last pick even though its action threw: "Exception" for k = 0 and
        // 1, "OutOfRange" for k = 2. Once open, that button reads "Close", so the second press
        // with the same text at k = 0 reaches the option.
        Press(k == 0 ? "Exception" : kinds[k - 1]);  // open the list (its button shows the selection)
        Press(kinds[k]);                             // pick: the action throws
        ASSERT_EQ(log.Count(engine::LogType::Exception), 1) << kinds[k];
        const std::string& line = log.lines.back().message;
        EXPECT_NE(line.find("Cheat Code Exception"), std::string::npos) << line;
        EXPECT_NE(line.find(types[k]), std::string::npos) << line;
        EXPECT_EQ(menu->showCheatCodeState(), ShowCheatCodeState::ShowCheatCode);
    }
    // Still usable.
    Enter("Time Scale", "0.5");
    EXPECT_FLOAT_EQ(rt.time().timeScale, 0.5f);
}

TEST_F(BuiltIns, ForceCrashCrashesACopyOfTheGameAndTheGameGoesOn) {
    // No core file from the copy in the test's folder.
    rlimit none{0, 0};
    rlimit old{};
    getrlimit(RLIMIT_CORE, &old);
    setrlimit(RLIMIT_CORE, &none);
    for (engine::ForcedCrashCategory kind : engine::ForcedCrashCategories()) {
        const engine::ForcedCrashReport report = engine::ForceCrashInCopy(kind);
        EXPECT_TRUE(report.crashed) << engine::ForcedCrashName(kind) << ": " << report.description;
        // AccessViolation alone must end by SIGSEGV. The other kinds, Abort and
        // PureVirtualFunction among them, must end by SIGABRT.
        EXPECT_EQ(report.signal, kind == engine::ForcedCrashCategory::AccessViolation ? SIGSEGV : SIGABRT);
    }
    support::LogCapture log;
    CheatCodeParam* entry = menu->GetCheatCodeParam("Force Crash!!!!!");
    entry->dropdownParam.value = 2;  // Abort
    // Calls the action directly with its own entry, so it reads the index set above without the
    // list being opened.
    entry->action(*entry);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Force Crash Abort: a copy of the game crashed as asked"), std::string::npos);
    setrlimit(RLIMIT_CORE, &old);
}

TEST_F(BuiltIns, TheResetsStopSavingWipeAndQuit) {
    // Stores something first, so that the size of 0 below shows a wipe and not a store that was
    // empty anyway.
    prefs().SetInt("anything", 1);
    Press("RESET Player Data!!!!!");
    EXPECT_TRUE(Pool::Get<Game>()->isDebugReset);
    EXPECT_EQ(prefs().size(), 0u);
    EXPECT_TRUE(rt.application().quitRequested());
}

TEST_F(BuiltIns, TheResetThatKeepsTheAbTestsEmptiesOnlyThePlayerRecord) {
    hub.DataSecure().SetString("PlayerData", "{\"level\":9}");
    hub.DataNormal().SetInt("AB_level_test", 1);
    Press("RESET Player Data but same AB test");
    EXPECT_TRUE(Pool::Get<Game>()->isDebugReset);
    EXPECT_EQ(hub.DataSecure().GetString("PlayerData", "x"), "");
    // The default 0 differs from the stored 1, so this fails if the reset drops the key.
    EXPECT_EQ(hub.DataNormal().GetInt("AB_level_test", 0), 1);
    EXPECT_TRUE(rt.application().quitRequested());
}

TEST_F(BuiltIns, ShowReporterShowsTheLogViewerAndHidesTheMenu) {
    LogViewer* viewer = nullptr;
    FpsDisplay* fps = nullptr;
    // The fixture's menu pointer is moved to a new menu that has a log viewer and an FPS display
    // beside it, so Press draws this one from here on.
    rt.LoadScene("Tools", [&](engine::Scene& s) {
        engine::GameObject& o = s.CreateRoot("M");
        menu = &o.AddComponent<CheatCode>();
        viewer = &o.AddComponent<LogViewer>();
        fps = &o.AddComponent<FpsDisplay>();
        fps->SetEnabled(false);
        menu->reporter = viewer;
        menu->fpsDisplay = fps;
    });
    // The constructor opened the earlier menu; this one starts locked and hidden and needs the
    // same two steps.
    menu->OpenForDeveloper();
    rt.Step(1.0f / 60);
    Press("Show Reporter");
    EXPECT_TRUE(viewer->isShown());
    EXPECT_TRUE(viewer->CapturesPointer());
    EXPECT_EQ(menu->showCheatCodeState(), ShowCheatCodeState::Hide);
    // Show Reporter has hidden the menu, and the next entry can be pressed only while the list is
    // drawn.
    menu->SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
    Press("Show FPS");
    EXPECT_TRUE(fps->enabled());
    EXPECT_NE(menu->GetCheatCodeParam("Hide FPS"), nullptr);
}
