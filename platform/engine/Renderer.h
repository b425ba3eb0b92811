#pragma once
// Base of everything that draws: material slots and the draw order. Materials are shared handles,
// so handing a renderer a material never copies it and clones show the same materials.
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"

namespace engine {

class Renderer : public Component {
public:
    // Slot 0, or null when the renderer has no slots.
    const MaterialPtr& material() const;
    // Sets slot 0, making it when there are no slots; the other slots stay.
    void SetMaterial(MaterialPtr material);
    const MaterialPtr& sharedMaterial() const { return material(); }
    void SetSharedMaterial(MaterialPtr material) { SetMaterial(std::move(material)); }

    // Every slot in order; the slot count is the length of the last list handed in.
    const std::vector<MaterialPtr>& sharedMaterials() const { return m_materials; }
    void SetSharedMaterials(const std::vector<MaterialPtr>& materials) { m_materials = materials; }
    size_t materialCount() const { return m_materials.size(); }

    // Drawn after (over) renderers with a lower order; equal orders keep the scene's listing order.
    // From OVER_UI_ORDER on, drawn over the interface too (a win's confetti over its card).
    int sortingOrder = 0;
    static constexpr int OVER_UI_ORDER = 1000;

    // What the drawing path asks: only active, enabled renderers are drawn.
    bool isVisible() const { return isActiveAndEnabled(); }

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

    static constexpr auto CloneFields() {
        return std::tuple{Field{"sortingOrder", &Renderer::sortingOrder}, Field{"m_materials", &Renderer::m_materials}};
    }

private:
    std::vector<MaterialPtr> m_materials;
};

}  // namespace engine
