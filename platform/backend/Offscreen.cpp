/*
 * Draws a runtime's scenes into a memory surface with SDL's software renderer and copies the
 * result out as tightly packed RGBA. Render checks the size, has State supply a surface, renderer
 * and painter that fit it, lends the application the requested screen size while the scene draws,
 * then reads the surface back. In Smooth quality the surface is twice as wide and high, and each 2
 * x 2 block is averaged into one pixel. The free functions do the same with a renderer made for a
 * single picture.
 */
#include "platform/backend/Offscreen.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/backend/Painter.h"
#include "platform/backend/SceneRenderer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/gui/GuiLayer.h"

namespace engine::backend {

namespace {
// Checked against the size asked for, before supersampling: a Smooth picture of 8192 a side uses a
// surface of 16384 a side.
constexpr int MAX_SIDE = 8192;
}

struct OffscreenRenderer::State {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Painter> painter;
    SceneRenderer scene;
    // Nothing drawn with this painter yet.
    bool fresh = true;

    ~State() { Release(); }
    // The order matters: the painter's destructor still uses the renderer, and the renderer draws
    // into the surface. The pointers are nulled so that a second call, such as the destructor's
    // after a failed Ensure, does nothing.
    void Release() {
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }
    bool Ensure(int w, int h) {
        // A matching surface implies a renderer and painter too, because a failure below releases
        // everything before returning.
        if (surface && surface->w == w && surface->h == h) return true;
        Release();
        // On a little-endian machine this format lies in memory as the bytes R, G, B, A, the order
        // RgbaImage holds, so the copy out needs no swizzling.
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (!surface || !renderer) {
            Log::Error(std::string("backend: cannot make an offscreen surface of ") + std::to_string(w) + "x" +
                       std::to_string(h) + ": " + SDL_GetError());
            Release();
            return false;
        }
        painter = std::make_unique<Painter>(renderer);
        fresh = true;
        painter->SetTargetSurface(surface);
        return true;
    }
};

OffscreenRenderer::OffscreenRenderer(Quality quality)
    : m_state(std::make_unique<State>()),
      m_supersample(quality == Quality::Smooth ? 2 : 1),
      m_shadows(quality == Quality::Smooth) {}
OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::Render(Runtime& rt, int width, int height, RgbaImage& out) {
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) {
        Log::Error("backend: cannot draw a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                   " (each side must be 1 to " + std::to_string(MAX_SIDE) + ")");
        return false;
    }
    const int k = m_supersample;
    if (!m_state->Ensure(width * k, height * k)) return false;
    Application& app = rt.application();
    // Taken after the last early return, so no failure path leaves the application with the
    // picture's size.
    const int oldW = app.screenWidth, oldH = app.screenHeight;
    app.screenWidth = width;
    app.screenHeight = height;
    // The scene is laid out at the size asked; SDL scales the geometry onto the bigger surface.
    SDL_RenderSetScale(m_state->renderer, static_cast<float>(k), static_cast<float>(k));
    // ImGui lays a window out from its previous frame (scroll bars, scroll positions): the first picture
    // of a new painter with a tool open is drawn twice, so it shows what a running window shows.
    if (m_state->fresh && gui::GuiLayer::PointerCaptured())
        m_state->scene.Render(rt, *m_state->painter, width, height, RenderStyle{false, m_shadows});
    m_state->fresh = false;
    m_state->scene.Render(rt, *m_state->painter, width, height, RenderStyle{false, m_shadows});
    // SDL may hold draw commands in a queue; presenting runs them, so the surface has the finished
    // picture before its pixels are read.
    SDL_RenderPresent(m_state->renderer);
    app.screenWidth = oldW;
    app.screenHeight = oldH;

    SDL_Surface* s = m_state->surface;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const auto* src = static_cast<const uint8_t*>(s->pixels);
    // Rows are stepped by the pitch, since SDL may pad a row beyond width * 4 bytes.
    const auto pitch = static_cast<size_t>(s->pitch);
    if (k == 1) {
        for (int y = 0; y < height; ++y)
            std::memcpy(out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4,
                        src + static_cast<size_t>(y) * pitch, static_cast<size_t>(width) * 4);
    } else {
        // A box filter over each k x k block.
        const unsigned area = static_cast<unsigned>(k * k);
        uint8_t* dst = out.pixels.data();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                unsigned sum[4] = {0, 0, 0, 0};
                for (int dy = 0; dy < k; ++dy) {
                    const uint8_t* row = src + static_cast<size_t>(y * k + dy) * pitch + static_cast<size_t>(x * k) * 4;
                    // The low two bits of dx pick the channel: with k = 2 the eight bytes are two
                    // pixels, and bytes 0 and 4 both add to red.
                    for (int dx = 0; dx < k * 4; ++dx) sum[dx & 3] += row[dx];
                }
                // Adding half the area rounds to nearest: values 10, 10, 11, 11 sum to 42, and (42
                // + 2) / 4 gives 11 where plain division gives 10.
                for (unsigned c : sum) *dst++ = static_cast<uint8_t>((c + area / 2) / area);
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return true;
}

bool RenderToPixels(Runtime& rt, int width, int height, RgbaImage& out) {
    // Smooth by default; the surface, renderer and fonts go when this returns, so for a series of
    // pictures keep one OffscreenRenderer.
    OffscreenRenderer r;
    return r.Render(rt, width, height, out);
}

bool RenderToPng(Runtime& rt, int width, int height, const std::string& path) {
    RgbaImage image;
    if (!RenderToPixels(rt, width, height, image)) return false;
    return SavePng(image, path);
}

}  // namespace engine::backend
