/*
 * Checks each listed easing curve at both ends and at a point between them against a table of
 * expected values, and pins which curve is the default.
 */
#include <gtest/gtest.h>

#include "platform/tween/Curve.h"
#include "platform/tween/Ease.h"

using tween::Ease;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    // May lie outside 0 to 1: InBack at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975.
    float expected;
};

// Reference values worked out by hand from the closed forms (Back with overshoot 1.70158).
const EaseCase EASE_CASES[] = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InOutBack, 0.5f, 0.5f},
};

}  // namespace

TEST(Ease, EndpointsAreExactAndMidpointsMatchTheirCurves) {
    for (const EaseCase& c : EASE_CASES) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends must be exactly 0 and 1, with no tolerance; only the inner point allows for
        // float rounding.
        EXPECT_EQ(tween::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(tween::Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(tween::Evaluate(c.ease, c.t), c.expected, 1e-5f) << "at t=" << c.t;
    }
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(Ease::Default, Ease::OutQuad); }
