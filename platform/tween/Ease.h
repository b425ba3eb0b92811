#pragma once
// Named easing functions: progress 0..1 in, eased progress out (Back overshoots outside 0..1).
namespace tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack,
    // What a tween eases with when it names none.
    Default = OutQuad,
};

// Exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween lands on its end value.
float Evaluate(Ease ease, float t);

}  // namespace tween
