/*
 * Shows and hides screens through a UIGroup and checks transitions, stacking and focus. Each
 * screen's notices go into one shared journal, and the tests compare their exact order, because
 * other code may depend on it. Showing or hiding changes a screen's status at once, while the
 * effect runs on as time advances and ends with a done notice; without an effect the done notice
 * comes first. Focus returns to the screen below only when the hide of the upper one has ended.
 */
#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"
#include "ui/screen/EffectUI.h"
#include "ui/screen/ScreenUI.h"
#include "ui/screen/UIGroup.h"

using namespace Zorvo;
using engine::GameObject;
using uitest::Journal;

namespace {

// The screens need types of their own, since each one is registered and looked up by its type.
struct ScreenA : ScreenUI {
    ZORVO_SCREEN(ScreenA)
};
struct ScreenB : ScreenUI {
    ZORVO_SCREEN(ScreenB)
};
struct ScreenC : ScreenUI {
    ZORVO_SCREEN(ScreenC)
};

// Writes every notice of a screen down as "<id>.<notice>".
void Watch(ScreenUI& s, const std::string& id, Journal& j) {
    // The journal is captured by reference and must outlive the notices; the id is copied, as the
    // string passed in may be a temporary.
    s.onShow.AddListener([&j, id] { j.push_back(id + ".show"); });
    s.onHide.AddListener([&j, id] { j.push_back(id + ".hide"); });
    s.onShowDone.AddListener([&j, id] { j.push_back(id + ".showDone"); });
    s.onHideDone.AddListener([&j, id] { j.push_back(id + ".hideDone"); });
    // In these tests "own" goes with a screen's own show or its fading hide. "other" goes with
    // focus moved by a different screen, and also with an instant hide.
    s.onHaveFocus.AddListener([&j, id](bool own) { j.push_back(id + ".focus(" + (own ? "own" : "other") + ")"); });
    s.onLostFocus.AddListener([&j, id](bool own) { j.push_back(id + ".lost(" + (own ? "own" : "other") + ")"); });
}

EffectUI& AddEffect(GameObject& go, EffectUI::ActionType action, EffectUI::EffectType effect, float time) {
    auto& e = go.AddComponent<EffectUI>();
    e.action = action;
    e.effect = effect;
    e.time = time;
    // A linear ease makes the expected values plain fractions of the elapsed time.
    e.ease = tween::Ease::Linear;
    return e;
}

class Screens : public uitest::UiTest {
protected:
    // UI/{A, B/{C}}, all hidden; A and B fade in and out over 0.4 s.
    void SetUp() override {
        UiTest::SetUp();
        GameObject& canvas = MakeCanvas("UI");
        group = &canvas.AddComponent<UIGroup>();
        a = &Screen<ScreenA>(canvas, "A");
        b = &Screen<ScreenB>(canvas, "B");
        c = &Screen<ScreenC>(*b->gameObject(), "C");
        // C gets no effect, so it serves as the screen that switches at once.
        for (ScreenUI* s : {static_cast<ScreenUI*>(a), static_cast<ScreenUI*>(b)}) {
            s->gameObject()->AddComponent<engine::ui::CanvasGroup>();
            AddEffect(*s->gameObject(), EffectUI::ActionType::SHOW, EffectUI::EffectType::GROUP_CANVAS_FADE, 0.4f);
            AddEffect(*s->gameObject(), EffectUI::ActionType::HIDE, EffectUI::EffectType::GROUP_CANVAS_FADE, 0.4f);
        }
        // Discovery walks the hierarchy, so it has to follow the creation of the screens. The
        // listeners come after it, which keeps setup notices out of the journal.
        group->LocateGroup();
        Watch(*a, "A", journal);
        Watch(*b, "B", journal);
        Watch(*c, "C", journal);
    }
    template <class T>
    T& Screen(GameObject& parent, const std::string& name) {
        GameObject& go = MakeRect(parent, name);
        // A screen found active counts as shown, so the object is switched off before discovery
        // can see it.
        go.SetActive(false);
        return go.AddComponent<T>();
    }
    // Works for A and B only; C has no CanvasGroup to read.
    float Alpha(ScreenUI* s) { return s->gameObject()->GetComponent<engine::ui::CanvasGroup>()->alpha(); }
    // Returns the notices so far and leaves the journal empty, so each comparison covers only what
    // happened since the last call.
    Journal Take() { return std::exchange(journal, {}); }

    UIGroup* group = nullptr;
    ScreenA* a = nullptr;
    ScreenB* b = nullptr;
    ScreenC* c = nullptr;
    Journal journal;
};

}  // namespace

