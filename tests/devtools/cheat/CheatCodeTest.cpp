// The developer menu's opening rule, its states and their notices, and the two ways to unlock it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "devtools/cheat/CheatCode.h"
#include "devtools/cheat/DailyCode.h"
#include "devtools/cheat/MenuFixture.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace Zorvo;
using namespace menutest;
using State = ShowCheatCodeState;

namespace {

// Takes the developer menu from hidden to the code input and on to the entry list, by corner taps,
// by the typed code of the day or by a device allow list. A locked menu needs eight taps in active
// corners to ask for the code, an unlocked one three to show its entries, and reaching the
// threshold sets the count back to 0. The table cases replay runs of taps and compare state and
// count; the other tests follow the notices, the blocking of the game's own buttons and the cases
// that must stay locked.
struct TapCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    bool unlocked;
    std::vector<std::pair<engine::Vec2, int>> taps;  // where, how many times in a row
    State expected;
    // The count left after the last tap. It is 0 both after a tap elsewhere and after the tap that
    // reached the threshold, so the expected state tells the two apart.
    int32_t expectedCount;
};

class CornerTaps : public MenuFixture, public ::testing::WithParamInterface<TapCase> {};

}  // namespace

TEST_P(CornerTaps, OpenTheMenuAsTheRuleSays) {
    const TapCase& c = GetParam();
    if (c.unlocked) menu->OpenForDeveloper();  // unlocked for the run; shown at the next update, not yet
    for (auto [at, times] : c.taps) Tap(at, times);
    EXPECT_EQ(menu->showCheatCodeState(), c.expected);
    EXPECT_EQ(menu->testIndex(), c.expectedCount);
}

