#include "platform/backend/SpriteArt.h"

#include <algorithm>
#include <cmath>

namespace engine::backend {
namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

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
    RoundedRectPoints(a, bx, by, radius, ctx.pts);
    ctx.Fill(ctx.pts, ToImColor(c));
}

void Disc(DrawContext& ctx, ImVec2 o, ImVec2 ex, ImVec2 ey, float u, float v, float ru, float rv, Color c) {
    EllipsePoints(At(o, ex, ey, u, v), {ex.x * ru, ex.y * ru}, {ey.x * rv, ey.y * rv}, ctx.pts, ctx.segmentLength());
    ctx.Fill(ctx.pts, ToImColor(c));
}

void Slot(DrawContext& ctx, ImVec2 o, ImVec2 ex, ImVec2 ey, Color tint) {
    const float side = std::min(Len(ex), Len(ey));
    if (ctx.shadows) Box(ctx, o, ex, ey, 0, 0.04f, 1, 1.04f, side * 0.22f, Mul({0.05f, 0.10f, 0.20f, 0.16f}, tint));
    Box(ctx, o, ex, ey, 0, 0, 1, 1, side * 0.22f, Mul({0.84f, 0.90f, 0.95f, 1}, tint));
    Box(ctx, o, ex, ey, 0.07f, 0.07f, 0.93f, 0.93f, side * 0.17f, Mul({0.95f, 0.97f, 0.99f, 1}, tint));
}

void Plus(DrawContext& ctx, ImVec2 o, ImVec2 ex, ImVec2 ey, Color tint) {
    const float side = std::min(Len(ex), Len(ey));
    Disc(ctx, o, ex, ey, 0.5f, 0.5f, 0.5f, 0.5f, Mul({0.27f, 0.72f, 0.36f, 1}, tint));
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
    EllipsePoints(At(o, ex, ey, 0.5f, 0.42f), {ex.x * 0.26f, ex.y * 0.26f}, {ey.x * 0.28f, ey.y * 0.28f}, ctx.pts, ctx.segmentLength());
    EllipsePoints(At(o, ex, ey, 0.5f, 0.42f), {ex.x * 0.15f, ex.y * 0.15f}, {ey.x * 0.17f, ey.y * 0.17f}, ctx.hole, ctx.segmentLength());
    ctx.Band(ctx.pts, ctx.hole, ToImColor(metal), true);
    Box(ctx, o, ex, ey, 0.16f, 0.44f, 0.84f, 0.96f, side * 0.12f, Mul({0.98f, 0.76f, 0.20f, 1}, tint));
    Disc(ctx, o, ex, ey, 0.5f, 0.66f, 0.07f, 0.07f, Mul({0.45f, 0.30f, 0.05f, 1}, tint));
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
    if (name == "panel") return Panel(ctx, origin, ex, ey, tint);
    if (name == "circle" || name == "dot") return Disc(ctx, origin, ex, ey, 0.5f, 0.5f, 0.5f, 0.5f, tint);
    RoundedRectPoints(origin, ex, ey, cornerRadius, ctx.pts);
    ctx.Fill(ctx.pts, ToImColor(tint));
}

}  // namespace engine::backend
