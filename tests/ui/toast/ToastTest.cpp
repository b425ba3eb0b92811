/*
 * Follows a toast through simulated time: it fades in and rises during the first 0.5 s, keeps
 * growing, and hides at 1.2 s. The fixture builds a group with one toast, and the tests advance
 * the clock in small steps and read alpha, height and scale in between. Whether the toast is
 * showing decides what a request does: while it is up only the text changes, and once it is hidden
 * a new run begins.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/Text.h"
#include "tests/ui/UiFixture.h"
#include "ui/toast/ToastGroup.h"
#include "ui/toast/ToastNotify.h"

using namespace Zorvo;
using engine::GameObject;

namespace {

class Toasts : public uitest::UiTest {
protected:
    // Toasts/{Notify/{Label}}; the label starts inactive, as a scene may leave it.
    void SetUp() override {
        UiTest::SetUp();
        GameObject& canvas = MakeCanvas("Toasts");
        group = &canvas.AddComponent<ToastGroup>();
        GameObject& go = MakeRect(canvas, "Notify", 600, 120);
        go.AddComponent<engine::ui::CanvasGroup>();
        toast = &go.AddComponent<ToastNotify>();
        GameObject& label = MakeRect(go, "Label", 600, 120);
        label.SetActive(false);
        label.AddComponent<engine::ui::Text>();
        // The offset of -300 makes it visible that a request moves the toast to local zero; at
        // zero from the start, the check would prove nothing.
        go.transform().SetLocalPosition({0, -300, 0});
        // Comes last, when the toast and its label are in place for the group to find.
        group->LocateGroup();
    }
    float Alpha() { return toast->CanvasGr()->alpha(); }
    float Y() { return toast->transform()->position().y; }
    float ScaleX() { return toast->transform()->localScale().x; }

    ToastGroup* group = nullptr;
    ToastNotify* toast = nullptr;
};

}  // namespace

TEST_F(Toasts, GroupRegistersAndStartsWithEveryToastHidden) {
    EXPECT_EQ(Pool::Get<ToastGroup>(), group);
    EXPECT_EQ(group->Notify(), toast);
    ASSERT_EQ(group->ListToast().size(), 1u);
    EXPECT_FALSE(toast->IsShowing());
    EXPECT_FALSE(toast->gameObject()->activeSelf());
}

TEST_F(Toasts, AdsNotReadyFadesInRisesGrowsAndHidesAfterOnePointTwoSeconds) {
    group->Notify()->ShowAdsNotReady();
    EXPECT_EQ(toast->TxtContent()->text, "The ads is not ready");
    EXPECT_TRUE(toast->IsShowing());
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_EQ(toast->transform()->localPosition(), engine::Vec3::zero());
    // Read after the request, because showing has just moved the toast and the rise starts from
    // there.
    const float startY = Y();

    Advance(0.25, 0.05f);
    // At 0.25 s half of the 0.5 s has passed. Alpha follows the InOutQuad curve while the height
    // moves evenly, so a start at 0 would give 0.5 here.
    EXPECT_NEAR(Alpha(), tween::Evaluate(tween::Ease::InOutQuad, 0.5f), 1e-4);
    EXPECT_NEAR(Y(), startY + (1.0f - startY) * 0.5f, 1e-3);
    Advance(0.25, 0.05f);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(Y(), 1.0f);
    EXPECT_LT(ScaleX(), 1.1f);
    Advance(0.65, 0.05f);
    EXPECT_TRUE(toast->IsShowing()) << "still up at 1.15 s";
    // The steps add up to 0.25 + 0.25 + 0.65 + 0.05 = 1.2 s, which pins the end to this last step.
    Advance(0.05, 0.05f);
    EXPECT_FALSE(toast->IsShowing());
    EXPECT_FALSE(toast->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ScaleX(), 1.1f);
}

TEST_F(Toasts, ASecondRequestWhileShowingOnlyChangesTheTextAndIsNotQueued) {
    toast->ShowAdsNotReady();
    Advance(0.6, 0.05f);
    toast->SetContent("Second").Show();
    EXPECT_EQ(toast->TxtContent()->text, "Second");
    Advance(0.6, 0.05f);
    EXPECT_FALSE(toast->IsShowing()) << "ends 1.2 s after the first request";
    Advance(2.0, 0.1f);
    EXPECT_FALSE(toast->IsShowing()) << "nothing was kept back for later";
}

TEST_F(Toasts, ShownAgainItStartsFromTheLastScaleAndAnEarlierRunCannotCutItShort) {
    toast->ShowAdsNotReady();
    Advance(0.4, 0.05f);
    toast->Hide();
    const float scaleAtHide = ScaleX();
    toast->ShowAdsNotReady();
    EXPECT_FLOAT_EQ(ScaleX(), scaleAtHide) << "the scale is not reset";
    // The first run was hidden at 0.4 s, so its end would fall 0.8 s into the second run. Looking
    // at 1.0 s catches a leftover timer, and 0.2 s more completes the second run's own 1.2 s.
    Advance(1.0, 0.05f);
    EXPECT_TRUE(toast->IsShowing()) << "the first run would have ended at 1.2 s";
    Advance(0.2, 0.05f);
    EXPECT_FALSE(toast->IsShowing());
}

TEST_F(Toasts, ToastWithoutTextOrGroupLogsAndStillShows) {
    GameObject& bare = MakeRect(*group->gameObject(), "Bare", 100, 100);
    // This toast has neither a label nor a CanvasGroup. Each missing part must cost exactly one
    // error, and the 1.2 s still run to their end.
    auto& plain = bare.AddComponent<ToastNotify>();
    plain.SetContent("x").Show();
    EXPECT_TRUE(plain.IsShowing());
    EXPECT_EQ(log.Count(engine::LogType::Error, "ToastNotify 'Bare' has no Text for \"x\""), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "ToastNotify 'Bare' has no CanvasGroup; shown without fading in"), 1);
    Advance(1.2, 0.05f);
    EXPECT_FALSE(plain.IsShowing());
}