TEST_F(Screens, DiscoveryRegistersEachScreenUnderItsOwnTypeInHierarchyOrder) {
    ASSERT_EQ(group->ListScreen().size(), 3u);
    EXPECT_EQ(group->ListScreen()[0].get(), a);
    EXPECT_EQ(group->ListScreen()[1].get(), b);
    EXPECT_EQ(group->ListScreen()[2].get(), c);
    EXPECT_EQ(Pool::Get<UIGroup>(), group);
    EXPECT_EQ(Pool::Get<ScreenA>(), a);
    EXPECT_EQ(Pool::Get<ScreenC>(), c);
    // Screens are filed under their concrete type, so asking for the base type finds none.
    EXPECT_EQ(Pool::Get<ScreenUI>(), nullptr);
    EXPECT_EQ(group->ScreenRegisteredAs(TypeKey<ScreenB>()), b);
    EXPECT_TRUE(a->IsHide());

    // A screen active in the scene counts as shown, unranked.
    c->gameObject()->SetActive(true);
    c->LocateScreen();
    EXPECT_TRUE(c->IsShow());
    EXPECT_EQ(c->ShowOrder(), 0);
}

TEST_F(Screens, FadeShowStartsAtOnceAndEndsAfterItsTime) {
    group->ShowScreen(a);
    EXPECT_TRUE(a->IsShow());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(a), 0);
    EXPECT_EQ(Take(), (Journal{"A.show", "A.focus(own)"}));
    // Half of the 0.4 s has passed, so alpha is 0.2 / 0.4 = 0.5. At 0.3 s there is still no
    // notice, and showDone comes at 0.4 s.
    Advance(0.2);
    EXPECT_NEAR(Alpha(a), 0.5f, 1e-4);
    Advance(0.1);
    EXPECT_TRUE(Take().empty());
    Advance(0.1);
    EXPECT_FLOAT_EQ(Alpha(a), 1);
    EXPECT_EQ(Take(), (Journal{"A.showDone"}));
}

TEST_F(Screens, FadeHideCountsAsHiddenAtOnceAndSwitchesOffAtTheEnd) {
    group->ShowScreen(a);
    Advance(0.4);
    Take();
    // The flag asks for the hide effect. The screen leaves the ranking at once, but its object
    // stays active so the fade can be seen: after 0.3 s alpha is 1 - 0.3 / 0.4 = 0.25.
    group->HideScreen(a, true);
    EXPECT_TRUE(a->IsHide());
    EXPECT_EQ(a->ShowOrder(), 0);
    EXPECT_EQ(group->CountScreenShowing(), 0);
    EXPECT_EQ(Take(), (Journal{"A.hide", "A.lost(own)"}));
    Advance(0.3);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_NEAR(Alpha(a), 0.25f, 1e-4);
    Advance(0.1);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(Take(), (Journal{"A.hideDone"}));
}

TEST_F(Screens, SecondScreenStacksAboveAndGivesFocusBackWhenItsHideEnds) {
    group->ShowScreen(a);
    group->ShowScreen(b);
    EXPECT_EQ(a->ShowOrder(), 1);
    EXPECT_EQ(b->ShowOrder(), 2);
    EXPECT_FALSE(a->IsFocus());
    EXPECT_TRUE(b->IsFocus());
    EXPECT_EQ(group->GameState(), b);
    EXPECT_EQ(Take(), (Journal{"A.show", "A.focus(own)", "B.show", "A.lost(other)", "B.focus(own)"}));
    Advance(0.4);
    Take();

    group->HideScreen(b, true);
    Advance(0.3);
    // B already lost the focus when its hide began, yet it remains the game state until the fade
    // ends; A gets nothing before that.
    EXPECT_EQ(group->GameState(), b) << "focus moves only when the hide has ended";
    Advance(0.1);
    EXPECT_EQ(Take(), (Journal{"B.hide", "B.lost(own)", "B.hideDone", "A.focus(other)"}));
    EXPECT_TRUE(a->IsFocus());
    EXPECT_EQ(group->GameState(), a);
}

TEST_F(Screens, ShowingAScreenHidesItsListsFirst) {
    group->ShowScreen(a);
    group->ShowScreen(c);
    Advance(0.4);
    Take();
    b->listHideNoEffect = {engine::Ref<ScreenUI>(c)};
    b->listHideHaveEffect = {engine::Ref<ScreenUI>(a)};
    group->ShowScreen(b);
    // C's instant hide hands the focus back to A before A starts fading out.
    EXPECT_EQ(Take(), (Journal{"C.hideDone", "A.focus(other)", "C.hide", "C.lost(other)", "A.hide", "A.lost(own)",
                               "B.show", "B.focus(own)"}));
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_TRUE(a->gameObject()->activeSelf()) << "A fades out";
    // Both earlier screens have left the ranking, even though A is still fading, so B starts again
    // at 1.
    EXPECT_EQ(b->ShowOrder(), 1);
}

