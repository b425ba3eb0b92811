/*
 * Taps the in-game screen's buttons in a built scene and checks both what the player sees and what
 * the screen sends out. A test usually prepares the fixture (ad outcome, game settings, steps),
 * calls NewGame, taps, and then compares the tracking names pushed to the hub, the events on the
 * recorder, the toast and the steps held by the level play. Name lists are compared whole, so an
 * extra, absent or reordered event fails. The ad outcome has to be chosen before the tap, because
 * the tap is what requests the ad.
 */
#include <gtest/gtest.h>

#include "tests/ui/game/GameScreensTestSupport.h"

using namespace Zorvo;
using gamescreenstest::AdOutcome;
using Names = std::vector<std::string>;

namespace {

// Reads a booster's state from the scene on each call and keeps no copy, so the same expression
// can be compared before and after every step of a test.
class InGameScreen : public gamescreenstest::GameScreensTest {
protected:
    // What one booster shows, in the order of its looks.
    struct Look {
        // The two readers and the three constants fill these fields by position. All five are
        // bool, so swapping two of them here still compiles but compares the wrong flags.
        bool disabled, interactable, txtLock, iconLock, iconRA;
        bool operator==(const Look&) const = default;
    };
    // Four of the flags are the active state of scene objects, while interactable comes from the
    // button itself. Greying and pressability are thus checked as separate facts.
    Look Undo() const {
        return {Active(inGame->btnUndoDisabled), inGame->btnUndo->interactable, Active(inGame->groupUndoTxtLock),
                Active(inGame->iconUndoLock), Active(inGame->iconUndoRA)};
    }
    Look Shuffle() const {
        return {Active(inGame->btnShuffleDisabled), inGame->btnShuffle->interactable,
                Active(inGame->groupShuffleTxtLock), Active(inGame->iconShuffleLock), Active(inGame->iconShuffleRA)};
    }
    // Greyed out and not pressable, with the tag and the lock icon shown and the ad badge hidden.
    static constexpr Look LOCKED{true, false, true, true, false};
    // Pressable, with the ad badge as the only extra mark. Undo reaches this look only while there
    // is a step to take back.
    static constexpr Look UNLOCKED{false, true, false, false, true};
    // Unlocked, with nothing to undo yet: greyed out, without the ad badge.
    static constexpr Look UNLOCKED_IDLE{true, false, false, false, false};
};

}  // namespace

TEST_F(InGameScreen, NewGameShowsTheScreenWithTheLevelCaption) {
    NewGame(12);
    EXPECT_TRUE(inGame->IsShow());
    EXPECT_EQ(Pool::Get<UIGroup>()->ScreenInGame(), inGame);
    EXPECT_EQ(inGame->txtLevel->text, "LEVEL 12");
    EXPECT_FALSE(inGame->IS_PAUSE_GAME());
}

TEST_F(InGameScreen, TutorialBackdropOnlyOnTheFirstLevel) {
    // Level 1 comes up again after level 2, so the backdrop has to return once it has been hidden;
    // a screen that only ever switched it off would fail the third pair.
    for (auto [level, shown] : {std::pair{1, true}, {2, false}, {1, true}, {9, false}}) {
        NewGame(level);
        EXPECT_EQ(Active(inGame->bgTutorial), shown) << "level " << level;
    }
}

TEST_F(InGameScreen, BoostersFollowTheirUnlockLevels) {
    struct Case {
        int level;
        Look undo, shuffle;
    };
    // The levels sit on both sides of each threshold: 3 and 4 for Undo, 7 and 8 for Shuffle. A new
    // level holds no step, so an unlocked Undo is expected idle in every row.
    for (const Case& c :
         {Case{1, LOCKED, LOCKED}, Case{3, LOCKED, LOCKED}, Case{4, UNLOCKED_IDLE, LOCKED},
          Case{7, UNLOCKED_IDLE, LOCKED}, Case{8, UNLOCKED_IDLE, UNLOCKED}, Case{12, UNLOCKED_IDLE, UNLOCKED}}) {
        NewGame(c.level);
        EXPECT_EQ(Undo(), c.undo) << "level " << c.level;
        EXPECT_EQ(Shuffle(), c.shuffle) << "level " << c.level;
    }
}

TEST_F(InGameScreen, UnlockLevelsComeFromTheGameSettings) {
    Zorvo::Game* game = Pool::Get<Zorvo::Game>();
    // The settings change before NewGame builds the level. Level 3 locks both boosters under the
    // usual thresholds, so the unlocked looks can only come from the values 2 and 3. Shuffle's
    // threshold equals the level played, which shows that the bound is inclusive.
    game->levelUnlockUndo = 2;
    game->levelUnlockShuffle = 3;
    NewGame(3);
    EXPECT_EQ(Undo(), UNLOCKED_IDLE);
    EXPECT_EQ(Shuffle(), UNLOCKED);
}

