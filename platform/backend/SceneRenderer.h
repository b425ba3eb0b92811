#pragma once
// One frame of the loaded scenes: the backdrop, the world through the main camera, the UI canvases on
// top, over that what the ad SDK puts on the screen, and over everything the tools drawn with the
// immediate GUI (GuiDrawer.h). Everything is read from the components each frame; the buffers behind
// it are kept, so a steady frame allocates nothing.
#include <memory>

#include "platform/engine/Math.h"

namespace engine {
class Runtime;
}

namespace engine::backend {

class Painter;

// How edges are finished: soft anti-aliased edges where blending is cheap (a GPU); hard edges and no
// blending for opaque shapes in SDL's software renderer, which pays for every blended triangle.
struct RenderStyle {
    bool feathered = false;
    bool shadows = true;
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws into the painter's renderer at `width` × `height` pixels; the runtime's screen size should
    // already say the same. `platformNewFrame` is the window's ImGui input step, if any. With
    // `skipUnchanged`, a picture equal to the last one drawn is not drawn again; true when drawn.
    bool Render(Runtime& rt, Painter& painter, int width, int height, RenderStyle style,
                void (*platformNewFrame)() = nullptr, bool skipUnchanged = false);

    // The colour the backdrop is made from: the main camera's background, or the camera default.
    static Color BackgroundColor();

private:
    struct Passes;
    std::unique_ptr<Passes> m_passes;
};

}  // namespace engine::backend
