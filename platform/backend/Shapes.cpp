/*
 * Turns convex outlines into triangles on an ImGui draw list or into rectangles of whole pixels.
 * The point builders make an outline; FillConvex and FillBand move it in and out with Offset, fill
 * the inside through FillSlabs and add the fading edge with Fringe. FillSlabs and RunsConvex both
 * split an outline into two top-to-bottom chains and read x from them at rising y. Intermediate
 * points live in the caller's ShapeScratch, so an input must not be one of the buffers the call
 * itself rewrites.
 */
#include "platform/backend/Shapes.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::backend {
namespace {

constexpr float TWO_PI = 6.28318530718f;
// Heights closer together than this count as one level, which avoids sliver slabs between almost
// equal vertices.
constexpr float LEVEL_EPSILON = 0.01f;

float Len(ImVec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Shoelace sum, twice the area; callers need only its sign, which tells the winding. With y
// pointing down, (0,0), (1,0), (1,1), (0,1) gives +2, so positive means clockwise on screen.
float SignedArea(const std::vector<ImVec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const ImVec2& u = p[i];
        const ImVec2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

// Every point moved `amount` pixels along its outward normal (negative: inward), mitred at corners.
void Offset(const std::vector<ImVec2>& p, float amount, std::vector<ImVec2>& out) {
    const size_t n = p.size();
    out.resize(n);
    if (n < 3) {
        // Fewer than three points enclose nothing and have no outward side, so they are copied
        // unmoved.
        std::copy(p.begin(), p.end(), out.begin());
        return;
    }
    const float side = SignedArea(p) >= 0 ? 1.0f : -1.0f;
    auto edgeNormal = [&](size_t i) {
        ImVec2 d{p[(i + 1) % n].x - p[i].x, p[(i + 1) % n].y - p[i].y};
        float l = Len(d);
        // Doubled points give an edge without direction; a zero normal avoids dividing by its
        // length.
        if (l < 1e-6f) return ImVec2{0, 0};
        return ImVec2{side * d.y / l, -side * d.x / l};
    };
    ImVec2 prev = edgeNormal(n - 1);
    for (size_t i = 0; i < n; ++i) {
        ImVec2 cur = edgeNormal(i);
        ImVec2 m{(prev.x + cur.x) * 0.5f, (prev.y + cur.y) * 0.5f};
        float d2 = m.x * m.x + m.y * m.y;
        if (d2 > 1e-6f) {
            // Dividing the averaged normal by its squared length makes the mitre. At a right angle
            // m is (0.5, -0.5) and d2 is 0.5, so m becomes (1, -1) and both edges move by exactly
            // `amount`. The cap of 16 keeps a needle-sharp corner within four times `amount`.
            float inv = std::min(1.0f / d2, 16.0f);
            m.x *= inv;
            m.y *= inv;
        }
        out[i] = {p[i].x + m.x * amount, p[i].y + m.y * amount};
        prev = cur;
    }
}

// The two monotone sides of a convex polygon, each from the top vertex down to the bottom one.
void Chains(const std::vector<ImVec2>& p, std::vector<ImVec2>& a, std::vector<ImVec2>& b) {
    a.clear();
    b.clear();
    const size_t n = p.size();
    // On equal heights the first vertex wins. If all heights are equal, top and bottom are both 0
    // and each chain holds one point, a case the chain readers allow for. There must be at least
    // one point.
    size_t top = 0, bottom = 0;
    for (size_t i = 1; i < n; ++i) {
        if (p[i].y < p[top].y) top = i;
        if (p[i].y > p[bottom].y) bottom = i;
    }
    // One walk follows the index order, the other runs against it, both wrapping round. Each
    // includes the top and the bottom vertex, so the chains meet at their ends.
    for (size_t i = top;; i = (i + 1) % n) {
        a.push_back(p[i]);
        if (i == bottom) break;
    }
    for (size_t i = top;; i = (i + n - 1) % n) {
        b.push_back(p[i]);
        if (i == bottom) break;
    }
}

// x on a chain at height y; `cursor` only moves forward, as the levels are visited top-down.
float XAt(const std::vector<ImVec2>& c, size_t& cursor, float y) {
    if (c.size() == 1) return c[0].x;
    while (cursor + 2 < c.size() && c[cursor + 1].y <= y) ++cursor;
    const ImVec2& u = c[cursor];
    const ImVec2& v = c[cursor + 1];
    // The last segment may be level, and then its first point counts. The box (0,0), (10,0),
    // (10,5), (0,5) has (0,0), (0,5), (10,5) as its second chain: at y 5 the cursor stands on the
    // level edge and x is 0, while the first chain gives 10, so the full width is kept.
    if (v.y - u.y < 1e-6f) return u.x;
    float t = std::clamp((y - u.y) / (v.y - u.y), 0.0f, 1.0f);
    return u.x + (v.x - u.x) * t;
}

// Merges a chain's rising heights into the sorted `levels`. The old list is swapped into `tmp`
// first, so both buffers keep their storage. Levels 0, 5 and a chain at 0, 2, 5 give 0, 2, 5.
void AppendLevels(const std::vector<ImVec2>& c, std::vector<float>& levels, std::vector<float>& tmp) {
    tmp.swap(levels);
    levels.clear();
    size_t i = 0, j = 0;
    while (i < tmp.size() || j < c.size()) {
        float v;
        if (j >= c.size() || (i < tmp.size() && tmp[i] <= c[j].y))
            v = tmp[i++];
        else
            v = c[j++].y;
        if (levels.empty() || v > levels.back() + LEVEL_EPSILON) levels.push_back(v);
    }
}

// Writes triangles a-b-c and a-c-d, so the corners must go round the quad in order. The caller has
// to reserve 6 indices and 4 vertices beforehand. `base` is read first because each PrimWriteVtx
// advances the current index.
void WriteQuad(ImDrawList& dl, ImVec2 a, ImVec2 b, ImVec2 c, ImVec2 d, ImU32 col) {
    const ImVec2 uv = dl._Data->TexUvWhitePixel;
    auto base = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
    dl.PrimWriteVtx(a, uv, col);
    dl.PrimWriteVtx(b, uv, col);
    dl.PrimWriteVtx(c, uv, col);
    dl.PrimWriteVtx(d, uv, col);
    dl.PrimWriteIdx(base);
    dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1));
    dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2));
    dl.PrimWriteIdx(base);
    dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2));
    dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + 3));
}

