/*
 * Reads and replaces material slot 0, with a static null handle so the getter can return a
 * reference without slots.
 */
#include "platform/engine/Renderer.h"

namespace engine {

const MaterialPtr& Renderer::material() const {
    static const MaterialPtr NONE;
    return m_materials.empty() ? NONE : m_materials.front();
}

void Renderer::SetMaterial(MaterialPtr material) {
    if (m_materials.empty())
        m_materials.push_back(std::move(material));
    else
        m_materials.front() = std::move(material);
}

}  // namespace engine
