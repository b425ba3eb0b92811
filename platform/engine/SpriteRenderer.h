#pragma once
// A flat picture named by its sprite, tinted by a colour, centred on its object.
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    ENGINE_CLONEABLE(SpriteRenderer)
    // The sprite's name as the drawing path knows it; empty draws a plain tinted rectangle.
    std::string sprite;
    Color color = Color::white();
    // Drawn size in the object's local units.
    Vec2 size{1, 1};
    bool flipX = false;
    bool flipY = false;

    static constexpr auto CloneFields() {
        return std::tuple{Renderer::CloneFields(),
                          Field{"sprite", &SpriteRenderer::sprite},
                          Field{"color", &SpriteRenderer::color},
                          Field{"size", &SpriteRenderer::size},
                          Field{"flipX", &SpriteRenderer::flipX},
                          Field{"flipY", &SpriteRenderer::flipY}};
    }
};

}  // namespace engine
