/*
 * Checks how events raised on the bus turn into screen changes, using real controller, screen
 * group, level play and confetti components in a small scene, with doubles in place of the
 * screens. A raised event brings one screen to the front, and both the screen group and the level
 * play then name that screen as their game state. The in-game double writes the calls it receives
 * into a journal, which the tests compare as a whole. The scene is built and stepped one frame
 * before a test raises its first event.
 */
#include <gtest/gtest.h>

#include "core/base/Controllers.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/play/IPlayScreens.h"
#include "platform/engine/ParticleSystem.h"
#include "tests/ui/UiFixture.h"
#include "ui/effect/ConfettiGroup.h"
#include "ui/screen/IScreenInGame.h"
#include "ui/screen/ScreenUI.h"
#include "ui/screen/UIController.h"
#include "ui/screen/UIGroup.h"

using namespace Zorvo;
using engine::GameObject;
using uitest::Journal;

namespace {

// Points at the journal of the running fixture, because the doubles are created through
// AddComponent and get no constructor argument. The double's methods dereference it unchecked, so
// they may run only between SetUp and TearDown.
Journal* g_calls = nullptr;

// Stands in for the game screens: each takes the role of one of them.
template <class Role>
struct RoleScreen : ScreenUI {
    ENGINE_CLONEABLE(RoleScreen)
    void LocateScreen() override { LocateUnder(TypeKey<Role>()); }
};

// Records each call with its argument in order of arrival, so one comparison covers both sequence
// and values. It locates itself under the key of ScreenInGame, which lets a lookup for that role
// find the double.
struct InGameDouble : ScreenUI, IScreenInGame {
    ENGINE_CLONEABLE(InGameDouble)
    void LocateScreen() override { LocateUnder(TypeKey<Zorvo::ScreenInGame>()); }
    void SetLevel(int level) override { g_calls->push_back("SetLevel " + std::to_string(level)); }
    void UpdateBgTutorial(int level) override { g_calls->push_back("UpdateBgTutorial " + std::to_string(level)); }
    void UpdateHelpersLevelLock(int level) override {
        g_calls->push_back("UpdateHelpersLevelLock " + std::to_string(level));
    }
    void UpdateUndoUsable(int moveCount) override {
        g_calls->push_back("UpdateUndoUsable " + std::to_string(moveCount));
    }
};

class UIControllerEvents : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        g_calls = &calls;
        // This 7 comes back in the journal of the new-game test, which shows that the level is
        // taken from the player's data.
        Pool::Get<PlayerSecret>()->level = 7;
        rt.LoadScene("game", [this](engine::Scene& s) {
            GameObject& bus = s.CreateRoot("Bus");
            bus.AddComponent<EventController>();
            bus.AddChild("UIController").AddComponent<UIController>();
            GameObject& ui = s.CreateRoot("UI");
            ui.AddComponent<engine::ui::Canvas>();
            ui.AddComponent<UIGroup>();
            inGame = &Hidden<InGameDouble>(ui, "InGame");
            win = &Hidden<RoleScreen<Zorvo::ScreenLevelWin>>(ui, "Win");
            lose = &Hidden<RoleScreen<Zorvo::ScreenLevelLose>>(ui, "Lose");
            // With this flag set, showing one of these screens hides the one in front; the test of
            // the result events depends on it.
            for (ScreenUI* screen : {inGame, win, lose}) screen->isHideAllOtherScreen = true;
            play = &s.CreateRoot("Play").AddComponent<GamePlayGroup>();
            GameObject& confettiGo = s.CreateRoot("Confetti");
            confetti = &confettiGo.AddComponent<ConfettiGroup>();
            GameObject& burst = confettiGo.AddChild("Burst");
            // The object is off while the particle system is added, so playOnAwake is already
            // false when the burst becomes active.
            burst.SetActive(false);
            burst.AddComponent<engine::ParticleSystem>().playOnAwake = false;
            burst.SetActive(true);
        });
        rt.Step(0.016f);
    }
    void TearDown() override {
        // The journal is a member of this fixture and dies with it, so the global pointer must not
        // outlive the test.
        g_calls = nullptr;
        UiTest::TearDown();
    }
    template <class T>
    static T& Hidden(GameObject& parent, const std::string& name) {
        // The object is made inactive before the component is added, so each screen starts hidden
        // and the count of showing screens begins at 0.
        GameObject& go = MakeRect(parent, name);
        go.SetActive(false);
        return go.AddComponent<T>();
    }

    Journal calls;
    // The scene owns these components. The pointers are borrowed and must not be dereferenced once
    // their object is destroyed.
    ScreenUI* inGame = nullptr;
    ScreenUI* win = nullptr;
    ScreenUI* lose = nullptr;
    ConfettiGroup* confetti = nullptr;
    GamePlayGroup* play = nullptr;
};

}  // namespace

