/*
 * Walks the graphics of the root canvases, turns each rectangle into a screen parallelogram
 * (upper-left corner plus two edge vectors) and draws it as an image or, for any other kind, as
 * text. Images end as sprites or as convex polygons built in the shared ctx.pts; texts are
 * stripped of markup, wrapped into lines and drawn piece by piece where colour runs and lines
 * overlap. RequestFonts is a separate pass that only reports sizes. The canvas, run and line
 * buffers are members reused from one graphic to the next, so their contents last no longer than
 * the current call.
 */
#include "platform/backend/UiDrawer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/backend/SpriteArt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace engine::backend {
namespace {

float Len(ImVec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Color Greyed(Color c) {
    float l = Luminance(c);
    return {l + (c.r - l) * 0.12f, l + (c.g - l) * 0.12f, l + (c.b - l) * 0.12f, c.a};
}

// Text sizes at rest: the canvas scale only, so a popping panel does not bake every size it passes.
float RestingPixels(const ui::Text& t) {
    const ui::RectTransform* rt = t.rectTransform();
    const ui::Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
    return static_cast<float>(t.fontSize) * (canvas ? canvas->ScaleFactor() : 1.0f);
}

}  // namespace

void UiDrawer::RequestFonts(FontCache& fonts) {
    ui::Canvas::CollectRootCanvases(m_canvases);
    for (ui::Canvas* c : m_canvases)
        c->ForEachGraphic([&](ui::Graphic& g) {
            if (g.kind() == ui::GraphicKind::Text) fonts.Request(RestingPixels(static_cast<ui::Text&>(g)));
        });
}

void UiDrawer::Draw(DrawContext& ctx) {
    ui::Canvas::ForceUpdateCanvases();
    ui::Canvas::CollectRootCanvases(m_canvases);
    for (ui::Canvas* c : m_canvases) c->ForEachGraphic([&](ui::Graphic& g) { DrawGraphic(ctx, g); });
}

void UiDrawer::DrawGraphic(DrawContext& ctx, ui::Graphic& g) {
    ui::RectTransform* rt = g.rectTransform();
    if (!rt) return;
    Vec2 c[4];  // lower-left, upper-left, upper-right, lower-right
    rt->GetScreenCorners(c);
    // The lower-right corner is not needed, as it follows from the other three.
    Quad q{ctx.FromScreen(c[1]), ctx.FromScreen(c[2]), ctx.FromScreen(c[0])};
    // Drops what is under half a pixel along either edge, which also keeps collapsed rectangles
    // away from the divisions by edge length further on.
    if (Len(q.ex()) < 0.5f || Len(q.ey()) < 0.5f) return;
    if (g.kind() == ui::GraphicKind::Image)
        DrawImage(ctx, static_cast<ui::Image&>(g), q);
    else
        DrawText(ctx, static_cast<ui::Text&>(g), q);
}

void UiDrawer::DrawImage(DrawContext& ctx, ui::Image& img, const Quad& q) {
    Color col = img.EffectiveColor();
    if (col.a <= 0.002f) return;
    ImVec2 origin = q.ul, ex = q.ex(), ey = q.ey();
    // A straight fill shrinks the parallelogram to the filled part, so the picture is squeezed
    // into it and not cut off. Radial fills keep the whole rectangle and are drawn as a pie below.
    if (img.type == ui::Image::Type::Filled && img.fillMethod != ui::Image::FillMethod::Radial360) {
        ui::Rect full = img.rectTransform()->rect();
        ui::Rect part = img.FilledRect();
        if (full.width <= 0 || full.height <= 0 || part.width <= 0 || part.height <= 0) return;
        // For a rectangle from -50 to 50 filled 30% from the left, the part ends at -20, so u0 = 0
        // and u1 = 0.3.
        float u0 = (part.xMin() - full.xMin()) / full.width, u1 = (part.xMax() - full.xMin()) / full.width;
        // v runs downwards on screen, the rectangle's y upwards.
        float v0 = (full.yMax() - part.yMax()) / full.height, v1 = (full.yMax() - part.yMin()) / full.height;
        // The origin has to move before the edges shrink, because u0 and v0 are fractions of the
        // full edges.
        origin = {q.ul.x + ex.x * u0 + ey.x * v0, q.ul.y + ex.y * u0 + ey.y * v0};
        ex = {ex.x * (u1 - u0), ex.y * (u1 - u0)};
        ey = {ey.x * (v1 - v0), ey.y * (v1 - v0)};
    }
    const float w = Len(ex), h = Len(ey);
    const float side = std::min(w, h);
    // A backdrop spanning the screen keeps square corners.
    const bool fullScreen = w >= ctx.width * 0.95f && h >= ctx.height * 0.95f;
    const float radius = fullScreen ? 0.0f : side * 0.18f;

    if (img.type == ui::Image::Type::Filled && img.fillMethod == ui::Image::FillMethod::Radial360) {
        const float amount = img.fillAmount();
        // Also protects the divisions by `amount` in the loop.
        if (amount <= 0) return;
        const ImVec2 centre{origin.x + (ex.x + ey.x) * 0.5f, origin.y + (ex.y + ey.y) * 0.5f};
        // Origin 0 bottom, 1 right, 2 top, 3 left; screen angles grow clockwise (y is down).
        static constexpr float START[4] = {PI * 0.5f, 0.0f, -PI * 0.5f, PI};
        const float start = START[std::clamp(img.fillOrigin, 0, 3)];
        // Clockwise gives a negative sweep, and subtracting it below makes the angle grow, which
        // is clockwise on a screen whose y points down.
        const float sweep = 2 * PI * amount * (img.fillClockwise ? -1.0f : 1.0f);
        // Drawn in halves, each convex.
        const float halves[2][2] = {{0.0f, std::min(amount, 0.5f)}, {0.5f, amount}};
        for (const auto& h2 : halves) {
            // Up to an amount of 0.5 the second half is empty. At 0.75 the halves cover 0 to 0.5
            // and 0.5 to 0.75, with 24 and 12 segments.
            if (h2[1] <= h2[0]) continue;
            const float from = h2[0] / amount, to = h2[1] / amount;
            const int segs = std::max(2, static_cast<int>(24 * (h2[1] - h2[0]) * 2));
            ctx.pts.clear();
            ctx.pts.push_back(centre);
            for (int i = 0; i <= segs; ++i) {
                float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(segs);
                float a = start - sweep * t;
                // The pie is an ellipse as wide and high as the rectangle, aligned to the screen
                // axes even when the rectangle is turned.
                ctx.pts.push_back({centre.x + std::cos(a) * w * 0.5f, centre.y + std::sin(a) * h * 0.5f});
            }
            ctx.Fill(ctx.pts, ToImColor(col));
        }
        return;
    }

    ui::Button* button = img.tintSource();
    // An image tinted by a button without being its target graphic gets no raised face.
    if (!button || button->targetGraphic() != &img) {
        DrawSprite(ctx, img.sprite, origin, ex, ey, col, radius);
        return;
    }
    // A button face: a darker lip below, the face sinking onto it while pressed, a soft gloss on top.
    const bool greyed = !button->IsInteractable();
    if (greyed) col = Greyed(col);
    // A height of 60 gives a lip of 4.8 pixels; 20 would give 1.6 and is raised to 2, and 200
    // would give 16 and is held at 8.
    const float lip = std::clamp(h * 0.08f, 2.0f, 8.0f);
    // ey / h is a unit vector along the image's own downward edge, so the lip follows a rotated
    // button.
    const ImVec2 down{ey.x / h * lip, ey.y / h * lip};
    const bool pressed = button->isPressed() && !greyed;
    RoundedRectPoints({origin.x + down.x, origin.y + down.y}, ex, ey, radius, ctx.pts);
    ctx.Fill(ctx.pts, ToImColor(Shade(col, 0.68f)));
    // A pressed face sinks by 80% of the lip, leaving a thin edge of it in view.
    ImVec2 face = pressed ? ImVec2{origin.x + down.x * 0.8f, origin.y + down.y * 0.8f} : origin;
    DrawSprite(ctx, img.sprite, face, ex, ey, col, radius);
    // The gloss is for plain faces; over a named sprite it would cover the picture.
    if (!greyed && img.sprite.empty()) {
        ImVec2 glossOrigin{face.x + ex.x * 0.06f + ey.x * 0.07f, face.y + ex.y * 0.06f + ey.y * 0.07f};
        RoundedRectPoints(glossOrigin, {ex.x * 0.88f, ex.y * 0.88f}, {ey.x * 0.36f, ey.y * 0.36f}, radius * 0.7f,
                          ctx.pts);
        ctx.Fill(ctx.pts, ToImColor(Over(col, {1, 1, 1, 0.20f})));
    }
}

void UiDrawer::DrawText(DrawContext& ctx, ui::Text& text, const Quad& q) {
    if (text.text.empty() || text.fontSize <= 0) return;
    const Color base = text.EffectiveColor();
    if (base.a <= 0.002f) return;
    const ui::Rect own = text.rectTransform()->rect();
    const float w = Len(q.ex()), h = Len(q.ey());
    // Includes any scaling of parent panels, unlike RestingPixels: a rectangle 50 units high shown
    // 75 pixels high turns font size 20 into 30 pixels.
    const float scale = own.height > 0 ? h / own.height : 1.0f;
    const float px = static_cast<float>(text.fontSize) * scale;
    if (px < 3) return;
    ImFont* font = ctx.fonts ? ctx.fonts->Pick(px) : nullptr;
    if (!font) return;

    ParseRichText(text.text, text.richText, m_plain, m_runs);
    // Greedy word wrap inside the rectangle's width; newlines always break.
    m_lines.clear();
    // Runs and lines are byte offsets into m_plain, which must stay unchanged until the drawing
    // loop ends.
    const char* s = m_plain.data();
    const size_t n = m_plain.size();
    auto width = [&](size_t b, size_t e) { return font->CalcTextSizeA(px, FLT_MAX, 0, s + b, s + e).x; };
    size_t lineStart = 0, lineEnd = 0;  // lineEnd: after the last word placed on the line
    auto endLine = [&] { m_lines.push_back({lineStart, lineEnd, width(lineStart, lineEnd)}); };
    for (size_t i = 0;;) {
        if (i >= n) {
            // The last line is added even when empty, so a text ending in a newline takes up one
            // more line.
            endLine();
            break;
        }
        if (s[i] == '\n') {
            endLine();
            lineStart = lineEnd = ++i;
            continue;
        }
        // Spaces do not move lineEnd, so those at the end of a line add nothing to its width and
        // do not upset centred or right-aligned text.
        if (s[i] == ' ') {
            ++i;
            continue;
        }
        size_t wordEnd = i;
        while (wordEnd < n && s[wordEnd] != ' ' && s[wordEnd] != '\n') ++wordEnd;
        // A first word wider than the rectangle stays whole and sticks out, since breaking before
        // it would only add an empty line.
        if (lineEnd > lineStart && width(lineStart, wordEnd) > w + 0.5f) {
            endLine();
            lineStart = i;
        }
        lineEnd = i = wordEnd;
    }
    const float lineHeight = px * std::max(text.lineSpacing, 0.1f);
    const float total = lineHeight * static_cast<float>(m_lines.size());
    const Vec2 pivot = ui::Text::AlignmentPivot(text.alignment);
    // Axis-aligned layout in the rectangle's screen bounds.
    const float left = std::min({q.ul.x, q.ur.x, q.ll.x}), top = std::min({q.ul.y, q.ur.y, q.ll.y});
    // pivot.y is 1 for top and 0 for bottom: with h = 100, total = 60 and 0.5, the block starts 20
    // below the top. The last term centres the glyphs within a line's height. A block taller than
    // the rectangle spills out according to the same pivot.
    float y = top + (h - total) * (1 - pivot.y) + (lineHeight - px) * 0.5f;
    const bool shadow = px >= 16;
    const ImU32 shadowCol = ToImColor({0.05f, 0.07f, 0.12f, 0.28f * base.a});
    const float drop = std::max(1.0f, px * 0.06f);
    for (const Line& line : m_lines) {
        float x = left + (w - line.width) * pivot.x;
        for (const TextRun& run : m_runs) {
            size_t b = std::max(run.begin, line.begin), e = std::min(run.end, line.end);
            if (b >= e) continue;
            Color c = run.hasColor ? Color{run.color.r, run.color.g, run.color.b, run.color.a * base.a} : base;
            // Measured from the start of the line and not added up run by run, so rounding in the
            // pieces does not accumulate.
            float segStart = x + width(line.begin, b);
            if (shadow) ctx.Text(font, px, {segStart, y + drop}, shadowCol, s + b, s + e);
            ctx.Text(font, px, {segStart, y}, ToImColor(c), s + b, s + e);
        }
        y += lineHeight;
    }
}

}  // namespace engine::backend
