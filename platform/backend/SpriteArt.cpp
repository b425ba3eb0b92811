/*
 * Draws named UI sprites as vector shapes. DrawSprite picks a function by name, which places
 * discs, rounded boxes and small polygons in the sprite's unit square; `At` maps that square to
 * the screen through an origin and two side vectors, so turned or stretched sprites need no
 * special case. Pieces are painted back to front with the tint worked into their colours. Outlines
 * are built in `ctx.pts`, which the next piece overwrites, so each must be filled before another
 * is begun.
 */
#include "platform/backend/SpriteArt.h"

#include <algorithm>
#include <cmath>

namespace engine::backend {
namespace {

// Alpha is multiplied too, so fading the tint fades a fixed colour with it, and a white tint
// leaves that colour as it is.
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// u and v are fractions of the sides. Values outside 0..1 are allowed and land outside the sprite.
ImVec2 At(ImVec2 o, ImVec2 ex, ImVec2 ey, float u, float v) {
    return {o.x + ex.x * u + ey.x * v, o.y + ex.y * u + ey.y * v};
}

float Len(ImVec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// A sub-rectangle (u0, v0)-(u1, v1) of the sprite, rounded.
void Box(DrawContext& ctx, ImVec2 o, ImVec2 ex, ImVec2 ey, float u0, float v0, float u1, float v1, float radius,
         Color c) {
    ImVec2 a = At(o, ex, ey, u0, v0);
    ImVec2 bx{ex.x * (u1 - u0), ex.y * (u1 - u0)};
    ImVec2 by{ey.x * (v1 - v0), ey.y * (v1 - v0)};
    // The radius is in pixels, unlike the corners, so callers derive it from the shorter side to
    // make it scale with the sprite.
    RoundedRectPoints(a, bx, by, radius, ctx.pts);
    ctx.Fill(ctx.pts, ToImColor(c));
}

// `ru` and `rv` are fractions of their own sides, so the disc becomes an ellipse in a sprite that
// is not square.
void Disc(DrawContext& ctx, ImVec2 o, ImVec2 ex, ImVec2 ey, float u, float v, float ru, float rv, Color c) {
    EllipsePoints(At(o, ex, ey, u, v), {ex.x * ru, ex.y * ru}, {ey.x * rv, ey.y * rv}, ctx.pts, ctx.segmentLength());
    ctx.Fill(ctx.pts, ToImColor(c));
}

void Slot(DrawContext& ctx, ImVec2 o, ImVec2 ex, ImVec2 ey, Color tint) {
    const float side = std::min(Len(ex), Len(ey));
    // The shadow is the same box moved down by 4% of the height. It goes first, so only the strip
    // below the slot stays uncovered.
    if (ctx.shadows) Box(ctx, o, ex, ey, 0, 0.04f, 1, 1.04f, side * 0.22f, Mul({0.05f, 0.10f, 0.20f, 0.16f}, tint));
    Box(ctx, o, ex, ey, 0, 0, 1, 1, side * 0.22f, Mul({0.84f, 0.90f, 0.95f, 1}, tint));
    // The lighter face leaves a rim of the darker box, 7% of each side wide.
    Box(ctx, o, ex, ey, 0.07f, 0.07f, 0.93f, 0.93f, side * 0.17f, Mul({0.95f, 0.97f, 0.99f, 1}, tint));
}

void Plus(DrawContext& ctx, ImVec2 o, ImVec2 ex, ImVec2 ey, Color tint) {
    const float side = std::min(Len(ex), Len(ey));
    Disc(ctx, o, ex, ey, 0.5f, 0.5f, 0.5f, 0.5f, Mul({0.27f, 0.72f, 0.36f, 1}, tint));
    // Two bars, each 0.56 long and 0.16 thick, cross at the centre.
    Box(ctx, o, ex, ey, 0.22f, 0.42f, 0.78f, 0.58f, side * 0.06f, Mul({1, 1, 1, 1}, tint));
    Box(ctx, o, ex, ey, 0.42f, 0.22f, 0.58f, 0.78f, side * 0.06f, Mul({1, 1, 1, 1}, tint));
}

void RewardedAd(DrawContext& ctx, ImVec2 o, ImVec2 ex, ImVec2 ey, Color tint) {
    const float side = std::min(Len(ex), Len(ey));
    Box(ctx, o, ex, ey, 0, 0.1f, 1, 0.9f, side * 0.2f, Mul({0.98f, 0.58f, 0.12f, 1}, tint));
    ctx.pts.clear();
    ctx.pts.push_back(At(o, ex, ey, 0.38f, 0.28f));
    ctx.pts.push_back(At(o, ex, ey, 0.70f, 0.50f));
    ctx.pts.push_back(At(o, ex, ey, 0.38f, 0.72f));
    ctx.Fill(ctx.pts, ToImColor(Mul({1, 1, 1, 1}, tint)));
}

void Lock(DrawContext& ctx, ImVec2 o, ImVec2 ex, ImVec2 ey, Color tint) {
    const float side = std::min(Len(ex), Len(ey));
    const Color metal = Mul({0.42f, 0.45f, 0.52f, 1}, tint);
    // The shackle is a whole ring reaching from v 0.14 to 0.70; the body starts at 0.44 and is
    // drawn later, hiding the lower part. The inner outline goes into `ctx.hole` because Band
    // needs both at once.
    EllipsePoints(At(o, ex, ey, 0.5f, 0.42f), {ex.x * 0.26f, ex.y * 0.26f}, {ey.x * 0.28f, ey.y * 0.28f}, ctx.pts,
                  ctx.segmentLength());
    EllipsePoints(At(o, ex, ey, 0.5f, 0.42f), {ex.x * 0.15f, ex.y * 0.15f}, {ey.x * 0.17f, ey.y * 0.17f}, ctx.hole,
                  ctx.segmentLength());
    ctx.Band(ctx.pts, ctx.hole, ToImColor(metal), true);
    Box(ctx, o, ex, ey, 0.16f, 0.44f, 0.84f, 0.96f, side * 0.12f, Mul({0.98f, 0.76f, 0.20f, 1}, tint));
    Disc(ctx, o, ex, ey, 0.5f, 0.66f, 0.07f, 0.07f, Mul({0.45f, 0.30f, 0.05f, 1}, tint));
}

// A thick stroke along part of a circle, as a chain of dots, ending in an arrowhead. Angles in
// radians, v pointing down; the arrow points along the direction of travel from a0 to a1.
void ArcArrow(DrawContext& ctx, ImVec2 o, ImVec2 ex, ImVec2 ey, float a0, float a1, float radius, Color c) {
    // R is the radius of the arc; the `radius` parameter only sizes the arrowhead.
    constexpr float R = 0.3f;
    constexpr float THICK = 0.075f;
    // Steps of about 0.18 radians put the dots some 0.054 apart, less than their radius of 0.075,
    // so they merge into one stroke. Short arcs still get 6 steps.
    const int steps = std::max(6, static_cast<int>(std::fabs(a1 - a0) / 0.18f));
    for (int i = 0; i <= steps; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        Disc(ctx, o, ex, ey, 0.5f + R * std::cos(a), 0.5f + R * std::sin(a), THICK, THICK, c);
    }
    // With v pointing down, growing angles turn clockwise on screen. The sign flips the tangent
    // for arcs that run the other way.
    const float dir = a1 > a0 ? 1.0f : -1.0f;
    const float cx = 0.5f + R * std::cos(a1), cy = 0.5f + R * std::sin(a1);
    const float tx = -std::sin(a1) * dir, ty = std::cos(a1) * dir;  // travel direction
    const float nx = std::cos(a1), ny = std::sin(a1);               // outward
    ctx.pts.clear();
    // The tip lies ahead of the arc's end; the other two corners sit across the stroke, one
    // outside the circle and one inside.
    ctx.pts.push_back(At(o, ex, ey, cx + tx * radius, cy + ty * radius));
    ctx.pts.push_back(At(o, ex, ey, cx + nx * radius * 1.1f, cy + ny * radius * 1.1f));
    ctx.pts.push_back(At(o, ex, ey, cx - nx * radius * 1.1f, cy - ny * radius * 1.1f));
    ctx.Fill(ctx.pts, ToImColor(c));
}

void Restart(DrawContext& ctx, ImVec2 o, ImVec2 ex, ImVec2 ey, Color tint) {
    // Sweeps 5.3 radians clockwise, about 304 degrees, which leaves a gap in the circle.
    ArcArrow(ctx, o, ex, ey, -1.2f, 4.1f, 0.17f, Mul({1, 1, 1, 1}, tint));
}

void Undo(DrawContext& ctx, ImVec2 o, ImVec2 ex, ImVec2 ey, Color tint) {
    // Falling angles make this one run counter-clockwise, over 3.9 radians or about 223 degrees.
    ArcArrow(ctx, o, ex, ey, 0.6f, -3.3f, 0.17f, Mul({1, 1, 1, 1}, tint));
}

// Two paths that cross, each ending in an arrowhead on the right.
void Shuffle(DrawContext& ctx, ImVec2 o, ImVec2 ex, ImVec2 ey, Color tint) {
    const Color c = Mul({1, 1, 1, 1}, tint);
    for (int way = 0; way < 2; ++way) {
        const float y0 = way == 0 ? 0.28f : 0.72f, y1 = way == 0 ? 0.72f : 0.28f;
        for (int i = 0; i <= 10; ++i) {
            float t = static_cast<float>(i) / 10.0f;
            // Smoothstep: the path leaves and arrives level, in line with an arrowhead that points
            // right. At t 0.5 it is 0.5, so both paths cross at mid-height.
            float ease = t * t * (3 - 2 * t);
            Disc(ctx, o, ex, ey, 0.14f + 0.58f * t, y0 + (y1 - y0) * ease, 0.07f, 0.07f, c);
        }
        // The dots end at u 0.72 and the head begins at 0.70, so the two join without a gap.
        ctx.pts.clear();
        ctx.pts.push_back(At(o, ex, ey, 0.90f, y1));
        ctx.pts.push_back(At(o, ex, ey, 0.70f, y1 - 0.16f));
        ctx.pts.push_back(At(o, ex, ey, 0.70f, y1 + 0.16f));
        ctx.Fill(ctx.pts, ToImColor(c));
    }
}

// A five-pointed star, point up: the inner pentagon and a triangle per point, each convex.
void Star(DrawContext& ctx, ImVec2 o, ImVec2 ex, ImVec2 ey, Color tint) {
    constexpr float OUTER = 0.5f, INNER = 0.2f, PI = 3.14159265f;
    const ImU32 c = ToImColor(Mul({1, 1, 1, 1}, tint));
    auto point = [&](int i, float r) {
        // Ten directions 36 degrees apart, starting straight up: even ones are the tips, odd ones
        // the inner corners.
        const float a = -PI / 2 + static_cast<float>(i) * PI / 5;
        // Centred at 0.53 because the star reaches 0.5 up but only about 0.4 down.
        return At(o, ex, ey, 0.5f + r * std::cos(a), 0.53f + r * std::sin(a));
    };
    ctx.pts.clear();
    // The star itself is not convex, so it cannot go to Fill as one outline.
    for (int i = 1; i < 10; i += 2) ctx.pts.push_back(point(i, INNER));
    ctx.Fill(ctx.pts, c);
    for (int i = 0; i < 10; i += 2) {
        ctx.pts.clear();
        ctx.pts.push_back(point(i, OUTER));
        ctx.pts.push_back(point(i + 1, INNER));
        // i + 9 is the inner corner before the tip without a negative index: tip 0 uses corners 1
        // and 9, and tip 8 uses 9 and 17, the same direction as 7.
        ctx.pts.push_back(point(i + 9, INNER));
        ctx.Fill(ctx.pts, c);
    }
}

// A cog: eight teeth round a wheel, with a dark hub.
void Gear(DrawContext& ctx, ImVec2 o, ImVec2 ex, ImVec2 ey, Color tint) {
    const Color c = Mul({1, 1, 1, 1}, tint);
    constexpr int TEETH = 8;
    for (int i = 0; i < TEETH; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / TEETH;
        // Teeth reach from 0.24 to 0.42 of the side; the wheel of radius 0.30 then covers their
        // inner part.
        Disc(ctx, o, ex, ey, 0.5f + 0.33f * std::cos(a), 0.5f + 0.33f * std::sin(a), 0.09f, 0.09f, c);
    }
    Disc(ctx, o, ex, ey, 0.5f, 0.5f, 0.30f, 0.30f, c);
    Disc(ctx, o, ex, ey, 0.5f, 0.5f, 0.11f, 0.11f, Mul({0.15f, 0.22f, 0.35f, 1}, tint));
}

void Panel(DrawContext& ctx, ImVec2 o, ImVec2 ex, ImVec2 ey, Color tint) {
    const float side = std::min(Len(ex), Len(ey));
    Box(ctx, o, ex, ey, 0, 0, 1, 1, side * 0.12f, tint);
    Box(ctx, o, ex, ey, 0.03f, 0.02f, 0.97f, 0.10f, side * 0.05f, Over(tint, {1, 1, 1, 0.22f}));
}

}  // namespace

void DrawSprite(DrawContext& ctx, std::string_view name, ImVec2 origin, ImVec2 ex, ImVec2 ey, Color tint,
                float cornerRadius) {
    if (tint.a <= 0.002f) return;
    if (name == "tray_slot" || name == "slot_bg") return Slot(ctx, origin, ex, ey, tint);
    if (name == "icon_add") return Plus(ctx, origin, ex, ey, tint);
    if (name == "icon_rewarded_ad") return RewardedAd(ctx, origin, ex, ey, tint);
    if (name == "icon_lock") return Lock(ctx, origin, ex, ey, tint);
    if (name == "icon_restart") return Restart(ctx, origin, ex, ey, tint);
    if (name == "icon_undo") return Undo(ctx, origin, ex, ey, tint);
    if (name == "icon_shuffle") return Shuffle(ctx, origin, ex, ey, tint);
    if (name == "icon_settings") return Gear(ctx, origin, ex, ey, tint);
    if (name == "panel") return Panel(ctx, origin, ex, ey, tint);
    if (name == "icon_star") return Star(ctx, origin, ex, ey, tint);
    if (name == "circle" || name == "dot") return Disc(ctx, origin, ex, ey, 0.5f, 0.5f, 0.5f, 0.5f, tint);
    // An unknown or empty name falls through to a plain rounded rectangle in the tint, the one
    // case that uses `cornerRadius`.
    RoundedRectPoints(origin, ex, ey, cornerRadius, ctx.pts);
    ctx.Fill(ctx.pts, ToImColor(tint));
}

}  // namespace engine::backend
