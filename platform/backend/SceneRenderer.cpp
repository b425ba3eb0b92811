/*
 * Draws a frame by running a fixed series of drawers over one shared DrawContext, between the
 * painter's BeginFrame and EndFrame. Fonts are requested first; the context is then opened on the
 * painter's lists and closed before the immediate GUI is drawn. The drawers live as long as the
 * renderer, so what they hold carries over between frames.
 */
#include "platform/backend/SceneRenderer.h"

#include "platform/backend/AdOverlayDrawer.h"
#include "platform/backend/DrawContext.h"
#include "platform/backend/GuiDrawer.h"
#include "platform/backend/Painter.h"
#include "platform/backend/UiDrawer.h"
#include "platform/backend/WorldDrawer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Runtime.h"

namespace engine::backend {

struct SceneRenderer::Passes {
    DrawContext ctx;
    WorldDrawer world;
    UiDrawer ui;
    AdOverlayDrawer ads;
    GuiDrawer gui;
};

SceneRenderer::SceneRenderer() : m_passes(std::make_unique<Passes>()) {}
SceneRenderer::~SceneRenderer() = default;

Color SceneRenderer::BackgroundColor() {
    if (const Camera* cam = Camera::main()) return cam->backgroundColor;
    static const Color s_default = Camera{}.backgroundColor;
    return s_default;
}

bool SceneRenderer::Render(Runtime& rt, Painter& painter, int width, int height, RenderStyle style,
                           void (*platformNewFrame)(), bool skipUnchanged) {
    painter.MakeCurrent();
    Passes& p = *m_passes;
    // All three font requests come before BeginFrame, so the frame's needs are known before it
    // opens.
    p.ui.RequestFonts(painter.fonts());
    p.ads.RequestFonts(rt, static_cast<float>(width), static_cast<float>(height), painter.fonts());
    GuiDrawer::RequestFonts(painter.fonts());
    painter.BeginFrame(width, height, rt.time().unscaledDeltaTime, BackgroundColor(), platformNewFrame);
    p.ctx.Begin(painter.sceneList(), painter.renderer(), painter.targetSurface(), painter.fonts(),
                static_cast<float>(width), static_cast<float>(height));
    p.ctx.feathered = style.feathered;
    p.ctx.shadows = style.shadows;
    const Camera* cam = Camera::main();
    if (cam) p.world.Draw(p.ctx, rt, *cam);
    p.ui.Draw(p.ctx);
    // This second world pass lands on top of the canvases. Without a main camera both world passes
    // are skipped, while UI and ads still draw.
    if (cam) p.world.DrawOverUi(p.ctx, *cam);
    p.ads.Draw(p.ctx, rt);
    p.ctx.End();
    p.gui.Draw(painter.fonts(), static_cast<float>(width), static_cast<float>(height));
    return painter.EndFrame(skipUnchanged);
}

}  // namespace engine::backend