TEST_F(Screens, HideAllOtherOnAShownScreenHidesItInstantlyAndShowsItAgainWithItsTransition) {
    a->isHideAllOtherScreen = true;
    group->ShowScreen(b);
    group->ShowScreen(a);
    Advance(0.4);
    Take();
    // A is already shown and falls under its own hide-all flag. It first goes through an instant
    // hide, seen by hideDone coming before hide, and then fades in from alpha 0.
    group->ShowScreen(a);
    EXPECT_TRUE(b->IsHide());
    EXPECT_EQ(Take(), (Journal{"A.hideDone", "A.hide", "A.lost(other)", "A.show", "A.focus(own)"}));
    EXPECT_FLOAT_EQ(Alpha(a), 0);
    EXPECT_EQ(a->ShowOrder(), 1);
    Advance(0.4);
    EXPECT_EQ(Take(), (Journal{"A.showDone"}));
}

TEST_F(Screens, WithoutAShowEffectDoneComesBeforeShow) {
    group->ShowScreen(c);
    // A listener of onShowDone cannot count on onShow having run before it.
    EXPECT_EQ(Take(), (Journal{"C.showDone", "C.show", "C.focus(own)"}));
    EXPECT_TRUE(c->gameObject()->activeSelf());
}

TEST_F(Screens, OnlyTheLastEffectForAnActionAnimates) {
    // Added after the 0.4 s fade from the setup, so this effect wins and the show is instant. The
    // second half turns it into a 0.2 s fade, which the older effect could not have finished in
    // time.
    auto& later = AddEffect(*a->gameObject(), EffectUI::ActionType::SHOW, EffectUI::EffectType::INSTANTLY, 0);
    group->ShowScreen(a);
    EXPECT_EQ(Take(), (Journal{"A.showDone", "A.show", "A.focus(own)"}));
    later.effect = EffectUI::EffectType::GROUP_CANVAS_FADE;
    later.time = 0.2f;
    group->HideScreen(a, false);
    group->ShowScreen(a);
    Take();
    Advance(0.2);
    EXPECT_EQ(Take(), (Journal{"A.showDone"})) << "the 0.2 s fade, not the earlier 0.4 s one";
}

TEST_F(Screens, SlideEntersFromOneWidthRightAndLeavesOneWidthLeft) {
    GameObject& go = *a->gameObject();
    std::vector<EffectUI*> effects;
    go.GetComponents(effects);
    for (EffectUI* e : effects) e->effect = EffectUI::EffectType::SLIDE_RIGHT_LEFT;
    auto* rect = engine::ui::RectTransform::Of(go);
    // Stretched over its parent: the slide works from its actual width.
    rect->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size delta is added to the parent's width, so -80 gives an actual
    // width of 1000. The slide has to start at x = 1000, a distance the size delta alone would not
    // give.
    rect->SetSizeDelta({-80, 0});
    group->ShowScreen(a);
    EXPECT_FLOAT_EQ(rect->rect().width, 1000);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 1000);
    Advance(0.2);
    EXPECT_NEAR(rect->anchoredPosition().x, 500, 1e-2);
    Advance(0.2);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0);
    group->HideScreen(a, true);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0);
    Advance(0.4);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -1000);
    EXPECT_FALSE(go.activeSelf());
    EXPECT_FLOAT_EQ(rect->rect().width, 1000);
}

TEST_F(Screens, ShowingAgainDuringTheHideKeepsTheScreenShown) {
    group->ShowScreen(a);
    Advance(0.4);
    group->HideScreen(a, true);
    Advance(0.1);
    Take();
    // The hide is only 0.1 s into its 0.4 s. It has to be dropped, or its end would switch the
    // object off; the long advance and the absent A.hideDone prove that it was.
    group->ShowScreen(a);
    Advance(1.0);
    EXPECT_TRUE(a->IsShow());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(a), 1);
    EXPECT_EQ(Take(), (Journal{"A.show", "A.focus(own)", "A.showDone"}));
}

TEST_F(Screens, EffectMissingItsComponentLogsAndSwitchesAtOnce) {
    // C has no CanvasGroup, so the fade cannot run. The screen must still appear and send its done
    // notice, or anything waiting for it would hang.
    c->gameObject()->AddComponent<EffectUI>().effect = EffectUI::EffectType::GROUP_CANVAS_FADE;
    group->ShowScreen(c);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_EQ(Take(), (Journal{"C.showDone", "C.show", "C.focus(own)"}));
    EXPECT_EQ(log.Count(engine::LogType::Error, "EffectUI on 'C': a canvas fade needs a CanvasGroup; shown without it"),
              1);
}

TEST_F(Screens, DestroyingTheObjectStopsItsTransition) {
    group->ShowScreen(a);
    Advance(0.1);
    rt.Destroy(a->gameObject());
    // The step lets the destruction take effect; no tween may remain that would write to the
    // destroyed object.
    rt.Step(0.1f);
    EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(Screens, PauseFollowsTheShownScreens) {
    EXPECT_FALSE(group->IsPauseGame());
    group->ShowScreen(a);
    EXPECT_TRUE(group->IsPauseGame());
    group->HideScreen(a, false);
    EXPECT_FALSE(group->IsPauseGame());
}