TEST_F(UIControllerEvents, RegistersAsControllerOnTheBus) {
    ASSERT_NE(Controllers::Get<UIController>(), nullptr);
    EXPECT_NE(Pool::Get<UIGroup>(), nullptr);
}

TEST_F(UIControllerEvents, NewGameShowsTheInGameScreenThenPreparesItForThePlayersLevel) {
    EventController::RaiseEvent(EventList::GamePlay::NEW_GAME);
    EXPECT_TRUE(inGame->IsShow());
    EXPECT_EQ(Pool::Get<UIGroup>()->GameState(), inGame);
    // An extra, missing or reordered call fails here. The first three calls carry the level, the
    // last a move count of 0.
    EXPECT_EQ(calls, (Journal{"SetLevel 7", "UpdateBgTutorial 7", "UpdateHelpersLevelLock 7", "UpdateUndoUsable 0"}));
}

TEST_F(UIControllerEvents, ResultEventsShowTheirScreenInPlaceOfTheInGameScreen) {
    EventController::RaiseEvent(EventList::GamePlay::NEW_GAME);
    EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN);
    EXPECT_TRUE(win->IsShow());
    EXPECT_TRUE(inGame->IsHide());
    // Lose follows win with no new game between them, so a result screen must replace whatever is
    // in front, not just the in-game screen.
    EventController::RaiseEvent(EventList::GamePlay::LEVEL_LOSE);
    EXPECT_TRUE(lose->IsShow());
    EXPECT_TRUE(win->IsHide());
    EXPECT_EQ(Pool::Get<UIGroup>()->GameState(), lose);
}

TEST_F(UIControllerEvents, TheLevelPlayHearsWhichScreenIsInFront) {
    ASSERT_EQ(Pool::Get<GamePlayGroup>(), play);
    EventController::RaiseEvent(EventList::GamePlay::NEW_GAME);
    // GamePlayGroup holds a game state of its own beside that of UIGroup, and both must name the
    // same screen.
    EXPECT_EQ(play->GameState(), inGame);
    EXPECT_FALSE(play->IsWin());
    EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN);
    EXPECT_EQ(play->GameState(), win);
    EXPECT_TRUE(play->IsWin());
}

TEST_F(UIControllerEvents, OtherEventsChangeNothing) {
    // Tries an event that has no screen, an empty name, an event from outside the GamePlay names
    // and a made-up one.
    for (std::string_view name : {EventList::GamePlay::APPLY_AB_TEST, std::string_view(), EventList::SAVE_DATA,
                                  std::string_view("Nothing.AT_ALL")})
        EventController::RaiseEvent(name);
    EXPECT_EQ(Pool::Get<UIGroup>()->CountScreenShowing(), 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(UIControllerEvents, LevelPlayReachesTheScreensThroughTheLinkUntilTheScreenManagerGoes) {
    ASSERT_TRUE(IPlayScreens::IsRegistered());
    IPlayScreens& link = IPlayScreens::Current();
    EXPECT_EQ(link.Screen(PlayScreen::InGame), inGame);
    EXPECT_EQ(link.Screen(PlayScreen::LevelWin), win);
    EXPECT_EQ(link.Screen(PlayScreen::LevelLose), lose);
    EXPECT_EQ(link.Screen(PlayScreen::Other), nullptr);
    link.UpdateUndoUsable(3);
    EXPECT_EQ(calls, (Journal{"UpdateUndoUsable 3"}));
    link.ShowConfetti();
    EXPECT_EQ(confetti->runningShows(), 1);

    rt.Destroy(Pool::Get<UIGroup>()->gameObject());
    rt.Step(0.016f);
    EXPECT_FALSE(IPlayScreens::IsRegistered());
    // Current() is asked again because the earlier reference may belong to the destroyed object.
    // It still answers after the link is gone, with null for the screen.
    EXPECT_EQ(IPlayScreens::Current().Screen(PlayScreen::InGame), nullptr);
}