// Slabs between `outer` and an optional `hole`, both convex.
void FillSlabs(ImDrawList& dl, ShapeScratch& s, const std::vector<ImVec2>& outer, const std::vector<ImVec2>* hole,
               ImU32 col) {
    if (outer.size() < 3) return;
    Chains(outer, s.chainA, s.chainB);
    s.levels.clear();
    AppendLevels(s.chainA, s.levels, s.levelsTmp);
    AppendLevels(s.chainB, s.levels, s.levelsTmp);
    // An empty range, so without a usable hole no slab can pass the hole test.
    float holeTop = 0, holeBottom = -1;
    if (hole && hole->size() >= 3) {
        Chains(*hole, s.holeA, s.holeB);
        holeTop = s.holeA.front().y;
        holeBottom = s.holeA.back().y;
        // The hole's heights join the levels so that slabs are also cut where the hole begins,
        // bends and ends.
        AppendLevels(s.holeA, s.levels, s.levelsTmp);
        AppendLevels(s.holeB, s.levels, s.levelsTmp);
    }
    if (s.levels.size() < 2) return;
    // Space is reserved once, so this count must use the same test as the drawing loop: two quads
    // beside the hole, one elsewhere.
    size_t slabs = 0;
    for (size_t k = 0; k + 1 < s.levels.size(); ++k)
        slabs += (s.levels[k] >= holeTop && s.levels[k + 1] <= holeBottom) ? 2 : 1;
    dl.PrimReserve(static_cast<int>(slabs * 6), static_cast<int>(slabs * 4));

    size_t ca = 0, cb = 0, ha = 0, hb = 0;
    auto span = [&](float y, float& l, float& r) {
        float xa = XAt(s.chainA, ca, y), xb = XAt(s.chainB, cb, y);
        // Which chain is the left one depends on the winding, so the two are sorted at each
        // height.
        l = std::min(xa, xb);
        r = std::max(xa, xb);
    };
    auto holeSpan = [&](float y, float& l, float& r) {
        float xa = XAt(s.holeA, ha, y), xb = XAt(s.holeB, hb, y);
        l = std::min(xa, xb);
        r = std::max(xa, xb);
    };
    float y0 = s.levels[0], l0, r0;
    span(y0, l0, r0);
    for (size_t k = 1; k < s.levels.size(); ++k) {
        float y1 = s.levels[k], l1, r1;
        span(y1, l1, r1);
        if (y0 >= holeTop && y1 <= holeBottom) {
            float hl0, hr0, hl1, hr1;
            holeSpan(y0, hl0, hr0);
            holeSpan(y1, hl1, hr1);
            WriteQuad(dl, {l0, y0}, {hl0, y0}, {hl1, y1}, {l1, y1}, col);
            WriteQuad(dl, {hr0, y0}, {r0, y0}, {r1, y1}, {hr1, y1}, col);
        } else {
            WriteQuad(dl, {l0, y0}, {r0, y0}, {r1, y1}, {l1, y1}, col);
        }
        y0 = y1;
        l0 = l1;
        r0 = r1;
    }
}

