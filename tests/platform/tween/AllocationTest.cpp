// Counts every heap allocation of this test binary, to hold the tween step to its no-allocation budget.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/tween/Curve.h"
#include "tests/support/CountingAllocator.h"

TEST_F(TweenTest, SteadyStateFramesAllocateNothing) {
    engine::GameObject& popup = rt.activeScene().CreateRoot("popup");
    const tween::AnimationCurve grow = tween::AnimationCurve::EaseInOut();
    float alpha = 0;
    float weight = 0;
    int callbacks = 0;
    // What a busy game frame does: restart a screen effect by its id, spin, grow, fade, wait.
    auto frame = [&](int i) {
        if (i % 3 == 0) tw.KillById("EffectUI_SHOW_1234567");
        tween::Sequence s = tw.NewSequence();
        s.Append(tw.Scale(popup.transform(), 1.0f, 0.025f).SetEase(grow))
            .Join(tw.To(&alpha, 1.0f, 0.02f).SetEase(tween::Ease::InOutQuad))
            .AppendCallback([&callbacks] { ++callbacks; })
            .SetId("EffectUI_SHOW_1234567")
            .SetUpdate(true)
            .OnComplete([&callbacks] { ++callbacks; });
        tw.LocalRotate(go.transform(), {360, 0, 0}, 0.05f).SetRelative().SetEase(tween::Ease::InOutSine);
        tw.To([&weight] { return weight; }, [&weight](float v) { weight = v; }, 100.0f, 0.04f).SetTarget(&go);
        tw.DelayedCall(
              0.03f, [&callbacks] { ++callbacks; }, true)
            .SetId(7);
        rt.Step(1.0f / 60);
    };
    for (int i = 0; i < 30; ++i) frame(i);  // the pool warms up
    size_t pool = tw.poolSize();
    int callbacksBefore = callbacks;

    ASSERT_TRUE(test_support::AllocationCounter::IsLive());
    test_support::CountedAllocations counted;
    for (int i = 0; i < 120; ++i) frame(i);
    counted.Stop();

    EXPECT_EQ(counted.count(), 0) << counted.Describe();
    EXPECT_EQ(tw.poolSize(), pool);
    EXPECT_GT(callbacks - callbacksBefore, 120);  // the tweens really ran to their ends meanwhile
}
