/*
 * Brings a connector's thickness to the weight authored for its current layer count, either at
 * once or by a tween during which the object is shown.
 */
#include "gameplay/roll/ConnectorSheet.h"

#include <string>

#include "gameplay/config/AnimationConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Zorvo {

void ConnectorSheet::UpdateLayer(bool isPlayAnim) {
    float weight = 0;
    if (!TryGetLayerWeight(weight)) {
        // The connector's weight list is its authored look; a count beyond it is an authoring fault.
        engine::Log::Error("ConnectorSheet on '" + gameObject()->name() + "': no blend-shape weight for " +
                           std::to_string(m_CountCurrentLayers) + " layers (listBlendShapeWeights has " +
                           std::to_string(listBlendShapeWeights.size()) + ")");
        return;
    }
    // Ends a move still running, so that two tweens never write the same shape.
    KillTweens();
    // The immediate set leaves the object's active state as it is.
    if (!isPlayAnim) {
        SetWeight(SHAPE_THICKNESS, weight);
        return;
    }
    gameObject()->SetActive(true);
    TweenWeight(SHAPE_THICKNESS, Weight(SHAPE_THICKNESS), weight, Animation().durationRotateRoll).OnComplete([this] {
        gameObject()->SetActive(false);
    });
}

}  // namespace Zorvo