TEST_F(InGameScreen, LockedUndoIgnoresTheStepCount) {
    NewGame(3);
    // The count is first handed straight to the screen and then arrives through the level play.
    // The lock has to win on both routes.
    inGame->UpdateUndoUsable(5);
    EXPECT_EQ(Undo(), LOCKED);
    play->AddShuffleStep();
    EXPECT_EQ(Undo(), LOCKED);
}

TEST_F(InGameScreen, UnlockedUndoIsUsableExactlyWhileTheLevelPlayHoldsAStep) {
    NewGame(4);
    play->AddShuffleStep();  // reaches the screen through the level play's link
    EXPECT_EQ(Undo(), UNLOCKED);
    play->AddShuffleStep();
    EXPECT_EQ(Undo(), UNLOCKED);
    // Two steps were added, so this call leaves one and the button must stay usable. The next call
    // empties the list and greys it.
    ASSERT_TRUE(play->Undo());
    EXPECT_EQ(Undo(), UNLOCKED) << "one step left";
    ASSERT_TRUE(play->Undo());
    EXPECT_EQ(Undo(), UNLOCKED_IDLE);
    play->AddShuffleStep();
    // Dropping all the steps at once must reach the screen just as taking them back one by one
    // does.
    play->ClearSteps();
    EXPECT_EQ(Undo(), UNLOCKED_IDLE);
    EXPECT_EQ(Shuffle(), LOCKED) << "Shuffle waits for level 8";
}

TEST_F(InGameScreen, AGreyedUndoTakesNoTap) {
    NewGame(4);
    // The result names the button that was hit, if any. The test only demands that it is not Undo,
    // whatever else lies under that point.
    engine::ui::PointerResult r = Tap(inGame->btnUndo.get());
    EXPECT_NE(r.button, inGame->btnUndo.get());
    EXPECT_EQ(hub.rewardRequests, 0);
    EXPECT_FALSE(toast->IsShowing()) << "unlocked, only idle";
}

// A tap on a locked booster names the level that unlocks it, and asks for no ad.
TEST_F(InGameScreen, ATapOnALockedBoosterToastsItsUnlockLevel) {
    struct Case {
        int level;
        bool undo;
        const char* toast;  // null: none
    };
    // Level 2 locks both boosters, and each must name its own level, 4 or 8. In the level 9 row
    // Undo is unlocked but has no step, so the tap must bring neither a toast nor an ad request.
    for (const Case& c : {Case{2, true, "Unlocks at level 4"}, Case{2, false, "Unlocks at level 8"},
                          Case{5, false, "Unlocks at level 8"}, Case{9, true, nullptr}}) {
        SCOPED_TRACE(c.level);
        // A toast left over from the row before could still be showing when the level 9 row
        // expects none.
        toast->Hide();
        NewGame(c.level);
        Tap(c.undo ? inGame->btnUndo.get() : inGame->btnShuffle.get());
        EXPECT_EQ(hub.rewardRequests, 0);
        EXPECT_EQ(toast->IsShowing(), c.toast != nullptr);
        if (c.toast) {
            EXPECT_EQ(toast->TxtContent()->text, c.toast);
        }
    }
}

// The "LOCKED" tag lies inside its booster, so neither the banner's strip nor the window cuts it.
TEST_F(InGameScreen, TheLockedTagSitsInsideTheBooster) {
    NewGame(1);
    for (engine::GameObject* tag : {inGame->groupUndoTxtLock.get(), inGame->groupShuffleTxtLock.get()}) {
        // Both rectangles are in screen space, so a child and its parent can be compared directly.
        // Edges that touch still count as inside.
        const engine::ui::Rect inner = engine::ui::RectTransform::Of(*tag)->ScreenRect();
        const engine::ui::Rect outer = engine::ui::RectTransform::Of(*tag->parent())->ScreenRect();
        EXPECT_GE(inner.xMin(), outer.xMin());
        EXPECT_LE(inner.xMax(), outer.xMax());
        EXPECT_GE(inner.yMin(), outer.yMin());
        EXPECT_LE(inner.yMax(), outer.yMax());
    }
}

