#pragma once
// Draws the renderers of the loaded scenes through one camera, back to front: sorting order first,
// listing order among equals. Meshes are drawn as the shapes their kind names (a roll's side sheet as
// coloured bands that shrink away with their blend-shape weights, with each layer's colour mark),
// sprites as their pictures, particles as small discs; each object whose meshes are round casts one
// soft shadow. Internal to the backend.
#include <vector>

#include "platform/backend/DrawContext.h"

namespace engine {
class Camera;
class GameObject;
class Renderer;
class Runtime;
}  // namespace engine

namespace engine::backend {

class WorldDrawer {
public:
    // Everything below Renderer::OVER_UI_ORDER.
    void Draw(DrawContext& ctx, Runtime& rt, const Camera& camera);
    // The rest of this frame's renderers, after the interface; nothing unless Draw ran this frame.
    void DrawOverUi(DrawContext& ctx, const Camera& camera);

private:
    enum class Kind { Mesh, Skinned, Sprite, Particles };
    struct Item {
        Renderer* renderer;
        Kind kind;
        int order;
        int sequence;
    };
    // The mapping of a renderer's local x, y onto the screen (ImGui space).
    struct Basis {
        ImVec2 origin, ex, ey;
        ImVec2 At(float x, float y) const { return {origin.x + ex.x * x + ey.x * y, origin.y + ex.y * x + ey.y * y}; }
        ImVec2 Axis(ImVec2 v, float s) const { return {v.x * s, v.y * s}; }
    };
    struct Shadow {
        const GameObject* group;
        ImVec2 centre, ax, ay;
        float reach;  // screen size, to keep the biggest round part of the group
        int order;
    };

    void Collect(Runtime& rt);
    Basis BasisOf(const Renderer& r, const Camera& camera) const;
    void NoteShadow(const Item& item, const Camera& camera);
    void DrawShadowsUpTo(DrawContext& ctx, int order, size_t& next);
    void DrawItem(DrawContext& ctx, const Item& item, const Camera& camera);
    void DrawRing(DrawContext& ctx, const Renderer& r, const Basis& b, ImVec2 half, float innerRatio,
                  const std::vector<float>* weights, int shapes);
    void DrawParticles(DrawContext& ctx, const Renderer& r, const Camera& camera);

    std::vector<Item> m_items;
    size_t m_overUi = 0;  // the first item Draw left for DrawOverUi
    std::vector<Shadow> m_shadows;
    struct Band {
        float from, to;  // fractions of the outer size
        Color color;
        const std::string* mark;
    };
    std::vector<Band> m_bands;
    float m_height = 0;
};

}  // namespace engine::backend
