#pragma once
// Renderers that show a mesh: a plain one, and a skinned one whose blend-shape weights deform it.
#include <vector>

#include "platform/engine/Mesh.h"
#include "platform/engine/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    ENGINE_CLONEABLE(MeshRenderer)
    const MeshPtr& sharedMesh() const { return m_mesh; }
    void SetSharedMesh(MeshPtr mesh) { m_mesh = std::move(mesh); }

    static constexpr auto CloneFields() {
        return std::tuple{Renderer::CloneFields(), Field{"m_mesh", &MeshRenderer::m_mesh}};
    }

private:
    MeshPtr m_mesh;
};

// Blend-shape weights run from 0 (not applied) to 100 (fully applied). There is one weight per blend
// shape of the shared mesh; asking for any other index is an authoring fault that is logged.
class SkinnedMeshRenderer : public Renderer {
public:
    ENGINE_CLONEABLE(SkinnedMeshRenderer)
    static constexpr float MAX_BLEND_SHAPE_WEIGHT = 100.0f;

    const MeshPtr& sharedMesh() const { return m_mesh; }
    // A different mesh starts with every weight at 0; handing in the same one keeps them.
    void SetSharedMesh(MeshPtr mesh);
    int blendShapeCount() const { return static_cast<int>(m_weights.size()); }

    // 0 and a log line for an index outside the mesh's blend shapes.
    float GetBlendShapeWeight(int index) const;
    // Clamped to 0..100. An index outside the mesh's blend shapes, or a weight that is not a number,
    // is logged and changes nothing.
    void SetBlendShapeWeight(int index, float weight);
    // Every weight in blend-shape order, for drawing.
    const std::vector<float>& blendShapeWeights() const { return m_weights; }

    static constexpr auto CloneFields() {
        return std::tuple{Renderer::CloneFields(), Field{"m_mesh", &SkinnedMeshRenderer::m_mesh},
                          Field{"m_weights", &SkinnedMeshRenderer::m_weights}};
    }

private:
    bool CheckIndex(int index, const char* operation) const;

    MeshPtr m_mesh;
    std::vector<float> m_weights;
};

}  // namespace engine
