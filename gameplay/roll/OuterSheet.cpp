#include "gameplay/roll/OuterSheet.h"

#include "gameplay/config/AnimationConfig.h"

namespace Zorvo {

void OuterSheet::UpdateLayer(bool isPlayAnim) {
    float weight = 0;
    if (!TryGetLayerWeight(weight)) return;
    // A set without animation wins over a thickness move still running.
    KillTweens();
    if (!isPlayAnim)
        SetWeight(SHAPE_THICKNESS, weight);
    else
        TweenWeight(SHAPE_THICKNESS, Weight(SHAPE_THICKNESS), weight, Animation().durationRotateRoll);
}

}  // namespace Zorvo