TEST_F(InGameScreen, ShuffleWithoutAReadyAdCountsTheUseShowsTheToastAndLeavesTheBoard) {
    hub.outcome = AdOutcome::NotReady;
    NewGame(8);
    ASSERT_TRUE(Tap(inGame->btnShuffle.get()).clicked);
    // The use is counted although no ad ran, and prm_sra is absent because no reward was earned.
    EXPECT_EQ(Pushed(), (Names{"prm_click_btn", "prm_use_item"}));
    EXPECT_EQ(PushedText("prm_click_btn", "btn_name"), "shuffle");
    EXPECT_EQ(PushedText("prm_use_item", "item_type"), "shuffle");
    EXPECT_EQ(PushedText("prm_use_item", "currency"), "reward_ads");
    EXPECT_TRUE(toast->IsShowing());
    EXPECT_EQ(toast->TxtContent()->text, "The ads is not ready");
    EXPECT_TRUE(play->listSteps.empty()) << "no shuffle step was recorded";
    EXPECT_TRUE(inGame->btnShuffle->gameObject()->activeSelf()) << "boosters stay for the next try";
}

TEST_F(InGameScreen, UndoWithoutAReadyAdPushesNoUseAndUndoesNothing) {
    hub.outcome = AdOutcome::NotReady;
    NewGame(8);
    // Without a step the Undo button is greyed and the tap would never reach its handler.
    play->AddShuffleStep();
    ASSERT_TRUE(Tap(inGame->btnUndo.get()).clicked);
    // Undo differs from Shuffle here: its use is pushed only along with an earned reward, so a
    // failed request leaves just the click.
    EXPECT_EQ(Pushed(), (Names{"prm_click_btn"}));
    EXPECT_EQ(PushedText("prm_click_btn", "btn_name"), "undo");
    EXPECT_TRUE(toast->IsShowing());
    EXPECT_EQ(play->listSteps.size(), 1u);
}

TEST_F(InGameScreen, EarnedAdsShuffleThenUndoWithTheirTracking) {
    NewGame(8);
    // No outcome is set in this test, and the reward is granted inside the tap itself. That is why
    // prm_sra comes before prm_use_item; with a delayed reward Shuffle pushes them the other way
    // round.
    ASSERT_TRUE(Tap(inGame->btnShuffle.get()).clicked);
    EXPECT_EQ(Pushed(), (Names{"prm_click_btn", "prm_sra", "prm_use_item"}));
    EXPECT_EQ(PushedText("prm_sra", "position"), "shuffle");
    EXPECT_FALSE(hub.lastHadSkip);
    EXPECT_TRUE(hub.lastResetInterCD);
    ASSERT_EQ(play->listSteps.size(), 1u);
    EXPECT_TRUE(play->listSteps[0].isShuffle);
    EXPECT_EQ(Undo(), UNLOCKED) << "the shuffle can be taken back";

    // Only the event list is cleared. The request counter runs on, so the check for 2 further down
    // covers both taps.
    hub.events.clear();
    ASSERT_TRUE(Tap(inGame->btnUndo.get()).clicked);
    EXPECT_EQ(Pushed(), (Names{"prm_click_btn", "prm_sra", "prm_use_item"}));
    EXPECT_EQ(PushedText("prm_click_btn", "btn_name"), "undo");
    EXPECT_EQ(PushedText("prm_sra", "position"), "undo");
    EXPECT_EQ(PushedText("prm_use_item", "item_type"), "undo");
    EXPECT_EQ(PushedText("prm_use_item", "currency"), "reward_ads");
    EXPECT_TRUE(play->listSteps.empty());
    EXPECT_EQ(Undo(), UNLOCKED_IDLE);
    EXPECT_EQ(hub.rewardRequests, 2);
    EXPECT_FALSE(toast->IsShowing());
}

TEST_F(InGameScreen, ShuffleRunsWhenTheAdClosesWhileItsUseIsCountedAtOnce) {
    // With this outcome the hub keeps the reward callback in pendingReward, and the test decides
    // when the ad closes.
    hub.outcome = AdOutcome::Later;
    NewGame(8);
    ASSERT_TRUE(Tap(inGame->btnShuffle.get()).clicked);
    EXPECT_EQ(Pushed(), (Names{"prm_click_btn", "prm_use_item"}));
    EXPECT_TRUE(play->listSteps.empty());
    // The callback must still be held after three frames; the shuffle step and prm_sra appear only
    // once it is called.
    rt.StepFrames(3, 0.016f);
    ASSERT_TRUE(hub.pendingReward);
    hub.pendingReward();
    EXPECT_EQ(Pushed(), (Names{"prm_click_btn", "prm_use_item", "prm_sra"}));
    EXPECT_EQ(play->listSteps.size(), 1u);
}

