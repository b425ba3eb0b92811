#pragma once
// Drawing without a display: SDL's software renderer into a memory surface, the same path as the
// window. `unwind --screenshot` and the pixel tests use it.
#include <memory>
#include <string>

#include "platform/backend/Image.h"

namespace engine {
class Runtime;
}

namespace engine::backend {

// Keeps its surface, renderer and fonts between renders of one size, so repeated frames are cheap.
class OffscreenRenderer {
public:
    enum class Quality {
        // Drawn at twice the size and averaged down: smooth edges, soft shadows. For screenshots.
        Smooth,
        // Drawn at the size asked without shadows, exactly as a window without a GPU draws.
        Fast,
    };
    explicit OffscreenRenderer(Quality quality = Quality::Smooth);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // One frame of the runtime's loaded scenes at `width` × `height`. The runtime's screen size is that
    // size while drawing and is put back afterwards. False (logged) for a size outside 1..8192 or
    // when SDL refuses the surface.
    bool Render(Runtime& rt, int width, int height, RgbaImage& out);

private:
    struct State;
    std::unique_ptr<State> m_state;
    int m_supersample;
    bool m_shadows;
};

bool RenderToPixels(Runtime& rt, int width, int height, RgbaImage& out);
bool RenderToPng(Runtime& rt, int width, int height, const std::string& path);

}  // namespace engine::backend
