#pragma once
// What every drawing pass shares for one frame: the draw list, reused shape buffers, the fonts and
// the flip from the engine's screen space (origin lower-left, y up) to ImGui's (upper-left, y down).
// Internal to the backend.
#include <imgui.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/backend/FontCache.h"
#include "platform/backend/Shapes.h"
#include "platform/engine/Math.h"

namespace engine::backend {

inline ImU32 ToImColor(Color c) {
    auto ch = [](float v) { return static_cast<ImU32>((v <= 0 ? 0 : v >= 1 ? 1 : v) * 255.0f + 0.5f); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

// Perceived brightness, for choosing a readable mark colour.
inline float Luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// `top` laid over `base`, keeping base's alpha: an overlay on an opaque shape stays opaque, which the
// software renderer draws without blending.
inline Color Over(Color base, Color top) {
    return {base.r + (top.r - base.r) * top.a, base.g + (top.g - base.g) * top.a, base.b + (top.b - base.b) * top.a,
            base.a};
}

inline Color Shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
inline Color Tint(Color c, float towardsWhite) {
    return {c.r + (1 - c.r) * towardsWhite, c.g + (1 - c.g) * towardsWhite, c.b + (1 - c.b) * towardsWhite, c.a};
}

struct DrawContext {
    ImDrawList* dl = nullptr;
    // The SDL renderer behind the list, for switching blend modes between shapes.
    void* renderer = nullptr;
    // The surface a software renderer draws into, if known: opaque runs are written into it directly.
    void* surface = nullptr;
    // Soft anti-aliased edges, for renderers that blend cheaply (a GPU). SDL's software rasteriser
    // pays for every triangle, so there shapes are drawn with hard edges as rectangles of whole pixels,
    // and the offscreen path smooths them by drawing at twice the size.
    bool feathered = false;
    bool shadows = true;
    // Outline pixels per segment of a curve: soft edges hide fewer, longer segments less well.
    float segmentLength() const { return feathered ? 6.0f : 10.0f; }
    const FontCache* fonts = nullptr;
    ShapeScratch scratch;
    std::vector<ImVec2> pts, hole;
    float width = 0, height = 0;

private:
    void SetBlend(bool on);
    // A hard-edged shape as pixel runs, queued to be filled in order with the draw list.
    void Runs(const std::vector<ImVec2>& outer, const std::vector<ImVec2>* hole, ImU32 color);
    static void DrawRuns(const ImDrawList* list, const ImDrawCmd* cmd);

    int m_blend = -1;  // -1 unknown, 0 off, 1 on
    float m_pixelScale = 1;
    // Runs of one colour; batches queued with nothing drawn between them form a group that one
    // draw-list callback fills, the group's first batch naming where the group ends.
    struct RunBatch {
        uint32_t begin, count;
        ImU32 color;
        uint32_t groupEnd;
    };
    std::vector<PixelRun> m_runs;
    std::vector<RunBatch> m_batches;
    size_t m_nextBatch = 0;
    size_t m_groupHead = SIZE_MAX;
    int m_groupCmds = 0, m_groupVtx = 0;  // the draw list's size when the group last grew

public:
    ImVec2 FromScreen(Vec2 s) const { return {s.x, height - s.y}; }

    // Starts a frame: the blend mode is unknown until the first shape sets it.
    void Begin(ImDrawList& list, void* sdlRenderer, void* targetSurface, const FontCache& fontCache, float w, float h);
    // Leaves the renderer blending, as ImGui's own drawing expects.
    void End();
    // Shapes: blending only for colours that are not opaque, or for soft edges.
    void Fill(const std::vector<ImVec2>& points, ImU32 color, float feather = 1.0f);
    void Band(const std::vector<ImVec2>& outer, const std::vector<ImVec2>& hole, ImU32 color, bool featherHole,
              float holeOverlap = 0.0f);

    // Text goes through the font texture; shapes draw untextured, so each text binds it for itself.
    void Text(ImFont* font, float pixels, ImVec2 at, ImU32 color, const char* begin, const char* end);

    // A short text (a colour mark) centred on `centre`, `pixels` high, dark on light colours and
    // light on dark ones.
    void CenteredMark(std::string_view text, ImVec2 centre, float pixels, Color under, float alpha);
};

}  // namespace engine::backend
