#pragma once
// Anti-aliased filled shapes on an ImGui draw list, tessellated for SDL's software rasteriser.
//
// That rasteriser walks the whole bounding box of every triangle, so ImGui's own fans (every
// triangle reaching across the shape) cost several times the shape's area. Here a convex shape is
// cut into horizontal slabs whose triangles hug the outline, and the edge gets a thin fringe that
// fades to transparent, so each pixel is touched about once. Hard-edged shapes skip triangles
// altogether and become rectangles of whole pixels. Internal to the backend.
#include <SDL_rect.h>
#include <imgui.h>

#include <vector>

namespace engine::backend {

// Reused buffers: drawing a frame allocates nothing once they have grown.
struct ShapeScratch {
    std::vector<ImVec2> outline, inset, outset, holeFill, holeFringe;
    std::vector<ImVec2> chainA, chainB, holeA, holeB;
    std::vector<float> levels, levelsTmp;
};

// Points of an ellipse with centre `c` and half-axis vectors `ax`, `ay` (screen pixels); the segment
// count follows the size (about one segment per `segmentLength` pixels of outline) so small dots stay
// cheap and big rings stay round.
void EllipsePoints(ImVec2 c, ImVec2 ax, ImVec2 ay, std::vector<ImVec2>& out, float segmentLength = 6.0f,
                   int minSegments = 10);
// A rounded rectangle mapped onto the parallelogram `origin + u * ex + v * ey` (u, v in 0..1), with
// corner radius `radius` in pixels (clamped to half the shorter side).
void RoundedRectPoints(ImVec2 origin, ImVec2 ex, ImVec2 ey, float radius, std::vector<ImVec2>& out);

// A convex polygon (either winding). `feather` is the width of the fading edge in pixels: 1 for a
// crisp anti-aliased edge, more for a soft one (shadows).
void FillConvex(ImDrawList& dl, ShapeScratch& s, const std::vector<ImVec2>& pts, ImU32 color, float feather = 1.0f);
// The band between a convex outline and a convex hole inside it. With `featherHole` off the hole's edge
// is hard and the band reaches `holeOverlap` pixels into the hole, to sit seamlessly over a band drawn
// before it. `outerFeather` is the width of the outline's fading edge.
void FillBand(ImDrawList& dl, ShapeScratch& s, const std::vector<ImVec2>& outer, const std::vector<ImVec2>& hole,
              ImU32 color, bool featherHole, float holeOverlap = 0.0f, float outerFeather = 1.0f);

// A run of whole pixels in the renderer's logical units.
using PixelRun = SDL_FRect;

// The hard-edged form of a convex polygon less an optional convex hole inside it: the pixels whose
// centres it covers, as axis-aligned runs, one per pixel row and side, rows of equal runs merged. A
// hole less than a pixel across is ignored, as in FillBand. SDL's software renderer fills rectangles
// without the per-triangle bounding-box walk and, when blending, without a temporary surface.
// `pixelScale` is device pixels per logical unit (the renderer's scale); runs are clipped to
// `clipW` × `clipH` logical units and appended to `out`.
void RunsConvex(ShapeScratch& s, const std::vector<ImVec2>& outer, const std::vector<ImVec2>* hole, float pixelScale,
                float clipW, float clipH, std::vector<PixelRun>& out);

// Colour with its alpha multiplied.
ImU32 WithAlpha(ImU32 color, float alphaScale);

}  // namespace engine::backend
