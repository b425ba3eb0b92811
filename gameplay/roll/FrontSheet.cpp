#include "gameplay/roll/FrontSheet.h"

#include "gameplay/config/AnimationConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace Zorvo {

void FrontSheet::UpdateLayer(bool isPlayAnim) {
    float weight = 0;
    if (!TryGetLayerWeight(weight)) return;
    if (!isPlayAnim) {
        SetWeight(SHAPE_THICKNESS, weight);
        return;
    }
    // The tail vanishes at the tap and re-forms, at the thickness of that later moment, one roll
    // turn later.
    gameObject()->SetActive(false);
    SetWeight(SHAPE_COLLAPSE, engine::SkinnedMeshRenderer::MAX_BLEND_SHAPE_WEIGHT);
    const float duration = Animation().durationRotateRoll;
    tween::Tweens::Current()
        .DelayedCall(
            duration,
            [this, duration] {
                float later = 0;
                if (TryGetLayerWeight(later)) SetWeight(SHAPE_THICKNESS, later);
                gameObject()->SetActive(true);
                TweenWeight(SHAPE_COLLAPSE, engine::SkinnedMeshRenderer::MAX_BLEND_SHAPE_WEIGHT, 0.0f, duration);
            },
            true)
        .SetTarget(this);
}

}  // namespace Zorvo