// A closed strip from `solid` (full colour) to `faded` (transparent), point for point.
void Fringe(ImDrawList& dl, const std::vector<ImVec2>& solid, const std::vector<ImVec2>& faded, ImU32 col) {
    const size_t n = solid.size();
    if (n < 3 || faded.size() != n) return;
    // The same colour with alpha 0, so the edge fades out without darkening towards black.
    const ImU32 clear = col & ~IM_COL32_A_MASK;
    const ImVec2 uv = dl._Data->TexUvWhitePixel;
    dl.PrimReserve(static_cast<int>(n * 6), static_cast<int>(n * 2));
    // Read after PrimReserve, which can restart the vertex index at 0 when 16-bit indices run out.
    auto base = static_cast<unsigned>(dl._VtxCurrentIdx);
    for (size_t i = 0; i < n; ++i) {
        dl.PrimWriteVtx(solid[i], uv, col);
        dl.PrimWriteVtx(faded[i], uv, clear);
    }
    for (size_t i = 0; i < n; ++i) {
        // Solid and faded vertices alternate, so point i sits at 2i and 2i + 1. The modulo closes
        // the strip: with 4 points, the last one (a = 6) joins back to b = 0.
        unsigned a = base + static_cast<unsigned>(2 * i);
        unsigned b = base + static_cast<unsigned>(2 * ((i + 1) % n));
        dl.PrimWriteIdx(static_cast<ImDrawIdx>(a));
        dl.PrimWriteIdx(static_cast<ImDrawIdx>(b));
        dl.PrimWriteIdx(static_cast<ImDrawIdx>(b + 1));
        dl.PrimWriteIdx(static_cast<ImDrawIdx>(a));
        dl.PrimWriteIdx(static_cast<ImDrawIdx>(b + 1));
        dl.PrimWriteIdx(static_cast<ImDrawIdx>(a + 1));
    }
}

// Smaller of the polygon's width and height.
float MinExtent(const std::vector<ImVec2>& p) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const ImVec2& v : p) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return std::min(x1 - x0, y1 - y0);
}