TEST_F(InGameScreen, BoostersDoNothingWhileTheBoardHoldsInput) {
    NewGame(8);
    // The step makes Undo pressable, so both taps get as far as their handlers and it is the
    // board's lock that stops them, not a greyed button. This is why the taps still report a
    // click.
    play->AddShuffleStep();
    play->SetIsLockClick(true);
    EXPECT_TRUE(Tap(inGame->btnUndo.get()).clicked);
    EXPECT_TRUE(Tap(inGame->btnShuffle.get()).clicked);
    EXPECT_TRUE(Pushed().empty());
    EXPECT_EQ(hub.rewardRequests, 0);
    EXPECT_EQ(play->listSteps.size(), 1u);
}

TEST_F(InGameScreen, RestartGoesThroughTheEndLevelAdsOncePerShowing) {
    NewGame(5);
    // Drops whatever starting the level recorded, so that the comparison below sees only what the
    // tap raises.
    recorder->events.clear();
    ASSERT_TRUE(Tap(inGame->btnRestart.get()).clicked);
    EXPECT_EQ(Pushed(), (Names{"prm_click_btn", "click_btn_replay"}));
    EXPECT_EQ(PushedText("prm_click_btn", "btn_name"), "restart");
    EXPECT_EQ(recorder->events, (Names{"GamePlay.END_LEVEL_ADS:restart"}));
    EXPECT_FALSE(inGame->btnRestart->gameObject()->activeSelf());
    // The button went inactive with the first press, so a second tap cannot raise the end-level
    // ads again during the same showing.
    EXPECT_FALSE(Tap(inGame->btnRestart.get()).clicked);
    EXPECT_EQ(recorder->events.size(), 1u);

    NewGame(5);  // what the ads controller answers with
    EXPECT_TRUE(inGame->btnRestart->gameObject()->activeSelf());
    EXPECT_TRUE(Tap(inGame->btnRestart.get()).clicked);
}

TEST_F(InGameScreen, RestartWhileTheBoardHoldsInputOnlyVanishes) {
    NewGame(5);
    recorder->events.clear();
    play->SetIsLockClick(true);
    // The button hides itself whether or not the board is locked; the lock only holds back the
    // tracking and the event.
    EXPECT_TRUE(Tap(inGame->btnRestart.get()).clicked);
    EXPECT_FALSE(inGame->btnRestart->gameObject()->activeSelf());
    EXPECT_TRUE(Pushed().empty());
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(InGameScreen, TestButtonsAreHiddenUnlessTheRunAsksForThem) {
    NewGame(5);
    for (auto* b : {inGame->btnLevelWin.get(), inGame->btnLevelLose.get(), inGame->btnCreateLevel.get()})
        EXPECT_FALSE(b->gameObject()->activeSelf());
    // The switch belongs to the class rather than to one screen, and it must reach the screen
    // already on show without another NewGame.
    ScreenInGame::SetShowTestButtons(true);
    for (auto* b : {inGame->btnLevelWin.get(), inGame->btnLevelLose.get(), inGame->btnCreateLevel.get()})
        EXPECT_TRUE(b->gameObject()->activeSelf());
}

TEST_F(InGameScreen, TestButtonsEndTheLevelOrBuildItAgain) {
    ScreenInGame::SetShowTestButtons(true);
    NewGame(6);
    recorder->events.clear();
    ASSERT_TRUE(Tap(inGame->btnLevelWin.get()).clicked);
    EXPECT_EQ(recorder->events, (Names{"GamePlay.LEVEL_WIN"}));
    EXPECT_TRUE(screens.levelWin->IsShow());

    // The win screen is up at this point, so each of the next two parts begins a level afresh and
    // clears the recorder before its own tap.
    NewGame(6);
    recorder->events.clear();
    ASSERT_TRUE(Tap(inGame->btnLevelLose.get()).clicked);
    EXPECT_EQ(recorder->events, (Names{"GamePlay.LEVEL_LOSE"}));
    EXPECT_TRUE(screens.levelLose->IsShow());

    NewGame(6);
    recorder->events.clear();
    Zorvo::Game* game = Pool::Get<Zorvo::Game>();
    // Three different numbers, so two fields swapped on their way to the generator would show up
    // in the checks below.
    game->maxLayerPerRoll = 3;
    game->numberColor = 5;
    game->numberPerColor = 6;
    play->SetIsLockClick(true);  // test buttons act anyway
    ASSERT_TRUE(Tap(inGame->btnCreateLevel.get()).clicked);
    EXPECT_EQ(recorder->events, (Names{"GamePlay.NEW_GAME"}));
    EXPECT_EQ(generator->numberMaxLayersPerRoll, 3);
    EXPECT_EQ(generator->numberOfColors, 5);
    EXPECT_EQ(generator->numberOfEachColors, 6);
    // This scene's level table is empty, so the generator reports which level it was asked for.
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "LevelGenerator: level 6 cannot be built: the level table has no row with index 6"),
              1);
}
