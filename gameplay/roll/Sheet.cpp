/*
 * Applies blend-shape weights and materials to a sheet's renderer, directly or through tweens, and
 * turns such calls into no-ops when there is no renderer. Tweens target the sheet itself, which
 * lets KillTweens end them all when it is destroyed.
 */
#include "gameplay/roll/Sheet.h"

#include <string>

#include "gameplay/roll/RollAssets.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweens.h"

namespace Zorvo {

void Sheet::Awake() { TryGetMissingReferences(); }

void Sheet::TryGetMissingReferences() {
    // Only empty references are filled, and the renderer comes first because the mesh is taken
    // from it.
    if (!render) render = GetComponent<engine::SkinnedMeshRenderer>();
    if (!mesh && render) mesh = render->sharedMesh();
}

void Sheet::OnDestroy() { KillTweens(); }

const AnimationConfig& Sheet::Animation() { return RollAnimation(); }

engine::MaterialPtr Sheet::PaperMaterial(int colorID) { return RollPaperMaterial(colorID, "Sheet"); }

bool Sheet::HasRender() const {
    if (render) return true;
    // Logged once per sheet, since a running tween could ask on every frame.
    if (!m_reportedMissingRender) {
        m_reportedMissingRender = true;
        engine::Log::Error(std::string(typeName()) + " on '" + (gameObject() ? gameObject()->name() : std::string()) +
                           "' has no SkinnedMeshRenderer; its look is not shown");
    }
    return false;
}

float Sheet::Weight(int shape) const { return HasRender() ? render->GetBlendShapeWeight(shape) : 0.0f; }

void Sheet::SetWeight(int shape, float weight) {
    if (HasRender()) render->SetBlendShapeWeight(shape, weight);
}

void Sheet::SetMaterial(const engine::MaterialPtr& material) {
    // A null material, as returned for an unknown colour, keeps the current one.
    if (material && HasRender()) render->SetSharedMaterial(material);
}

tween::Tween Sheet::TweenWeight(int shape, float from, float to, float duration) {
    if (!HasRender()) return {};
    // The tween is given only an end value and reads its start through the getter, so the start
    // must be in place first.
    SetWeight(shape, from);
    // Made inside frames (a delayed re-form): captures small enough to need no allocation. The tween
    // targets this sheet, so it never outlives it; Weight/SetWeight check the renderer.
    return tween::Tweens::Current()
        .To([this, shape] { return Weight(shape); }, [this, shape](float w) { SetWeight(shape, w); }, to, duration)
        .SetTarget(this);
}

void Sheet::KillTweens() {
    // A sheet may be destroyed when no runtime is left, and then there is no tween manager to ask.
    if (engine::Runtime::TryCurrent()) tween::Tweens::Current().KillByTarget(this);
}

}  // namespace Zorvo