// x along a chain at rising heights, stepping segment by segment; a row costs a multiply, not a divide.
struct ChainWalk {
    const std::vector<ImVec2>* chain = nullptr;
    size_t i = 0;
    float x0 = 0, y0 = 0, dy = 0, slope = 0;

    // Only a pointer to the chain is kept, so the chain must stay alive and unchanged until the
    // walk is over.
    void Start(const std::vector<ImVec2>& c) {
        chain = &c;
        i = 0;
        Segment();
    }
    void Segment() {
        const std::vector<ImVec2>& c = *chain;
        x0 = c[i].x;
        y0 = c[i].y;
        // A level segment, or a chain of one point, gets slope 0, and `At` then stays at the
        // segment's first x.
        dy = i + 1 < c.size() ? c[i + 1].y - y0 : 0;
        slope = dy > 1e-6f ? (c[i + 1].x - x0) / dy : 0;
    }
    // Heights must not fall between calls, as `i` never steps back. Heights beyond the segment are
    // held at its ends. On a segment from (10, 0) to (20, 5) the slope is 2, so y 2.5 gives 15.
    float At(float y) {
        const std::vector<ImVec2>& c = *chain;
        while (i + 2 < c.size() && c[i + 1].y <= y) {
            ++i;
            Segment();
        }
        return x0 + std::clamp(y - y0, 0.0f, std::max(dy, 0.0f)) * slope;
    }
};

// First pixel whose centre lies at or right of `x` (device pixels).
int PixelEdge(float x) { return static_cast<int>(std::ceil(x - 0.5f)); }

}  // namespace

// Works in device pixels, one row at a time: the row's centre is turned back into logical units,
// the chains give the span there, and PixelEdge turns its ends into a half-open range of columns.
void RunsConvex(ShapeScratch& s, const std::vector<ImVec2>& outer, const std::vector<ImVec2>* hole, float pixelScale,
                float clipW, float clipH, std::vector<PixelRun>& out) {
    if (outer.size() < 3 || pixelScale <= 0) return;
    const float k = pixelScale, inv = 1.0f / pixelScale;
    Chains(outer, s.chainA, s.chainB);
    const int cols = static_cast<int>(std::floor(clipW * k)), rows = static_cast<int>(std::floor(clipH * k));
    // Rows whose centres lie between top and bottom, the end excluded. At scale 2, a shape from y
    // 1 to y 3 gives PixelEdge(2) = 2 and PixelEdge(6) = 6, so rows 2 to 5.
    const int row0 = std::max(0, PixelEdge(s.chainA.front().y * k));
    const int row1 = std::min(rows, PixelEdge(s.chainA.back().y * k));
    const bool hasHole = hole && hole->size() >= 3 && MinExtent(*hole) >= 1.0f;
    float holeTop = 0, holeBottom = -1;
    if (hasHole) {
        Chains(*hole, s.holeA, s.holeB);
        holeTop = s.holeA.front().y;
        holeBottom = s.holeA.back().y;
    }
    ChainWalk walk[4];
    walk[0].Start(s.chainA);
    walk[1].Start(s.chainB);
    if (hasHole) {
        walk[2].Start(s.holeA);
        walk[3].Start(s.holeB);
    }
    auto span = [&walk](int first, float y, float& l, float& r) {
        float xa = walk[first].At(y), xb = walk[first + 1].At(y);
        l = std::min(xa, xb);
        r = std::max(xa, xb);
    };
    // Edges sit a fraction inside whole device pixels: SDL truncates scaled rectangles to integers, and a
    // GPU samples pixel centres, so both fill exactly the pixels meant.
    auto put = [&](PixelRun& run, int x0, int x1, int top, int bottom) {
        // At scale 1, columns 3 up to 7 give x 3.25 and width 4.125, which truncate to 3 and 4;
        // the right edge at 7.375 stops short of the centre of column 7.
        run = {(static_cast<float>(x0) + 0.25f) * inv, (static_cast<float>(top) + 0.25f) * inv,
               (static_cast<float>(x1 - x0) + 0.125f) * inv, (static_cast<float>(bottom - top) + 0.125f) * inv};
    };
    // The run each side of the row above ended in, to grow it downwards when this row's matches.
    struct Open {
        // An index rather than a pointer, because appending to `out` can move its elements.
        // SIZE_MAX means no run is open.
        size_t index = SIZE_MAX;
        int x0 = 0, x1 = 0, top = 0;
    } open[2];
    for (int row = row0; row < row1; ++row) {
        const float y = (static_cast<float>(row) + 0.5f) * inv;
        float l, r;
        span(0, y, l, r);
        float from[2] = {l, 0}, to[2] = {r, 0};
        int pieces = 1;
        if (hasHole && y >= holeTop && y < holeBottom) {
            float hl, hr;
            span(2, y, hl, hr);
            // Held against the outer span, so a hole edge that lies outside it cannot stretch a
            // piece past the outline; a piece left without width is dropped below.
            to[0] = std::min(hl, r);
            from[1] = std::max(hr, l);
            to[1] = r;
            pieces = 2;
        }
        // Both sides are visited even when the row has one piece: the empty second range closes
        // the run that side had open, so it cannot be continued below a gap.
        for (int i = 0; i < 2; ++i) {
            int x0 = 0, x1 = 0;
            if (i < pieces) {
                x0 = std::clamp(PixelEdge(from[i] * k), 0, cols);
                x1 = std::clamp(PixelEdge(to[i] * k), 0, cols);
            }
            Open& o = open[i];
            if (x1 <= x0) {
                o.index = SIZE_MAX;
                continue;
            }
            if (o.index != SIZE_MAX && o.x0 == x0 && o.x1 == x1) {
                // Rewritten from its first row down to this one, so equal rows 4 and 5 become one
                // run from 4 to 6.
                put(out[o.index], x0, x1, o.top, row + 1);
                continue;
            }
            o = {out.size(), x0, x1, row};
            out.emplace_back();
            put(out.back(), x0, x1, row, row + 1);
        }
    }
}

