#pragma once
// Draws the immediate-GUI clients of the current runtime (platform/engine/gui/GuiLayer.h) with Dear
// ImGui over the scene and the UI canvases: each client in a window of its own the size of the screen,
// in the order the clients came. A client that does not capture the pointer gets a window that takes no
// input, so presses go through it to the game. Internal to the backend.
#include <memory>

namespace engine::backend {

class FontCache;

class GuiDrawer {
public:
    GuiDrawer();
    ~GuiDrawer();
    GuiDrawer(const GuiDrawer&) = delete;
    GuiDrawer& operator=(const GuiDrawer&) = delete;

    // Asks the font cache for the sizes the clients asked for; call before the frame.
    static void RequestFonts(FontCache& fonts);
    // Inside an open ImGui frame of `width` x `height` pixels.
    void Draw(const FontCache& fonts, float width, float height);

private:
    class Gui;
    std::unique_ptr<Gui> m_gui;
};

}  // namespace engine::backend
