/*
 * Keeps a skinned renderer's weight list in step with its mesh. SetSharedMesh sizes the list, and
 * the index check relies on that size alone, so reads and writes stay in range even with no mesh,
 * when the list is empty and each index is refused.
 */
#include "platform/engine/MeshRenderer.h"

#include <cmath>
#include <string>

#include "platform/engine/Log.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(MeshPtr mesh) {
    // Compares pointers, not contents: an equal mesh in another object still resets the weights.
    if (mesh == m_mesh) return;
    int count = mesh ? mesh->blendShapeCount : 0;
    if (count < 0) {
        Log::Error("SkinnedMeshRenderer on '" + name() + "': mesh '" + mesh->name +
                   "' has a negative blend-shape count (" + std::to_string(count) + "); using none");
        count = 0;
    }
    // The count and the error text are taken before this move, which leaves the parameter empty.
    m_mesh = std::move(mesh);
    m_weights.assign(static_cast<size_t>(count), 0.0f);
}

bool SkinnedMeshRenderer::CheckIndex(int index, const char* operation) const {
    if (index >= 0 && index < blendShapeCount()) return true;
    Log::Error(std::string("SkinnedMeshRenderer.") + operation + " on '" + name() + "': blend shape " +
               std::to_string(index) + " is out of range; mesh '" + (m_mesh ? m_mesh->name : "none") + "' has " +
               std::to_string(blendShapeCount()));
    return false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return CheckIndex(index, "GetBlendShapeWeight") ? m_weights[static_cast<size_t>(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!CheckIndex(index, "SetBlendShapeWeight")) return;
    // Clamp would let a NaN through, because it fails both of its comparisons.
    if (std::isnan(weight)) {
        Log::Error("SkinnedMeshRenderer.SetBlendShapeWeight on '" + name() + "': weight for blend shape " +
                   std::to_string(index) + " is not a number; kept " +
                   std::to_string(m_weights[static_cast<size_t>(index)]));
        return;
    }
    m_weights[static_cast<size_t>(index)] = Mathf::Clamp(weight, 0.0f, MAX_BLEND_SHAPE_WEIGHT);
}

}  // namespace engine
