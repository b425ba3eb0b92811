/*
 * Runs one ImGui context on one SDL renderer and turns each frame into a backdrop plus ImGui's
 * draw data. BeginFrame readies the fonts and backdrop, sets ImGui's display values and opens the
 * frame; callers then draw into sceneList, and EndFrame closes the frame and submits it unless its
 * signature equals the last one. Each BeginFrame needs its EndFrame, since a null texture pushed
 * by the first is popped by the second. ImGui's current context is global, so the code selects its
 * own before using it.
 */
#include "platform/backend/Painter.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>

#include "platform/backend/Background.h"
#include "platform/backend/DrawSignature.h"
#include "platform/backend/SurfaceWrites.h"
#include "platform/engine/Log.h"

namespace engine::backend {

Painter::Painter(SDL_Renderer* renderer) : m_renderer(renderer), m_fonts(UNWIND_UI_FONT) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    m_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDLRenderer_Init(m_renderer);
    // Untextured triangles take the renderer's blend mode; fringes fade through alpha.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // Puts back the context that was current, so making a second painter does not redirect the
    // first. With none before, the new context stays current.
    if (previous) ImGui::SetCurrentContext(previous);
}

Painter::~Painter() {
    if (m_background) SDL_DestroyTexture(m_background);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    // The ImGui renderer backend keeps its data in the current context, so this painter's must be
    // selected before the shutdown, and the shutdown must come before the context is destroyed.
    ImGui::SetCurrentContext(m_context);
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui::DestroyContext(m_context);
    if (previous && previous != m_context) ImGui::SetCurrentContext(previous);
}

void Painter::MakeCurrent() const { ImGui::SetCurrentContext(m_context); }

void Painter::PrepareFonts() {
    MakeCurrent();
    // A texture that failed to be made leaves the flag false, so the next frame tries again even
    // when no new size was requested.
    if (!m_fonts.needsBuild() && m_fontTextureBuilt) return;
    if (m_fontTextureBuilt) ImGui_ImplSDLRenderer_DestroyFontsTexture();
    m_fonts.Build(*ImGui::GetIO().Fonts);
    m_fontTextureBuilt = ImGui_ImplSDLRenderer_CreateFontsTexture();
    if (!m_fontTextureBuilt) Log::Error(std::string("backend: cannot make the font texture: ") + SDL_GetError());
}

// Does nothing while size and colour hold. A new colour repaints the existing texture; a new size
// needs a new one. The initial colour of -1 matches no ordinary colour, and a failed creation
// leaves the texture null, which EndFrame handles with a plain clear.
void Painter::EnsureBackground(int width, int height, Color background) {
    if (m_background && width == m_bgWidth && height == m_bgHeight && background == m_bgColor) return;
    if (m_background && (width != m_bgWidth || height != m_bgHeight)) {
        SDL_DestroyTexture(m_background);
        m_background = nullptr;
    }
    if (!m_background) {
        m_background = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!m_background) {
            Log::Error(std::string("backend: cannot make the background texture: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(m_background, SDL_BLENDMODE_NONE);
    }
    // The pixels are kept after the upload because EndFrame may copy them straight into the target
    // surface.
    PaintBackground(background, width, height, m_bgPixels);
    SDL_UpdateTexture(m_background, nullptr, m_bgPixels.data(), width * 4);
    m_bgWidth = width;
    m_bgHeight = height;
    m_bgColor = background;
}

void Painter::BeginFrame(int width, int height, float deltaTime, Color background, void (*platformNewFrame)()) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Also makes this painter's context current, which the ImGui calls below rely on.
    PrepareFonts();
    EnsureBackground(width, height, background);
    m_frameBackground = background;
    ImGui_ImplSDLRenderer_NewFrame();
    if (platformNewFrame) platformNewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // The scene is laid out in renderer pixels, whatever the window's point size.
    if (io.DisplaySize.x > 0 && io.DisplaySize.y > 0 &&
        (io.DisplaySize.x != static_cast<float>(width) || io.DisplaySize.y != static_cast<float>(height)) &&
        io.MousePos.x > -1e30f) {
        // Moves the pointer from window points to renderer pixels: in a window 800 points wide
        // drawn at 1600 pixels, x = 400 becomes 800. ImGui marks an absent mouse with a huge
        // negative position, which the test above leaves unscaled.
        io.MousePos.x *= static_cast<float>(width) / io.DisplaySize.x;
        io.MousePos.y *= static_cast<float>(height) / io.DisplaySize.y;
    }
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui asserts on a step that is not positive, so a zero or negative one becomes a sixtieth
    // of a second.
    io.DeltaTime = deltaTime > 0 ? deltaTime : 1.0f / 60.0f;
    ImGui::NewFrame();
    ImDrawList& dl = sceneList();
    // Thin lines through the font texture would need it bound; scene shapes draw untextured.
    dl.Flags &= ~ImDrawListFlags_AntiAliasedLinesUseTex;
    dl.PushTextureID(nullptr);
}

ImDrawList& Painter::sceneList() const { return *ImGui::GetBackgroundDrawList(); }

bool Painter::EndFrame(bool skipUnchanged) {
    sceneList().PopTextureID();
    ImGui::Render();
    ImDrawData& data = *ImGui::GetDrawData();
    const uint64_t signature = DrawSignature(data, static_cast<int>(ImGui::GetIO().DisplaySize.x),
                                             static_cast<int>(ImGui::GetIO().DisplaySize.y), m_frameBackground);
    // Returns before the renderer is touched, so a skipped frame leaves nothing queued. The ImGui
    // frame itself is already closed, and the next BeginFrame may follow as usual.
    if (skipUnchanged && m_hasLastSignature && signature == m_lastSignature) return false;
    m_lastSignature = signature;
    m_hasLastSignature = true;
    // The backdrop goes first, so the renderer's queue only ever holds a frame that is shown.
    if (m_background) {
        // The direct write is tried first; if it is not possible or fails, the texture holding the
        // same pixels is drawn over the whole target.
        if (!CanWriteInto(m_renderer, m_target) ||
            !CopyRgbaInto(m_renderer, *m_target, m_bgPixels.data(), m_bgWidth, m_bgHeight))
            SDL_RenderCopy(m_renderer, m_background, nullptr, nullptr);
    } else {
        const Color& bg = m_frameBackground;
        SDL_SetRenderDrawColor(m_renderer, static_cast<Uint8>(std::clamp(bg.r, 0.0f, 1.0f) * 255),
                               static_cast<Uint8>(std::clamp(bg.g, 0.0f, 1.0f) * 255),
                               static_cast<Uint8>(std::clamp(bg.b, 0.0f, 1.0f) * 255), 255);
        SDL_RenderClear(m_renderer);
    }
    ImGui_ImplSDLRenderer_RenderDrawData(&data);
    return true;
}

}  // namespace engine::backend
