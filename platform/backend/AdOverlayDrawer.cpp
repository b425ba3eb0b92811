/*
 * Paints the ad SDK's current state as plain shapes and text, reading the AdScreen afresh on each
 * call and keeping no state of its own. RequestFonts tests the same three conditions as Draw, so
 * it belongs before it in a frame, while the sizes can still be prepared. Draw then layers banner,
 * full-screen ad and debugger in that order, each covering the one before. Shapes are built in
 * ctx.pts, a shared scratch buffer, so an outline has to be filled before the next one is made.
 */
#include "platform/backend/AdOverlayDrawer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "platform/engine/Runtime.h"
#include "platform/sdk/ads/AdScreen.h"

namespace engine::backend {

namespace {

using sdk::ads::AdFormat;
using sdk::ads::ScreenRect;

const Color BACKDROP{0.07f, 0.08f, 0.11f, 1};
const Color INK{1, 1, 1, 1};
const Color DIM_INK{0.72f, 0.75f, 0.82f, 1};
const Color DARK_INK{0.12f, 0.13f, 0.17f, 1};
const Color BADGE{0.98f, 0.78f, 0.2f, 1};
const Color BUTTON{0.22f, 0.24f, 0.3f, 1};

// Text sizes follow the screen's shorter side.
float TitlePixels(float w, float h) { return std::clamp(std::min(w, h) * 0.075f, 14.0f, 96.0f); }
// On a 1080 by 1920 screen the shorter side gives 43.2 pixels here and 81 for titles. The clamps
// keep text legible in tiny windows and bounded on very large ones.
float BodyPixels(float w, float h) { return std::clamp(std::min(w, h) * 0.04f, 10.0f, 48.0f); }
// A strip 100 pixels high gets 36-pixel text; one of 150 would give 54 and is held at 40.
float BannerPixels(float bannerHeight) { return std::clamp(bannerHeight * 0.36f, 8.0f, 40.0f); }
constexpr float DEBUGGER_PIXELS = 14;

// The two vectors are the rectangle's full edges, starting from its upper-left corner.
void Rect(DrawContext& ctx, ImVec2 topLeft, float w, float h, Color c, float radius = 0) {
    RoundedRectPoints(topLeft, {w, 0}, {0, h}, radius, ctx.pts);
    ctx.Fill(ctx.pts, ToImColor(c));
}

// `text` with its left edge at x (or centred on it), its middle at y; returns its width.
float Label(DrawContext& ctx, const char* text, float pixels, ImVec2 at, Color c, bool centred = false) {
    // Missing text, font cache or font draws nothing and counts as zero width, so callers pass
    // names without checking them.
    if (!text || !*text || !ctx.fonts) return 0;
    ImFont* font = ctx.fonts->Pick(pixels);
    if (!font) return 0;
    const char* end = text + std::char_traits<char>::length(text);
    // An unlimited width and a wrap of 0 measure the text as a single unwrapped line.
    const ImVec2 size = font->CalcTextSizeA(pixels, FLT_MAX, 0, text, end);
    const float x = centred ? at.x - size.x * 0.5f : at.x;
    ctx.Text(font, pixels, {x, at.y - size.y * 0.5f}, ToImColor(c), text, end);
    return size.x;
}

// An engine-space rectangle's upper-left corner in ImGui space.
ImVec2 TopLeft(const DrawContext& ctx, const ScreenRect& r) { return ctx.FromScreen({r.x, r.y + r.height}); }

}  // namespace

void AdOverlayDrawer::RequestFonts(const Runtime& rt, float w, float h, FontCache& fonts) const {
    const sdk::ads::AdScreen* ads = sdk::ads::AdScreen::Find(rt);
    if (!ads) return;
    if (ads->banner.visible) fonts.Request(BannerPixels(ads->banner.HeightPixels(w)));
    if (ads->fullScreen.isShowing()) {
        fonts.Request(TitlePixels(w, h));
        fonts.Request(BodyPixels(w, h));
    }
    if (!ads->debuggerLines.empty()) fonts.Request(DEBUGGER_PIXELS);
}

void AdOverlayDrawer::Draw(DrawContext& ctx, const Runtime& rt) {
    const sdk::ads::AdScreen* ads = sdk::ads::AdScreen::Find(rt);
    if (!ads) return;
    if (ads->banner.visible) DrawBanner(ctx, *ads);
    if (ads->fullScreen.isShowing()) DrawFullScreen(ctx, *ads);
    if (!ads->debuggerLines.empty()) DrawDebugger(ctx, *ads);
}

// The strip in the banner's background colour; once an ad fills it, the ad's mark, name and badge.
void AdOverlayDrawer::DrawBanner(DrawContext& ctx, const sdk::ads::AdScreen& ads) {
    const ScreenRect r = ads.BannerRect(ctx.width, ctx.height);
    // A banner can be marked visible and still have no height, in which case there is no strip to
    // paint.
    if (r.height <= 0) return;
    const ImVec2 tl = TopLeft(ctx, r);
    Rect(ctx, tl, r.width, r.height, ads.banner.background);
    if (!ads.banner.loaded) return;
    // For a strip 100 high the padding is 12 and the square mark 76, so the name starts 100 pixels
    // from the left, one padding after the mark.
    const float pad = r.height * 0.12f;
    const float mark = r.height - 2 * pad;
    Rect(ctx, {tl.x + pad, tl.y + pad}, mark, mark, ads.banner.accent, mark * 0.2f);
    const float px = BannerPixels(r.height);
    const float mid = tl.y + r.height * 0.5f;
    Label(ctx, ads.banner.creative.c_str(), px, {tl.x + 2 * pad + mark, mid}, DARK_INK);
    // The "Ad" badge at the right end, as ad networks mark their banners.
    const float badgeW = px * 1.6f, badgeH = px * 1.1f;
    const ImVec2 badge{tl.x + r.width - pad - badgeW, mid - badgeH * 0.5f};
    Rect(ctx, badge, badgeW, badgeH, BADGE, badgeH * 0.25f);
    Label(ctx, "Ad", px * 0.8f, {badge.x + badgeW * 0.5f, mid}, DARK_INK, true);
}

// The whole screen: backdrop, the advertised product on a card, the countdown and the close button.
void AdOverlayDrawer::DrawFullScreen(DrawContext& ctx, const sdk::ads::AdScreen& ads) {
    const sdk::ads::AdPresentation& p = ads.fullScreen;
    const sdk::ads::AdPresentation::Ad& ad = p.ad();
    const float w = ctx.width, h = ctx.height;
    const float title = TitlePixels(w, h), body = BodyPixels(w, h);
    Rect(ctx, {0, 0}, w, h, BACKDROP);

    // The card spans from 24% to 74% of the height, which leaves room for the top line above it
    // and the countdown below.
    const float cardW = w * 0.82f, cardH = h * 0.5f;
    const ImVec2 card{(w - cardW) * 0.5f, h * 0.24f};
    Rect(ctx, card, cardW, cardH, ad.accent, cardW * 0.06f);
    Label(ctx, ad.creative.c_str(), title, {w * 0.5f, card.y + cardH * 0.38f}, INK, true);
    const bool rewarded = ad.format == AdFormat::Rewarded;
    Label(ctx, rewarded ? "Watch to the end for your reward" : "Tap to play for free", body,
          {w * 0.5f, card.y + cardH * 0.55f}, INK, true);
    const float ctaW = cardW * 0.5f, ctaH = body * 2.2f;
    const ImVec2 cta{w * 0.5f - ctaW * 0.5f, card.y + cardH * 0.72f};
    Rect(ctx, cta, ctaW, ctaH, INK, ctaH * 0.5f);
    Label(ctx, "INSTALL", body, {w * 0.5f, cta.y + ctaH * 0.5f}, ad.accent, true);

    // The top line: what this is, and whose.
    const float top = h * 0.05f;
    Label(ctx, rewarded ? "Rewarded ad" : "Ad", body, {w * 0.06f, top}, BADGE);
    Label(ctx, ad.networkName.c_str(), body * 0.8f, {w * 0.06f, top + body * 1.3f}, DIM_INK);

    char line[48];
    // Rounded up, so 4.2 seconds reads as 5 and zero appears only once no time remains. The
    // finished texts have no placeholder, and snprintf ignores the surplus argument.
    const int remaining = static_cast<int>(std::ceil(p.remainingSeconds()));
    if (rewarded)
        std::snprintf(line, sizeof line, remaining > 0 ? "Reward in %d s" : "Reward earned", remaining);
    else
        std::snprintf(line, sizeof line, remaining > 0 ? "Close in %d s" : "You can close the ad", remaining);
    Label(ctx, line, body, {w * 0.5f, card.y + cardH + body * 2.0f}, DIM_INK, true);

    // The close button, where the AdScreen takes its press; a countdown in its place until allowed.
    const ScreenRect close = sdk::ads::AdPresentation::CloseButtonRect(w, h);
    const ImVec2 c = TopLeft(ctx, close);
    const float side = close.width;
    const ImVec2 centre{c.x + side * 0.5f, c.y + side * 0.5f};
    // Both half-axes are half the button's width, which makes the ellipse a circle.
    EllipsePoints(centre, {side * 0.5f, 0}, {0, side * 0.5f}, ctx.pts, ctx.segmentLength());
    ctx.Fill(ctx.pts, ToImColor(BUTTON));
    if (p.IsCloseAllowed()) {
        // An X of two bars.
        const float arm = side * 0.22f, half = side * 0.05f;
        // Each pass fills one diagonal bar, and dir flips y to get the other. With a side of 100,
        // arm is 22 and half is 5, so the first bar runs from corners (-27,-17) and (-17,-27) to
        // (27,17) and (17,27) around the centre.
        for (float dir : {1.0f, -1.0f}) {
            ctx.pts.assign({{centre.x - arm - half, centre.y - dir * (arm - half)},
                            {centre.x - arm + half, centre.y - dir * (arm + half)},
                            {centre.x + arm + half, centre.y + dir * (arm - half)},
                            {centre.x + arm - half, centre.y + dir * (arm + half)}});
            ctx.Fill(ctx.pts, ToImColor(INK));
        }
    } else {
        std::snprintf(line, sizeof line, "%d", remaining);
        Label(ctx, line, body, centre, INK, true);
    }
}

void AdOverlayDrawer::DrawDebugger(DrawContext& ctx, const sdk::ads::AdScreen& ads) {
    const float pad = 12, lineH = DEBUGGER_PIXELS * 1.5f;
    // One extra line is counted for the closing hint: three debugger lines give 24 + 21 * 4 = 108
    // pixels.
    const float panelH = pad * 2 + lineH * static_cast<float>(ads.debuggerLines.size() + 1);
    Rect(ctx, {0, 0}, ctx.width, std::min(panelH, ctx.height), {0.02f, 0.03f, 0.05f, 0.92f});
    float y = pad + lineH * 0.5f;
    for (const std::string& line : ads.debuggerLines) {
        // Only the first line passes the test: its middle is at 22.5, below the limit of 33, while
        // the second is at 43.5. It thus becomes the heading colour.
        Label(ctx, line.c_str(), DEBUGGER_PIXELS, {pad, y}, y < pad + lineH ? BADGE : INK);
        y += lineH;
    }
    Label(ctx, "Tap anywhere to close", DEBUGGER_PIXELS, {pad, y}, DIM_INK);
}

}  // namespace engine::backend
