#pragma once
// Board animation timings in seconds and the easing of the tray rolls' shrink and grow.
#include "platform/tween/Curve.h"

namespace Zorvo {

struct AnimationConfig {
    // A tapped roll's sheets re-forming, the trail's flight, the delay before a roll hides or recolours.
    float durationRotateRoll = 0.3f;
    // A tray roll shrinking away when its triple clears.
    float durationScaleOneToZero = 0.15f;
    // A tray roll growing in when it receives a colour.
    float durationScaleZeroToOne = 0.4f;
    // The spin of a roll's sheets on shuffle, and how long the shuffle keeps input locked.
    float durationRotateAroundX = 0.4f;
    // A tray roll sliding from one slot to another.
    float durationMoveToPosition = 0.15f;
    tween::AnimationCurve curveScaleOneToZero = tween::AnimationCurve::EaseInOut();
    tween::AnimationCurve curveScaleZeroToOne = tween::AnimationCurve::EaseInOut();
};

}  // namespace Zorvo
