#pragma once
// Draws what the ad SDK puts on the screen (sdk::ads::AdScreen), over the UI: the banner in its strip
// at the top or bottom, a full-screen ad with its countdown and close button, and the mediation
// debugger's page. The layout of the close button and the banner comes from the AdScreen, which also
// takes the presses for them, so what is drawn is where a press lands. Internal to the backend.
#include "platform/backend/DrawContext.h"

namespace engine {
class Runtime;
}

namespace sdk::ads {
class AdScreen;
}

namespace engine::backend {

class AdOverlayDrawer {
public:
    // Asks for the sizes this frame's texts use on a screen of `width` × `height` pixels.
    void RequestFonts(const Runtime& rt, float width, float height, FontCache& fonts) const;
    void Draw(DrawContext& ctx, const Runtime& rt);

private:
    void DrawBanner(DrawContext& ctx, const sdk::ads::AdScreen& ads);
    void DrawFullScreen(DrawContext& ctx, const sdk::ads::AdScreen& ads);
    void DrawDebugger(DrawContext& ctx, const sdk::ads::AdScreen& ads);
};

}  // namespace engine::backend