// Traced: in InactiveCornersRestart the count runs to 4, falls to 0 at the top left, runs to 4
// again and falls to 0 at the bottom right. In ACornerTapHidesTheCodeInput the eighth tap opens
// the input and resets the count, so the ninth hides it and counts as 1.
INSTANTIATE_TEST_SUITE_P(
    Rule, CornerTaps,
    ::testing::Values(
        // The two active corners count together: the eighth tap asks for the code.
        TapCase{
            "SevenTopRightAndOneBottomLeft", false, {{TOP_RIGHT, 7}, {BOTTOM_LEFT, 1}}, State::ShowPasswordInput, 0},
        TapCase{"SevenAreNotEnough", false, {{TOP_RIGHT, 7}}, State::Hide, 7},
        // A tap in the middle starts the count again.
        TapCase{"AMiddleTapRestarts", false, {{TOP_RIGHT, 7}, {MIDDLE, 1}, {BOTTOM_LEFT, 1}}, State::Hide, 1},
        TapCase{"EightAfterTheRestart",
                false,
                {{TOP_RIGHT, 5}, {MIDDLE, 1}, {BOTTOM_LEFT, 8}},
                State::ShowPasswordInput,
                0},
        // Corners that are not active count as anywhere else.
        TapCase{"InactiveCornersRestart",
                false,
                {{TOP_RIGHT, 4}, {TOP_LEFT, 1}, {TOP_RIGHT, 4}, {BOTTOM_RIGHT, 1}},
                State::Hide,
                0},
        // While the code input shows, another corner tap hides it.
        TapCase{"ACornerTapHidesTheCodeInput", false, {{TOP_RIGHT, 8}, {BOTTOM_LEFT, 1}}, State::Hide, 1},
        // Unlocked: three in a row open the menu itself; two do nothing.
        TapCase{"UnlockedThreeOpen", true, {{BOTTOM_LEFT, 3}}, State::ShowCheatCode, 0},
        TapCase{"UnlockedTwoWait", true, {{BOTTOM_LEFT, 2}}, State::Hide, 2},
        TapCase{"UnlockedMiddleRestarts", true, {{BOTTOM_LEFT, 2}, {MIDDLE, 1}, {BOTTOM_LEFT, 2}}, State::Hide, 2}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

// On a screen of 540 x 960 the corner starts at x = 432 and y = 768, with y growing upwards: (433,
// 769) counts, while (431, 769) lies outside and sets the count back to 0.
TEST_F(MenuFixture, TheEdgesOfACornerFollowTheFractionsAndTheTopOffset) {
    // Just inside and just outside the top-right corner.
    menu->OnPointerRelease({0.8f * W + 1, 0.8f * H + 1});
    EXPECT_EQ(menu->testIndex(), 1);
    menu->OnPointerRelease({0.8f * W - 1, 0.8f * H + 1});
    EXPECT_EQ(menu->testIndex(), 0);
    // A top offset moves the top band down.
    menu->topOffset = 0.1f;
    // The offset is a fraction of the height: 0.8 - 0.1 puts the edge at 0.7 H, so a release that
    // was too low before now counts.
    menu->OnPointerRelease({0.8f * W + 1, 0.7f * H + 1});
    EXPECT_EQ(menu->testIndex(), 1);
    // Another choice of corners.
    menu->positionActivate = PositionActivate::TopLeft;
    menu->OnPointerRelease(TOP_RIGHT);
    // The corner that counted a moment ago is now like any other place and resets the 1 to 0.
    EXPECT_EQ(menu->testIndex(), 0);
    menu->OnPointerRelease(TOP_LEFT);
    EXPECT_EQ(menu->testIndex(), 1);
}

TEST_F(MenuFixture, ReleasesOfAFrameReachTheRuleThroughTheInput) {
    engine::Input& input = engine::Input::Of(rt);
    for (int i = 0; i < 7; ++i) {
        // A queued release is handed to the menu by the next Step, so this makes one tap per
        // frame.
        input.QueuePointerUp(TOP_RIGHT);
        rt.Step(1.0f / 60);
    }
    EXPECT_EQ(menu->testIndex(), 7);
    rt.Step(1.0f / 60);  // a frame without releases counts nothing
    EXPECT_EQ(menu->testIndex(), 7);
    input.QueuePointerUp(BOTTOM_LEFT);
    rt.Step(1.0f / 60);
    EXPECT_EQ(menu->showCheatCodeState(), State::ShowPasswordInput);
}

TEST_F(MenuFixture, StateChangesNotifyAsTheRuleSaysAndSwitchTheEventSystem) {
    std::vector<std::string> heard;
    menu->onCheatCodeOpen.AddListener([&] { heard.push_back("open"); });
    menu->onCheatCodeClose.AddListener([&] { heard.push_back("close"); });
    menu->onCheatCodeStateChange.AddListener([&](State s) { heard.push_back("state " + std::to_string(int(s))); });

    menu->SetCheatCodeState(State::ShowPasswordInput);
    EXPECT_TRUE(menu->haveOpenedCheatCode);
    // The event system is off as long as either screen shows and comes back on with Hide.
    EXPECT_FALSE(events->enabled());
    menu->SetCheatCodeState(State::ShowCheatCode);  // from one shown state to another: no second opening
    menu->SetCheatCodeState(State::ShowCheatCode);  // the same state is told again
    EXPECT_FALSE(events->enabled());
    menu->SetCheatCodeState(State::Hide);
    EXPECT_TRUE(events->enabled());
    // The state notice comes before "open" or "close", and those two are sent only when the menu
    // leaves or enters Hide. The digits are the enum's values, so reordering ShowCheatCodeState
    // changes these strings.
    EXPECT_EQ(heard, (std::vector<std::string>{"state 1", "open", "state 2", "state 2", "state 0", "close"}));
}

TEST_F(MenuFixture, WhileTheMenuShowsTheGamesOwnButtonsDoNotReact) {
    engine::GameObject& canvas = rt.activeScene().CreateRoot("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    engine::GameObject& go = canvas.AddChild("Button");
    go.AddComponent<engine::ui::RectTransform>().SetSizeDelta({200, 100});
    go.AddComponent<engine::ui::Image>();
    int clicks = 0;
    go.AddComponent<engine::ui::Button>().onClick.AddListener([&] { ++clicks; });
    engine::ui::PointerClick(MIDDLE);
    // Proves that the click really hits the button. Without this, the unchanged count below could
    // just mean a miss.
    ASSERT_EQ(clicks, 1);
    menu->SetCheatCodeState(State::ShowPasswordInput);
    EXPECT_TRUE(menu->CapturesPointer());
    engine::ui::PointerClick(MIDDLE);
    EXPECT_EQ(clicks, 1);
    menu->SetCheatCodeState(State::Hide);
    EXPECT_FALSE(menu->CapturesPointer());
    engine::ui::PointerClick(MIDDLE);
    EXPECT_EQ(clicks, 2);
}

TEST_F(MenuFixture, TheCodeTypedWithSpacesOpensTheMenuAndIsNeverLogged) {
    // Captures from before the first tap, so the search for the code below covers the whole way to
    // the open menu.
    support::LogCapture log;
    Tap(TOP_RIGHT, 8);
    ASSERT_EQ(menu->showCheatCodeState(), State::ShowPasswordInput);
    const std::string code = DailyCode::Today(SEED_OFFSET);

    gui.Draw(*menu);
    gui.Type(0, "12");  // not the code
    gui.Draw(*menu);
    EXPECT_EQ(menu->showCheatCodeState(), State::ShowPasswordInput);
    EXPECT_FALSE(menu->isUnlocked());

    // Send is not pressed: the draw that takes in the text also compares it, after trimming the
    // blanks and the tab around it.
    gui.Type(0, "  " + code + "\t ");
    gui.Draw(*menu);
    EXPECT_EQ(menu->showCheatCodeState(), State::ShowCheatCode);
    EXPECT_TRUE(menu->isUnlocked());
    EXPECT_TRUE(menu->passwordInput().empty());  // not left on screen
    for (const auto& line : log.lines) EXPECT_EQ(line.message.find(code), std::string::npos) << line.message;

    // Unlocked for the run: three corner taps open it again.
    menu->SetCheatCodeState(State::Hide);
    // A locked menu would still be hidden after three taps, so this shows that the unlocking
    // outlasts hiding.
    Tap(BOTTOM_LEFT, 3);
    EXPECT_EQ(menu->showCheatCodeState(), State::ShowCheatCode);
}

// Builds a whole runtime per run instead of using the fixture. Run 0 unlocks its menu last, after
// its own checks. If that were kept anywhere beyond the menu's life, run 1 would start unlocked
// and its three taps would open the list.
TEST(CheatCodeRestart, ANewRunNeedsTheCodeAgain) {
    for (int run = 0; run < 2; ++run) {
        engine::Runtime rt;
        rt.application().screenWidth = W;
        rt.application().screenHeight = H;
        CheatCode* menu = nullptr;
        rt.LoadScene("Menu", [&](engine::Scene& s) { menu = &s.CreateRoot("M").AddComponent<CheatCode>(); });
        EXPECT_FALSE(menu->isUnlocked());
        for (int i = 0; i < 3; ++i) menu->OnPointerRelease(TOP_RIGHT);
        EXPECT_EQ(menu->showCheatCodeState(), State::Hide) << "run " << run;
        if (run == 0) menu->OpenForDeveloper();  // unlocks this run only
    }
}

TEST_F(MenuFixture, TheCodeInputHidesFromItsAreaAndFromSend) {
    Tap(TOP_RIGHT, 8);
    // Presses the invisible button that fills the lower three quarters of the screen behind the
    // input.
    gui.PressArea();
    gui.Draw(*menu);
    EXPECT_EQ(menu->showCheatCodeState(), State::Hide);
    Tap(TOP_RIGHT, 8);
    // Nothing has been typed, so Send just closes the input and the menu is hidden again.
    gui.Press("Send");
    gui.Draw(*menu);
    EXPECT_EQ(menu->showCheatCodeState(), State::Hide);
}

TEST_F(MenuFixture, WithoutASeedOffsetNoTypedTextUnlocks) {
    // Without an offset there is no code of the day to match. Eight taps still open the input, but
    // it must stay there.
    menu->codeSeedOffset.reset();
    Tap(TOP_RIGHT, 8);
    EXPECT_EQ(menu->GetOTPPassword(), "");
    gui.Type(0, "");
    gui.Draw(*menu);
    EXPECT_EQ(menu->showCheatCodeState(), State::ShowPasswordInput);
}

TEST_F(MenuFixture, ADeviceOnTheAllowListOpensTheMenuWithoutTheCode) {
    support::TempFolder folder;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // menu reads it. The list mixes in a number, which must not spoil it, and pads the matching id
    // with blanks that must be trimmed.
    std::ofstream(folder / "PrebuildData.json") << R"([" other ", 7, "  device-42 "])";
    menu->allowListPath = folder / "PrebuildData.json";
    std::string id = "device-42";
    menu->advertisingId = [&] { return id; };
    // The eighth tap checks the list and goes straight to the entries, skipping the code input.
    Tap(TOP_RIGHT, 8);
    EXPECT_EQ(menu->showCheatCodeState(), State::ShowCheatCode);
    EXPECT_TRUE(menu->isUnlocked());
}

// The id is empty here, and a blank list entry is empty too once trimmed. The two must not count
// as a match, or a device without an id would get in.
TEST_F(MenuFixture, AMissingOrBrokenAllowListOrABlankIdKeepsTheMenuLocked) {
    support::TempFolder folder;
    std::ofstream(folder / "broken.json") << "[\"device-42\"";
    std::ofstream(folder / "blank.json") << R"(["", "  "])";
    std::string id;
    menu->advertisingId = [&] { return id; };
    int asked = 0;
    menu->requestAdvertisingId = [&] { ++asked; };
    for (const char* file : {"missing.json", "broken.json", "blank.json"}) {
        support::LogCapture log;
        menu->allowListPath = folder / file;
        Tap(TOP_RIGHT, 8);
        EXPECT_EQ(menu->showCheatCodeState(), State::ShowPasswordInput) << file;
        EXPECT_FALSE(menu->isUnlocked()) << file;
        // The missing and the unclosed file each give one warning. The blank list is valid JSON
        // and is left out of this check.
        if (std::string(file) != "blank.json") {
            EXPECT_EQ(log.warnings.size(), 1u) << file;
        }
        // With the input still showing, the first tap of the next round would hide it instead of
        // starting a new count from the hidden menu.
        menu->SetCheatCodeState(State::Hide);
    }
    // A device without an id yet is asked for one at each opening.
    EXPECT_EQ(asked, 3);
}
