/*
 * Maps progress t to eased progress with one formula per Ease value. Power curves share the small
 * helpers, while the sine and back curves are written out in the switch.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace tween {
namespace {

constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
float InOutPow(float t, int n) { return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2; }

}  // namespace

float Evaluate(Ease ease, float t) {
    // Clamps progress and makes both ends exact, free of rounding in the formulas.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    using engine::PI;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * PI / 2);
        case Ease::OutSine: return std::sin(t * PI / 2);
        case Ease::InOutSine: return -(std::cos(PI * t) - 1) / 2;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        // Dips below 0 first, to about -0.088 at t = 0.5; OutBack mirrors this and reaches about
        // 1.088, so callers must accept results outside 0..1.
        case Ease::InBack: return t * t * ((BACK + 1) * t - BACK);
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((BACK + 1) * u + BACK);
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                float u = 2 * t;
                return u * u * ((BACK_IN_OUT + 1) * u - BACK_IN_OUT) / 2;
            }
            // u runs from -1 to 0 here, and both halves give 0.5 at the middle.
            float u = 2 * t - 2;
            return (u * u * ((BACK_IN_OUT + 1) * u + BACK_IN_OUT) + 2) / 2;
        }
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

}  // namespace tween
