#pragma once
// Base of the paper sheets of a roll: a skinned mesh whose blend-shape weights show how much paper is
// left, and whose material shows the paper's colour. Durations come from the registered GameConfig.
#include "core/base/BaseBehaviour.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace Zorvo {

struct AnimationConfig;

class Sheet : public BaseBehaviour {
public:
    engine::Ref<engine::SkinnedMeshRenderer> render;
    engine::MeshPtr mesh;

    // Creation hook: fills in what the designer left unset.
    void Awake() override;
    // `render` from this object when missing; `mesh` from the renderer when missing.
    virtual void TryGetMissingReferences();

    void OnDestroy() override;

    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"render", &Sheet::render}, engine::Field{"mesh", &Sheet::mesh}};
    }

protected:
    Sheet() = default;

    static const AnimationConfig& Animation();
    // The paper material of `colorID`, or null (logged) for an ID the colour table does not cover.
    static engine::MaterialPtr PaperMaterial(int colorID);

    // Blend-shape access that tolerates a missing renderer (an authoring fault, logged once).
    float Weight(int shape) const;
    void SetWeight(int shape, float weight);
    void SetMaterial(const engine::MaterialPtr& material);
    // Tweens blend shape `shape` from `from` to `to` over `duration` on this sheet's clock; the tween
    // ends with the sheet. An empty handle when the sheet has no renderer.
    tween::Tween TweenWeight(int shape, float from, float to, float duration);
    // Stops every tween and delayed call this sheet started.
    void KillTweens();
    // Target used to tie tweens to this sheet's life.
    engine::Object* tweenTarget() { return this; }

private:
    bool HasRender() const;
    mutable bool m_reportedMissingRender = false;
};

}  // namespace Zorvo
