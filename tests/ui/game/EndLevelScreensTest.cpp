/*
 * Checks the win and lose cards that come up when a result event is raised on the bus. Tests start
 * a game, raise the event, then read the screen's state, its text and what the hub and the event
 * recorder noted. Cases pairs each event with its screen, button and expected output, so win and
 * lose go through the same steps; it reads pointers that exist only after SetUp. The star test
 * swaps a static reference and sets an empty one at its end.
 */
#include <gtest/gtest.h>

#include "gameplay/play/StarRating.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "tests/ui/game/GameScreensTestSupport.h"
#include "ui/game/LevelResultText.h"

using namespace Zorvo;
using Names = std::vector<std::string>;

namespace {

class EndLevelScreens : public gamescreenstest::GameScreensTest {
protected:
    struct Case {
        std::string_view resultEvent;
        ScreenUI* screen;
        engine::ui::Button* button;
        Names pushes;
        // Written as the recorder stores it: the event name, a colon, then the text in p0.
        std::string endLevelAds;
    };
    std::vector<Case> Cases() const {
        return {{EventList::GamePlay::LEVEL_WIN, screens.levelWin, screens.levelWin->btnNext.get(),
                 Names{"click_btn_next"}, "GamePlay.END_LEVEL_ADS:next_endgame"},
                {EventList::GamePlay::LEVEL_LOSE, screens.levelLose, screens.levelLose->btnRetry.get(),
                 Names{"click_btn_retry", "prm_click_btn"}, "GamePlay.END_LEVEL_ADS:retry"}};
    }
};

}  // namespace

TEST_F(EndLevelScreens, ResultEventsShowTheirScreenOverTheInGameScreen) {
    for (const Case& c : Cases()) {
        NewGame(5);
        EventController::RaiseEvent(c.resultEvent);
        EXPECT_TRUE(c.screen->IsShow()) << c.resultEvent;
        // The UI group and the level play each hold a current state, and both must move to the
        // result screen.
        EXPECT_EQ(Pool::Get<UIGroup>()->GameState(), c.screen);
        EXPECT_EQ(play->GameState(), c.screen);
        EXPECT_FALSE(inGame->IsFocus());

        auto* group = c.screen->gameObject()->GetComponent<engine::ui::CanvasGroup>();
        // Read before any frame has run, so this is the fade's starting value; the six frames
        // below must complete it.
        EXPECT_FLOAT_EQ(group->alpha(), 0) << "fades in";
        Advance(0.3, 0.05f);
        EXPECT_FLOAT_EQ(group->alpha(), 1);
        // The dim backdrop keeps the finished board and the in-game buttons out of reach.
        EXPECT_FALSE(Tap(inGame->btnRestart.get()).clicked);
        EXPECT_TRUE(engine::ui::IsPointerOverUI({540, 1500}));
    }
}

TEST_F(EndLevelScreens, TheButtonPushesItsTrackingThenAsksForTheEndLevelAdOncePerShowing) {
    for (const Case& c : Cases()) {
        NewGame(5);
        EventController::RaiseEvent(c.resultEvent);
        rt.Step(0.016f);
        // NewGame and the result event have already left entries, so both logs are emptied to hold
        // only what the tap causes.
        hub.events.clear();
        recorder->events.clear();
        play->SetIsLockClick(true);  // the level is over: the button acts anyway

        ASSERT_TRUE(Tap(c.button).clicked) << c.resultEvent;
        EXPECT_EQ(Pushed(), c.pushes);
        EXPECT_EQ(recorder->events, (Names{c.endLevelAds}));
        // The tap hides its own button, which is what keeps a second tap from asking for another
        // ad.
        EXPECT_FALSE(c.button->gameObject()->activeSelf());
        EXPECT_FALSE(Tap(c.button).clicked);
        EXPECT_EQ(recorder->events.size(), 1u);

        // Unlocked again so that the next game and the next case do not start with clicks locked.
        play->SetIsLockClick(false);
        NewGame(5);
        EventController::RaiseEvent(c.resultEvent);
        EXPECT_TRUE(c.button->gameObject()->activeSelf()) << "back at the next showing";
    }
    // The lose case ran last and cleared the hub before its tap, so this reads the Retry push.
    EXPECT_EQ(PushedText("prm_click_btn", "btn_name"), "retry");
}

TEST_F(EndLevelScreens, TheNextLevelTakesThePlaceOfTheResultScreen) {
    NewGame(5);
    EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN);
    // The new game alone must take the card down; nothing here hides it.
    NewGame(6);
    EXPECT_TRUE(screens.levelWin->IsHide());
    EXPECT_TRUE(inGame->IsShow());
    EXPECT_TRUE(inGame->IsFocus());
    EXPECT_EQ(play->GameState(), inGame);
    EXPECT_EQ(inGame->txtLevel->text, "LEVEL 6");
}

// The lose card says what was left unused; it stays a card of words: Retry is its only button, so
// the loss it reports is never taken back.
TEST_F(EndLevelScreens, TheLoseCardSaysWhatWasLeftAndRetryIsItsOnlyButton) {
    // Here step adds one step before the loss, and undoNamed says whether the card should mention
    // Undo. Level 2 shows that a leftover step alone is not enough.
    struct Case {
        int level;
        bool step;
        bool undoNamed;
    };
    for (const Case& c : {Case{5, true, true}, Case{5, false, false}, Case{2, true, false}}) {
        SCOPED_TRACE(c.level);
        NewGame(c.level);
        // Starts from no steps, so that c.step alone decides what is left.
        play->ClearSteps();
        if (c.step) play->AddShuffleStep();
        EventController::RaiseEvent(EventList::GamePlay::LEVEL_LOSE);
        const std::string& text = screens.levelLose->txtSummary->text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(text.rfind(LevelResultText::LOSE_REASON, 0), 0u) << text;
        EXPECT_EQ(text.find("Undo") != std::string::npos, c.undoNamed) << text;
        screens.levelLose->Hide();
    }
    std::vector<engine::ui::Button*> buttons;
    screens.levelLose->gameObject()->GetComponentsInChildren(buttons, true);
    // Comparing the whole list catches a missing Retry as well as an extra button.
    EXPECT_EQ(buttons, (std::vector<engine::ui::Button*>{screens.levelLose->btnRetry.get()}));
}

// Stars from the moves against the reference (a solver's line when one is plugged in).
TEST_F(EndLevelScreens, TheWinCardShowsMovesAndStarsAgainstTheReference) {
    StarRating::SetReference([](int, int) { return 10; });
    // Both sides of a limit against the reference of 10: 15 moves, half as many again, still earn
    // two stars, while 16 earn one.
    for (auto [moves, stars] : {std::pair{10, 3}, {15, 2}, {16, 1}}) {
        SCOPED_TRACE(moves);
        NewGame(5);
        play->moveCount = moves;
        EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN);
        // The space after the number stops a longer one from matching, such as 100 for 10.
        EXPECT_EQ(screens.levelWin->txtSummary->text.rfind("Moves " + std::to_string(moves) + " ", 0), 0u);
        ASSERT_EQ(screens.levelWin->listStars.size(), 3u);
        // Stars fill from the first: with two earned, 0 and 1 have the earned colour and 2 the
        // missed one.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(screens.levelWin->listStars[i]->color,
                      i < stars ? ScreenLevelWin::STAR_EARNED : ScreenLevelWin::STAR_MISSED)
                << "star " << i;
        screens.levelWin->Hide();
    }
    StarRating::SetReference({});
}