// The scale is held to 0..1, so alpha can only drop. Adding 0.5 rounds to nearest: 255 at half
// scale is 127.5 and becomes 128.
ImU32 WithAlpha(ImU32 color, float alphaScale) {
    float a = static_cast<float>((color >> IM_COL32_A_SHIFT) & 0xFF) * std::clamp(alphaScale, 0.0f, 1.0f);
    return (color & ~IM_COL32_A_MASK) | (static_cast<ImU32>(a + 0.5f) << IM_COL32_A_SHIFT);
}

void EllipsePoints(ImVec2 c, ImVec2 ax, ImVec2 ay, std::vector<ImVec2>& out, float segmentLength, int minSegments) {
    // The root mean square of the half-axes stands in for a radius. A circle of radius 20 has
    // about 125.7 pixels of outline, which at 6 pixels each makes 20 segments. `minSegments` must
    // not exceed 96, the clamp's upper bound.
    float r = std::sqrt((ax.x * ax.x + ax.y * ax.y + ay.x * ay.x + ay.y * ay.y) * 0.5f);
    int n = std::clamp(static_cast<int>(TWO_PI * r / std::max(segmentLength, 1.0f)), minSegments, 96);
    out.resize(static_cast<size_t>(n));
    const float step = TWO_PI / static_cast<float>(n);
    // Sine and cosine are computed once for the step; each further point comes from rotating (co,
    // si) by it.
    const float cs = std::cos(step), sn = std::sin(step);
    float co = 1, si = 0;
    for (int i = 0; i < n; ++i) {
        out[static_cast<size_t>(i)] = {c.x + ax.x * co + ay.x * si, c.y + ax.y * co + ay.y * si};
        // Held aside because the sine's update still needs the old cosine.
        float nc = co * cs - si * sn;
        si = si * cs + co * sn;
        co = nc;
    }
}

