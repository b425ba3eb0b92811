/*
 * Clicks through the screen stack to check which button takes a press and how popups open, close
 * and hand back the focus. The main screen's button and both close buttons lie at the middle of
 * the screen, so one click point reaches whichever is on top. Popups scale in and out over 0.3 s,
 * and the tests advance time between presses to let them finish.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"
#include "tests/ui/UiFixture.h"
#include "ui/screen/BasePopup.h"
#include "ui/screen/ScreenUI.h"
#include "ui/screen/UIGroup.h"

using namespace Zorvo;
using engine::GameObject;
using engine::ui::PointerClick;

namespace {

struct MainScreen : ScreenUI {
    ZORVO_SCREEN(MainScreen)
};
struct PopupOne : BasePopup {
    ZORVO_SCREEN(PopupOne)
};
struct PopupTwo : BasePopup {
    ZORVO_SCREEN(PopupTwo)
};

class ScreenInput : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("UI");
        group = &canvas->AddComponent<UIGroup>();
        GameObject& mainGo = MakeRect(*canvas, "Main");
        mainGo.SetActive(false);
        main = &mainGo.AddComponent<MainScreen>();
        button = &MakeButton(mainGo, "Play");
        one = &MakePopup<PopupOne>("One");
        two = &MakePopup<PopupTwo>("Two");
        // Comes last, so that the group finds all three screens with their references already
        // filled in.
        group->LocateGroup();
    }
    // Popup/{Black, Panel/{Close}}, hidden.
    template <class T>
    T& MakePopup(const std::string& name) {
        GameObject& go = MakeRect(*canvas, name);
        // Inactive before the popup component is added, so the popup starts out hidden.
        go.SetActive(false);
        GameObject& black = MakeRect(go, "Black");
        black.AddComponent<engine::ui::Image>();
        GameObject& panel = MakeRect(go, "Panel", 600, 600);
        T& popup = go.AddComponent<T>();
        popup.blackPanel = &black;
        popup.mainPanel = &panel;
        popup.btnClose = &MakeButton(panel, "Close");
        return popup;
    }
    static float Scale(BasePopup* p) { return p->mainPanel->transform().localScale().x; }

    GameObject* canvas = nullptr;
    UIGroup* group = nullptr;
    MainScreen* main = nullptr;
    engine::ui::Button* button = nullptr;
    PopupOne* one = nullptr;
    PopupTwo* two = nullptr;
};

}  // namespace

TEST_F(ScreenInput, HideOnClickButtonIsPressableOncePerShowing) {
    int presses = 0;
    main->listButtonHideOnClick.push_back(button);
    main->SetEvent(button, [&] { ++presses; });
    group->ShowScreen(main);

    EXPECT_TRUE(PointerClick(SCREEN_MIDDLE).clicked);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    // With its button gone the main screen offers nothing else to click at this point.
    EXPECT_FALSE(PointerClick(SCREEN_MIDDLE).clicked);
    EXPECT_EQ(presses, 1);

    group->HideScreen(main, true);
    EXPECT_FALSE(PointerClick(SCREEN_MIDDLE).clicked) << "a hidden screen takes no press";
    group->ShowScreen(main);
    // Showing the screen brings back the button that the earlier press had hidden, which makes it
    // good for one more press.
    EXPECT_TRUE(button->gameObject()->activeSelf());
    EXPECT_TRUE(PointerClick(SCREEN_MIDDLE).clicked);
    EXPECT_EQ(presses, 2);
}

TEST_F(ScreenInput, SetEventReplacesEarlierHandlersAndIgnoresAMissingButton) {
    int first = 0, second = 0;
    main->SetEvent(button, [&] { ++first; });
    main->SetEvent(button, [&] { ++second; });
    // The missing button must be passed over without touching the handler already set on the real
    // one.
    main->SetEvent(nullptr, [&] { ++first; });
    group->ShowScreen(main);
    PointerClick(SCREEN_MIDDLE);
    PointerClick(SCREEN_MIDDLE);
    EXPECT_EQ(first, 0);
    // Both clicks count because this button is not in the hide-on-click list and so stays
    // pressable.
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(button->gameObject()->activeSelf());
}

TEST_F(ScreenInput, PopupScalesInThenCloseScalesOutAndGivesFocusBack) {
    group->ShowScreen(main);
    int showDone = 0, hideDone = 0;
    one->onShowDone.AddListener([&] { ++showDone; });
    one->onHideDone.AddListener([&] { ++hideDone; });

    group->ShowScreen(one);
    EXPECT_TRUE(one->gameObject()->activeSelf());
    EXPECT_TRUE(one->blackPanel->activeSelf());
    EXPECT_FLOAT_EQ(Scale(one), 0);
    EXPECT_FALSE(main->IsFocus());
    EXPECT_EQ(group->GameState(), one);
    Advance(0.15, 0.05f);
    // Halfway through the 0.3 s the eased value is 0.5 squared, or 0.25, so the panel is at a
    // quarter of its size.
    EXPECT_NEAR(Scale(one), tween::Evaluate(tween::Ease::InQuad, 0.5f), 1e-4);
    EXPECT_EQ(showDone, 0);
    Advance(0.15, 0.05f);
    EXPECT_FLOAT_EQ(Scale(one), 1);
    EXPECT_EQ(showDone, 1);

    // The close button lies over the main screen's button: the popup on top takes the press.
    EXPECT_EQ(PointerClick(SCREEN_MIDDLE).button, one->btnClose.get());
    EXPECT_TRUE(one->IsHide());
    Advance(0.15, 0.05f);
    // InBack runs below zero at first, so the panel swells past full size before it shrinks.
    EXPECT_NEAR(Scale(one), 1 - tween::Evaluate(tween::Ease::InBack, 0.5f), 1e-4);
    // The popup already counts as hidden, but it stays the game state until its scale-out has
    // ended.
    EXPECT_EQ(group->GameState(), one);
    Advance(0.15, 0.05f);
    EXPECT_FALSE(one->gameObject()->activeSelf());
    EXPECT_EQ(hideDone, 1);
    EXPECT_TRUE(main->IsFocus());
    EXPECT_EQ(group->GameState(), main);
}

TEST_F(ScreenInput, StackedPopupsCloseTopFirstAndFocusWalksBackDown) {
    group->ShowScreen(main);
    group->ShowScreen(one);
    group->ShowScreen(two);
    EXPECT_EQ(main->ShowOrder(), 1);
    EXPECT_EQ(one->ShowOrder(), 2);
    EXPECT_EQ(two->ShowOrder(), 3);
    // Panels start at scale 0, where a close button has no area to press, so both popups are given
    // time to reach full size.
    Advance(0.3);

    EXPECT_EQ(PointerClick(SCREEN_MIDDLE).button, two->btnClose.get());
    Advance(0.3);
    // Focus goes to the next screen down the stack, not straight to the main one.
    EXPECT_TRUE(one->IsFocus());
    EXPECT_FALSE(main->IsFocus());
    EXPECT_EQ(group->GameState(), one);

    EXPECT_EQ(PointerClick(SCREEN_MIDDLE).button, one->btnClose.get());
    Advance(0.3);
    EXPECT_TRUE(main->IsFocus());
    EXPECT_EQ(group->GameState(), main);
    EXPECT_EQ(group->CountScreenShowing(), 1);
}

TEST_F(ScreenInput, PopupWithoutAnimationOrBackdropSwitchesAtOnce) {
    one->isHaveAnim = false;
    one->isShowBlackPanel = false;
    int showDone = 0, hideDone = 0;
    one->onShowDone.AddListener([&] { ++showDone; });
    one->onHideDone.AddListener([&] { ++hideDone; });
    group->ShowScreen(one);
    // Without the animation both done notices arrive inside the call itself, so this test never
    // advances time.
    EXPECT_EQ(showDone, 1);
    EXPECT_FLOAT_EQ(Scale(one), 1);
    EXPECT_FALSE(one->blackPanel->activeSelf());
    one->OnHideClick();
    EXPECT_EQ(hideDone, 1);
    EXPECT_FALSE(one->gameObject()->activeSelf());
}

TEST_F(ScreenInput, ShowingAPopupAgainRestartsItsScaleIn) {
    group->ShowScreen(one);
    Advance(0.2);
    // The first scale-in is 0.2 s into its 0.3 s. Showing again starts over from 0, and the final
    // count of no active tweens shows that the old one was not left running.
    one->Show();
    EXPECT_FLOAT_EQ(Scale(one), 0);
    Advance(0.3);
    EXPECT_FLOAT_EQ(Scale(one), 1);
    EXPECT_EQ(tw.ActiveCount(), 0);
}
