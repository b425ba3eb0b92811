#pragma once
// One ImGui context bound to one SDL renderer: the font atlas, the background texture and the frame
// bracket (background copy, ImGui frame, draw data to the renderer). Internal to the backend; the
// window and the offscreen path each own one.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/FontCache.h"
#include "platform/engine/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct ImGuiContext;
struct ImDrawList;

namespace engine::backend {

class Painter {
public:
    // `renderer` stays owned by the caller and must outlive the painter.
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* renderer() const { return m_renderer; }
    // The surface a software renderer draws into, when the owner knows it (null: none, or a GPU). The
    // backdrop and opaque fills are then written into it directly (SurfaceWrites.h); it must stay valid
    // until it is replaced or the painter goes.
    void SetTargetSurface(SDL_Surface* surface) { m_target = surface; }
    SDL_Surface* targetSurface() const { return m_target; }
    ImGuiContext* context() const { return m_context; }
    FontCache& fonts() { return m_fonts; }
    void MakeCurrent() const;

    // Bakes requested font sizes; call outside a frame (before BeginFrame).
    void PrepareFonts();
    // Starts a frame of `width` × `height` pixels: prepares the backdrop made from `background` and
    // opens the ImGui frame. `platformNewFrame` runs the window's ImGui input step, when there is one.
    void BeginFrame(int width, int height, float deltaTime, Color background, void (*platformNewFrame)() = nullptr);
    // The list the scene is drawn into, under everything ImGui draws itself.
    ImDrawList& sceneList() const;
    // Closes the frame and hands the backdrop and the draw data to the renderer. With `skipUnchanged`,
    // a frame whose picture equals the one last handed over (DrawSignature) is not handed over again.
    // True when it was.
    bool EndFrame(bool skipUnchanged = false);
    // The next EndFrame hands its frame over whatever it shows (the screen lost its pixels).
    void ForgetLastFrame() { m_hasLastSignature = false; }

private:
    void EnsureBackground(int width, int height, Color background);

    SDL_Renderer* m_renderer;
    SDL_Surface* m_target = nullptr;
    ImGuiContext* m_context = nullptr;
    FontCache m_fonts;
    bool m_fontTextureBuilt = false;
    SDL_Texture* m_background = nullptr;
    int m_bgWidth = 0, m_bgHeight = 0;
    Color m_bgColor{-1, -1, -1, -1};
    Color m_frameBackground{0, 0, 0, 1};
    uint64_t m_lastSignature = 0;
    bool m_hasLastSignature = false;
    std::vector<uint8_t> m_bgPixels;
};

}  // namespace engine::backend