void RoundedRectPoints(ImVec2 origin, ImVec2 ex, ImVec2 ey, float radius, std::vector<ImVec2>& out) {
    out.clear();
    const float w = Len(ex), h = Len(ey);
    // A side of almost no length would be divided by below. `out` stays empty, and the fill
    // functions draw nothing for it.
    if (w < 1e-4f || h < 1e-4f) return;
    const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    // Takes u and v in pixels along the sides, so corners stay round when the sides differ in
    // length.
    auto put = [&](float u, float v) {
        out.push_back({origin.x + ex.x * (u / w) + ey.x * (v / h), origin.y + ex.y * (u / w) + ey.y * (v / h)});
    };
    if (r < 0.5f) {
        put(0, 0);
        put(w, 0);
        put(w, h);
        put(0, h);
        return;
    }
    // Segments per corner: radius 12 gives 4, so 5 points a corner and 20 in all.
    const int segs = std::clamp(static_cast<int>(r / 3.0f), 2, 10);
    const float cornerX[4] = {r, w - r, w - r, r};
    const float cornerY[4] = {r, r, h - r, h - r};
    // The quarter arcs start at left, up, right and down, matching the corner order above, so the
    // points run once round the outline without crossing.
    const float startAngle[4] = {TWO_PI * 0.5f, TWO_PI * 0.75f, 0.0f, TWO_PI * 0.25f};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= segs; ++i) {
            float a = startAngle[k] + (TWO_PI * 0.25f) * static_cast<float>(i) / static_cast<float>(segs);
            put(cornerX[k] + r * std::cos(a), cornerY[k] + r * std::sin(a));
        }
}

void FillConvex(ImDrawList& dl, ShapeScratch& s, const std::vector<ImVec2>& pts, ImU32 color, float feather) {
    if (pts.size() < 3 || (color & IM_COL32_A_MASK) == 0) return;
    // A shape thinner than its fringe would turn inside out when inset: it is drawn as fringe only.
    const float half = std::min(feather * 0.5f, MinExtent(pts) * 0.5f);
    // No feather, or a shape with no extent, leaves no room for a fringe; the outline is filled
    // with a hard edge.
    if (half <= 0) {
        FillSlabs(dl, s, pts, nullptr, color);
        return;
    }
    // The two moves always add up to `feather`. A bar 0.6 high with feather 1 goes 0.3 in and 0.7
    // out, so the fringe keeps its full width.
    Offset(pts, -half, s.inset);
    Offset(pts, feather - half, s.outset);
    FillSlabs(dl, s, s.inset, nullptr, color);
    Fringe(dl, s.inset, s.outset, color);
}

void FillBand(ImDrawList& dl, ShapeScratch& s, const std::vector<ImVec2>& outer, const std::vector<ImVec2>& hole,
              ImU32 color, bool featherHole, float holeOverlap, float outerFeather) {
    if (outer.size() < 3 || (color & IM_COL32_A_MASK) == 0) return;
    if (hole.size() < 3 || MinExtent(hole) < 1.0f) {
        FillConvex(dl, s, outer, color, outerFeather);
        return;
    }
    const float half = std::max(outerFeather, 0.0f) * 0.5f;
    Offset(outer, -half, s.inset);
    Offset(outer, half, s.outset);
    if (featherHole) {
        // Outward for the hole means into the band: the fill stops half a pixel before the hole's
        // edge and the fringe fades out half a pixel past it.
        Offset(hole, 0.5f, s.holeFill);
        Offset(hole, -0.5f, s.holeFringe);
    } else {
        Offset(hole, -holeOverlap, s.holeFill);
    }
    FillSlabs(dl, s, s.inset, &s.holeFill, color);
    if (half > 0) Fringe(dl, s.inset, s.outset, color);
    if (featherHole) Fringe(dl, s.holeFill, s.holeFringe, color);
}

}  // namespace engine::backend
