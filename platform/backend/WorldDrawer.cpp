/*
 * Turns the renderers of the loaded scenes into flat shapes for one camera. Draw rebuilds the
 * sorted item list, gathers one shadow per group of round meshes, then walks both lists together
 * so that a shadow is painted before the first item whose order reaches its own. It stops at the
 * first item meant to lie over the interface, and DrawOverUi carries on from there. The item list,
 * the screen height and the resume position pass between the two calls, so both belong to one
 * frame and the renderers must stay alive between them.
 */
#include "platform/backend/WorldDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/SpriteArt.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SpriteRenderer.h"

namespace engine::backend {
namespace {

constexpr Color MISSING_MATERIAL{0.80f, 0.80f, 0.82f, 1};
// A band narrower than this many pixels carries no mark: the glyph would not be readable.
constexpr float MIN_MARK_BAND = 7.0f;
constexpr float SHADOW_ALPHA = 0.20f;

float Len(ImVec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Null both for a slot past the end and for one with no material. Meshes then fall back to
// MISSING_MATERIAL, particles to white, and sprites keep their own colour.
const Material* SlotMaterial(const Renderer& r, size_t slot) {
    const auto& mats = r.sharedMaterials();
    return slot < mats.size() ? mats[slot].get() : nullptr;
}

// Gives the address of the renderer's own mesh pointer, so the pointer is never null though the
// mesh it holds may be. The casts are unchecked: `skinned` must match the real type.
const MeshPtr* MeshOf(const Renderer& r, bool skinned) {
    if (skinned) return &static_cast<const SkinnedMeshRenderer&>(r).sharedMesh();
    return &static_cast<const MeshRenderer&>(r).sharedMesh();
}

bool IsRound(MeshKind k) { return k == MeshKind::Ring || k == MeshKind::Disc; }

}  // namespace

void WorldDrawer::Collect(Runtime& rt) {
    m_items.clear();
    int sequence = 0;
    rt.WalkLoaded([this, &sequence](GameObject& go) {
        if (!go.activeSelf() || go.isDestroyPending()) return false;
        for (const auto& c : go.components()) {
            if (!c->enabled() || c->isDestroyPending()) continue;
            auto* r = dynamic_cast<Renderer*>(c.get());
            if (!r) continue;
            Kind kind;
            if (dynamic_cast<SkinnedMeshRenderer*>(r))
                kind = Kind::Skinned;
            else if (dynamic_cast<MeshRenderer*>(r))
                kind = Kind::Mesh;
            else if (dynamic_cast<SpriteRenderer*>(r))
                kind = Kind::Sprite;
            else if (dynamic_cast<ParticleSystem*>(r))
                kind = Kind::Particles;
            else
                continue;
            // The sequence counts listed renderers only and never repeats, so the sort below has
            // no ties left to decide.
            m_items.push_back({r, kind, r->sortingOrder, sequence++});
        }
        return true;
    });
    // std::sort with the listing position as tie-break: stable without stable_sort's buffer.
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
}

// Projects the local origin and the tips of the unit x and y axes and keeps the differences, so
// the object's rotation and scale are already in the axes. The camera measures y from the bottom
// and ImGui from the top, hence the flip: with a height of 960, y 200 becomes 760. It relies on
// m_height being set for this frame.
WorldDrawer::Basis WorldDrawer::BasisOf(const Renderer& r, const Camera& camera) const {
    const Transform& t = *r.transform();
    auto screen = [&](Vec3 world) {
        Vec3 s = camera.WorldToScreenPoint(world);
        return ImVec2{s.x, m_height - s.y};
    };
    ImVec2 o = screen(t.TransformPoint({0, 0, 0}));
    ImVec2 x = screen(t.TransformPoint({1, 0, 0}));
    ImVec2 y = screen(t.TransformPoint({0, 1, 0}));
    return {o, {x.x - o.x, x.y - o.y}, {y.x - o.x, y.y - o.y}};
}

// Round parts under one parent share a shadow; an object without a parent is its own group, which
// also joins it with its round children. The biggest part gives the shape and the lowest order
// gives the place, so the shadow lies under all of them. Parts with reach 40 at order 5 and reach
// 90 at order 7 leave one shadow of reach 90 at order 5.
void WorldDrawer::NoteShadow(const Item& item, const Camera& camera) {
    if (item.kind != Kind::Mesh && item.kind != Kind::Skinned) return;
    const MeshPtr& mesh = *MeshOf(*item.renderer, item.kind == Kind::Skinned);
    if (!mesh || !IsRound(mesh->kind)) return;
    GameObject* go = item.renderer->gameObject();
    const GameObject* group = go->parent() ? go->parent() : go;
    Basis b = BasisOf(*item.renderer, camera);
    ImVec2 ax = b.Axis(b.ex, mesh->size.x * 0.5f), ay = b.Axis(b.ey, mesh->size.y * 0.5f);
    // The sum of both half axes: a circle of radius 50 has reach 100, and halving it later gives
    // the radius back, or the mean radius of an ellipse.
    float reach = Len(ax) + Len(ay);
    // A group has at most one entry, so the direction of the search does not change what is found.
    for (auto it = m_shadows.rbegin(); it != m_shadows.rend(); ++it)
        if (it->group == group) {
            if (reach > it->reach) {
                it->centre = b.origin;
                it->ax = ax;
                it->ay = ay;
                it->reach = reach;
            }
            it->order = std::min(it->order, item.order);
            return;
        }
    m_shadows.push_back({group, b.origin, ax, ay, reach, item.order});
}

// `next` is the caller's place in the list sorted by order. It moves on even past shadows that are
// switched off or too small, so each one is considered once in a frame.
void WorldDrawer::DrawShadowsUpTo(DrawContext& ctx, int order, size_t& next) {
    for (; next < m_shadows.size() && m_shadows[next].order <= order; ++next) {
        if (!ctx.shadows) continue;
        const Shadow& s = m_shadows[next];
        float radius = s.reach * 0.5f;
        if (radius < 3) continue;
        // With a radius of 100 the soft width is 30, and the centre moves 4 pixels right and 10
        // down, as if lit from above.
        const float soft = std::max(2.0f, radius * 0.30f);
        const ImVec2 c{s.centre.x + radius * 0.04f, s.centre.y + radius * 0.10f};
        // Lengthens an axis by pixels, not by a factor, so the rim is equally wide along the long
        // and the short axis of an ellipse. An axis of no length has no direction to grow in and
        // is returned as it is.
        auto grow = [&](ImVec2 a, float by) {
            float l = Len(a);
            return l > 0 ? ImVec2{a.x * (l + by) / l, a.y * (l + by) / l} : a;
        };
        // Only the rim shows around the object, so the middle is left out.
        EllipsePoints(c, grow(s.ax, -radius * 0.30f), grow(s.ay, -radius * 0.30f), ctx.hole, ctx.segmentLength());
        if (ctx.feathered) {
            EllipsePoints(c, grow(s.ax, soft * 0.15f), grow(s.ay, soft * 0.15f), ctx.pts, ctx.segmentLength());
            ctx.Band(ctx.pts, ctx.hole, IM_COL32(18, 28, 48, static_cast<int>(255 * SHADOW_ALPHA)), false);
            continue;
        }
        // Without soft edges, a few stacked rims fade it out.
        for (int step = 0; step < 3; ++step) {
            // The outer edges lie at -0.2, 0.15 and 0.5 of the soft width: for 30 pixels, 6
            // inside, then 4.5 and 15 outside. All three rims share one hole, so they overlap most
            // near the object and only the last reaches the outside. Each is therefore fainter
            // than the single feathered one, alpha 23 against 51.
            EllipsePoints(c, grow(s.ax, soft * (0.35f * static_cast<float>(step) - 0.2f)),
                          grow(s.ay, soft * (0.35f * static_cast<float>(step) - 0.2f)), ctx.pts, ctx.segmentLength());
            ctx.Band(ctx.pts, ctx.hole, IM_COL32(18, 28, 48, static_cast<int>(255 * SHADOW_ALPHA / 2.2f)), false);
        }
    }
}

void WorldDrawer::Draw(DrawContext& ctx, Runtime& rt, const Camera& camera) {
    // Comes before the shadows are noted, since projecting their centres already needs the height.
    m_height = ctx.height;
    Collect(rt);
    m_shadows.clear();
    for (const Item& item : m_items) NoteShadow(item, camera);
    std::sort(m_shadows.begin(), m_shadows.end(), [](const Shadow& a, const Shadow& b) { return a.order < b.order; });
    size_t nextShadow = 0;
    m_overUi = m_items.size();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        // The list is sorted, so everything from here on goes over the interface. Shadows of that
        // order are never reached.
        if (item.order >= Renderer::OVER_UI_ORDER) {
            m_overUi = i;
            break;
        }
        DrawShadowsUpTo(ctx, item.order, nextShadow);
        DrawItem(ctx, item, camera);
    }
}

void WorldDrawer::DrawOverUi(DrawContext& ctx, const Camera& camera) {
    // The items sorted by Draw this frame; no shadows over the interface.
    for (size_t i = m_overUi; i < m_items.size(); ++i) DrawItem(ctx, m_items[i], camera);
    // Marks the list as used up: a second call before the next Draw paints nothing.
    m_overUi = m_items.size();
}

void WorldDrawer::DrawItem(DrawContext& ctx, const Item& item, const Camera& camera) {
    const Renderer& r = *item.renderer;
    if (item.kind == Kind::Particles) return DrawParticles(ctx, r, camera);
    const Basis b = BasisOf(r, camera);
    if (item.kind == Kind::Sprite) {
        const auto& sr = static_cast<const SpriteRenderer&>(r);
        float sx = sr.flipX ? -1.0f : 1.0f, sy = sr.flipY ? -1.0f : 1.0f;
        // The picture runs downwards from its starting corner, so its y axis is the local one
        // negated. A flip turns the axis and moves the corner to the opposite side, which keeps
        // the rectangle in place: a width of 2 runs from -1 to 1, and flipped from 1 to -1.
        ImVec2 ex = b.Axis(b.ex, sr.size.x * sx), ey = b.Axis(b.ey, -sr.size.y * sy);
        ImVec2 origin = b.At(-sr.size.x * 0.5f * sx, sr.size.y * 0.5f * sy);
        Color tint = sr.color;
        if (const Material* m = SlotMaterial(r, 0))
            tint = {tint.r * m->color.r, tint.g * m->color.g, tint.b * m->color.b, tint.a * m->color.a};
        float side = std::min(Len(ex), Len(ey));
        DrawSprite(ctx, sr.sprite, origin, ex, ey, tint, side * 0.2f);
        return;
    }
    const bool skinned = item.kind == Kind::Skinned;
    const MeshPtr& mesh = *MeshOf(r, skinned);
    if (!mesh) return;
    const Material* m0 = SlotMaterial(r, 0);
    const Color c0 = m0 ? m0->color : MISSING_MATERIAL;
    const float hx = mesh->size.x * 0.5f, hy = mesh->size.y * 0.5f;
    const std::vector<float>* weights =
        skinned ? &static_cast<const SkinnedMeshRenderer&>(r).blendShapeWeights() : nullptr;
    // Weights run from 0 to 100. A missing one, or a mesh that is not skinned, counts as 0, the
    // unchanged shape.
    auto weight = [&](size_t i) { return weights && i < weights->size() ? (*weights)[i] / 100.0f : 0.0f; };

    switch (mesh->kind) {
        case MeshKind::None: return;
        case MeshKind::Quad:
        case MeshKind::Box: {
            ImVec2 origin = b.At(-hx, hy), ex = b.Axis(b.ex, 2 * hx), ey = b.Axis(b.ey, -2 * hy);
            float side = std::min(Len(ex), Len(ey));
            RoundedRectPoints(origin, ex, ey, side * (mesh->kind == MeshKind::Box ? 0.45f : 0.2f), ctx.pts);
            ctx.Fill(ctx.pts, ToImColor(c0));
            if (mesh->kind == MeshKind::Box && side > 6) {
                // A lighter top edge gives the box its volume.
                ImVec2 o2 = b.At(-hx * 0.9f, hy * 0.85f);
                // The strip takes 90% of the width and reaches from 0.85 down to 0.25 of the half
                // height.
                RoundedRectPoints(o2, b.Axis(b.ex, 1.8f * hx), b.Axis(b.ey, -0.6f * hy), side * 0.2f, ctx.pts);
                ctx.Fill(ctx.pts, ToImColor(Over(c0, {1, 1, 1, 0.22f})));
            }
            return;
        }
        case MeshKind::Disc: {
            EllipsePoints(b.origin, b.Axis(b.ex, hx), b.Axis(b.ey, hy), ctx.pts, ctx.segmentLength());
            ctx.Fill(ctx.pts, ToImColor(c0));
            float px = std::min(Len(b.Axis(b.ex, hx)), Len(b.Axis(b.ey, hy)));
            if (m0 && px > 8) ctx.CenteredMark(m0->mark, b.origin, std::min(px, 28.0f), c0, c0.a);
            return;
        }
        case MeshKind::Ring:
            // A mesh that is not skinned passes no layers and becomes a single band in the colour
            // of slot 0.
            return DrawRing(ctx, r, b, {hx, hy}, mesh->innerRatio, weights, skinned ? mesh->blendShapeCount : 0);
        case MeshKind::Tail: {
            // Hangs from the top edge; shape 0 rolls it up, the others make it a thicker strip.
            float extend = 1.0f - weight(0);
            float thick = 0;
            for (size_t i = 1; weights && i < weights->size(); ++i) thick = std::max(thick, weight(i));
            // For half sizes 1 and 2 and weights 25 and 50, a quarter is rolled up and the
            // thickness is 0.5: the sheet is 1.72 wide out of 2 and 3 long out of 4.
            float w = 2 * hx * (0.72f + 0.28f * thick);
            float len = 2 * hy * extend;
            // The length is in local units, so it is measured on the screen first. Under a pixel
            // the sheet counts as rolled up; a weight above 100 makes the length negative and ends
            // here too.
            if (len * Len(b.ey) < 1.0f) return;
            ImVec2 origin = b.At(-w * 0.5f, hy), ex = b.Axis(b.ex, w), ey = b.Axis(b.ey, -len);
            float side = std::min(Len(ex), Len(ey));
            RoundedRectPoints(origin, ex, ey, side * 0.22f, ctx.pts);
            ctx.Fill(ctx.pts, ToImColor(c0));
            // The curl where the sheet leaves the roll, and a soft fold along its left edge.
            RoundedRectPoints(origin, ex, b.Axis(b.ey, -std::min(len, 2 * hy * 0.16f)), side * 0.1f, ctx.pts);
            ctx.Fill(ctx.pts, ToImColor(Over(c0, {0, 0, 0, 0.16f})));
            RoundedRectPoints(b.At(-w * 0.5f, hy), b.Axis(b.ex, w * 0.16f), ey, side * 0.1f, ctx.pts);
            ctx.Fill(ctx.pts, ToImColor(Over(c0, {1, 1, 1, 0.16f})));
            float markPx = std::min(Len(ex) * 0.55f, 26.0f);
            // The mark waits until more than 45% of the full length hangs out, then sits 62% of
            // the way down the visible part.
            if (m0 && len > 2 * hy * 0.45f) ctx.CenteredMark(m0->mark, b.At(0, hy - len * 0.62f), markPx, c0, c0.a);
            return;
        }
    }
}

// Lists the visible bands from the core outwards as fractions of the outer size, paints them from
// the outside in, and puts the marks on last so that no band covers them. m_bands is scratch space
// refilled by each call; its marks point into the renderer's materials, which must not change
// meanwhile.
void WorldDrawer::DrawRing(DrawContext& ctx, const Renderer& r, const Basis& b, ImVec2 half, float innerRatio,
                           const std::vector<float>* weights, int shapes) {
    const size_t slots = r.materialCount();
    auto colorOf = [&](size_t slot, const std::string*& mark) {
        const Material* m = SlotMaterial(r, slot);
        mark = m ? &m->mark : nullptr;
        return m ? m->color : MISSING_MATERIAL;
    };
    const float q = std::clamp(innerRatio, 0.0f, 0.98f);
    m_bands.clear();
    if (shapes <= 0) {
        const std::string* mark = nullptr;
        Color c = colorOf(0, mark);
        m_bands.push_back({q, 1, c, nullptr});
    } else {
        // Band i is layer i counted from the inside; a weight of 100 has taken it away. With more slots
        // than bands, slot 0 is the face under the layers and band i wears slot i + 1.
        const bool baseSlot = slots > static_cast<size_t>(shapes);
        float total = 0;
        for (int i = 0; i < shapes; ++i) {
            float w = weights && static_cast<size_t>(i) < weights->size() ? (*weights)[static_cast<size_t>(i)] : 0;
            total += 1 - std::clamp(w, 0.0f, 100.0f) / 100.0f;
        }
        // The present layers fill the face; only the last one shrinks towards the core.
        const float scale = (1 - q) / std::max(total, 1.0f);
        float at = q;
        for (int i = 0; i < shapes; ++i) {
            float w = weights && static_cast<size_t>(i) < weights->size() ? (*weights)[static_cast<size_t>(i)] : 0;
            float f = (1 - std::clamp(w, 0.0f, 100.0f) / 100.0f) * scale;
            // A layer that is gone takes no room, so the layers on either side of it touch and can
            // merge if their colours match.
            if (f <= 1e-4f) continue;
            // Without a base slot, layers beyond the last material reuse it: two slots and four
            // layers give slots 0, 1, 1, 1.
            size_t slot =
                baseSlot ? static_cast<size_t>(i) + 1 : std::min(static_cast<size_t>(i), slots ? slots - 1 : 0);
            const std::string* mark = nullptr;
            Color c = colorOf(slot, mark);
            // Neighbouring layers of one paper read as one band (a tray roll is all one colour).
            if (!m_bands.empty() && m_bands.back().color == c && m_bands.back().to >= at - 1e-6f)
                m_bands.back().to = at + f;
            else
                m_bands.push_back({at, at + f, c, mark});
            at += f;
        }
        // Reached once less than one whole layer is left. The bare part of the face then shows
        // slot 0 without a mark; with no base slot it stays empty.
        if (baseSlot && at < 1 - 1e-4f) {
            const std::string* mark = nullptr;
            m_bands.push_back({at, 1, colorOf(0, mark), nullptr});
        }
    }
    const ImVec2 ax = b.Axis(b.ex, half.x), ay = b.Axis(b.ey, half.y);
    const float pxPerUnit = std::min(Len(ax), Len(ay));
    if (pxPerUnit < 0.5f) return;
    // Outside in: each band's soft outer edge lies over the band drawn before it.
    for (size_t k = m_bands.size(); k-- > 0;) {
        const Band& band = m_bands[k];
        if ((band.to - band.from) * pxPerUnit < 0.05f) continue;
        EllipsePoints(b.origin, b.Axis(ax, band.to), b.Axis(ay, band.to), ctx.pts, ctx.segmentLength());
        // A core under half a pixel would not show, so the band is filled as a whole shape.
        if (band.from * pxPerUnit < 0.5f) {
            ctx.Fill(ctx.pts, ToImColor(band.color));
            continue;
        }
        EllipsePoints(b.origin, b.Axis(ax, band.from), b.Axis(ay, band.from), ctx.hole, ctx.segmentLength());
        // k is 0 for the innermost band, the one whose inner edge borders the open core and not
        // another band.
        ctx.Band(ctx.pts, ctx.hole, ToImColor(band.color), k == 0, 1.0f);
    }
    // Colour marks on the upper left, clear of the hanging sheet.
    for (const Band& band : m_bands) {
        float thickness = (band.to - band.from) * pxPerUnit;
        if (!band.mark || band.mark->empty() || thickness < MIN_MARK_BAND) continue;
        float mid = (band.from + band.to) * 0.5f;
        // 0.64 and 0.77 are about the cosine and sine of 50 degrees, so the mark stays on the
        // middle line of its band. For a band from 0.4 to 0.8 on an upright ring of radius 100
        // pixels, that is 38.4 to the left and 46.2 up.
        ImVec2 at{b.origin.x - ax.x * 0.64f * mid + ay.x * 0.77f * mid,
                  b.origin.y - ax.y * 0.64f * mid + ay.y * 0.77f * mid};
        ctx.CenteredMark(*band.mark, at, std::min(thickness * 0.9f, 24.0f), band.color, band.color.a);
    }
}

void WorldDrawer::DrawParticles(DrawContext& ctx, const Renderer& r, const Camera& camera) {
    const auto& ps = static_cast<const ParticleSystem&>(r);
    const Material* m = SlotMaterial(r, 0);
    const Color tint = m ? m->color : Color::white();
    const float ppu = camera.pixelsPerUnit();
    for (size_t i = 0; i < ps.particleCount(); ++i) {
        const Particle& p = ps.particle(i);
        // A lifetime of zero or less would divide by zero; such a particle counts as newly born
        // and is drawn in full.
        float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
        // Fade and shrink through the last third of the life, so particles melt rather than pop.
        float fade = life > 0.66f ? (1 - life) / 0.34f : 1.0f;
        // Size is a diameter in world units. At 0.2 and 100 pixels per unit the radius is 10; at
        // 0.83 of the life the fade is 0.5 and the radius 8. It never drops under 60%, as the
        // alpha does the vanishing.
        float radius = p.size * 0.5f * ppu * (0.6f + 0.4f * fade);
        if (radius < 0.35f) continue;
        Vec3 s = camera.WorldToScreenPoint(ps.ParticleWorldPosition(i));
        ImVec2 c{s.x, m_height - s.y};
        // Skips a disc only when all of it is off the screen, so those crossing an edge are still
        // drawn.
        if (c.x + radius < 0 || c.y + radius < 0 || c.x - radius > ctx.width || c.y - radius > ctx.height) continue;
        Color col{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a * fade};
        EllipsePoints(c, {radius, 0}, {0, radius}, ctx.pts, ctx.segmentLength(), 8);
        ctx.Fill(ctx.pts, ToImColor(col));
    }
}

}  // namespace engine::backend
