/*
 * Queues shapes and text into an ImGui draw list, choosing between two routes. With an SDL
 * renderer and hard edges, a shape is cut into pixel runs that a draw-list callback fills once the
 * list is rendered; other shapes go in as geometry, with callbacks that switch blending around
 * them. Begin has to come first in a frame, as it empties the run queues, and End last. The
 * callbacks hold a pointer to the context, so it must stay alive and its queues untouched until
 * the list has been rendered.
 */
#include "platform/backend/DrawContext.h"

#include <SDL.h>

#include <algorithm>
#include <cfloat>

#include "platform/backend/SurfaceWrites.h"

namespace engine::backend {
namespace {

void BlendOn(const ImDrawList*, const ImDrawCmd* cmd) {
    SDL_SetRenderDrawBlendMode(static_cast<SDL_Renderer*>(cmd->UserCallbackData), SDL_BLENDMODE_BLEND);
}
void BlendOff(const ImDrawList*, const ImDrawCmd* cmd) {
    SDL_SetRenderDrawBlendMode(static_cast<SDL_Renderer*>(cmd->UserCallbackData), SDL_BLENDMODE_NONE);
}

bool Opaque(ImU32 c) { return ((c >> IM_COL32_A_SHIFT) & 0xFF) == 0xFF; }

}  // namespace

void DrawContext::Begin(ImDrawList& list, void* sdlRenderer, void* targetSurface, const FontCache& fontCache, float w,
                        float h) {
    dl = &list;
    renderer = sdlRenderer;
    surface = targetSurface;
    fonts = &fontCache;
    width = w;
    height = h;
    m_blend = -1;
    m_runs.clear();
    m_batches.clear();
    m_nextBatch = 0;
    m_groupHead = SIZE_MAX;
    // Offscreen smoothing draws at a multiple of the layout size; runs follow the device pixels.
    float sx = 1, sy = 1;
    if (renderer) SDL_RenderGetScale(static_cast<SDL_Renderer*>(renderer), &sx, &sy);
    // A render scale of 2 by 2 gives 2, so runs land on the finer device pixels; a scale below 1
    // still counts as 1.
    m_pixelScale = std::max(std::min(sx, sy), 1.0f);
}

void DrawContext::End() { SetBlend(true); }

// Queues a switch just when the mode changes. After Begin m_blend is -1, which matches neither 0
// nor 1, so the first call of a frame gets through.
void DrawContext::SetBlend(bool on) {
    const int want = on ? 1 : 0;
    if (m_blend == want || !renderer) return;
    dl->AddCallback(on ? &BlendOn : &BlendOff, renderer);
    m_blend = want;
}

void DrawContext::Runs(const std::vector<ImVec2>& outer, const std::vector<ImVec2>* hole, ImU32 color) {
    if ((color & IM_COL32_A_MASK) == 0) return;
    const size_t begin = m_runs.size();
    RunsConvex(scratch, outer, hole, m_pixelScale, width, height, m_runs);
    const auto count = static_cast<uint32_t>(m_runs.size() - begin);
    if (count == 0) return;
    // The group is still open if the list has gained no command and no vertex since the last run
    // was queued. Text or a blend switch in between changes these sizes and forces a new callback;
    // without that, later runs would be painted beneath it.
    const bool grows = m_groupHead != SIZE_MAX && dl->CmdBuffer.Size == m_groupCmds && dl->VtxBuffer.Size == m_groupVtx;
    if (grows && m_batches.back().color == color) {
        // The new runs directly follow the batch's own in m_runs, so a larger count covers them.
        m_batches.back().count += count;
    } else {
        m_batches.push_back({static_cast<uint32_t>(begin), count, color, 0});
        if (!grows) {
            m_groupHead = m_batches.size() - 1;
            dl->AddCallback(&DrawContext::DrawRuns, this);
        }
    }
    m_batches[m_groupHead].groupEnd = static_cast<uint32_t>(m_batches.size());
    m_groupCmds = dl->CmdBuffer.Size;
    m_groupVtx = dl->VtxBuffer.Size;
    // The group leaves the renderer in the last batch's blend mode.
    m_blend = Opaque(color) ? 0 : 1;
}

void DrawContext::DrawRuns(const ImDrawList*, const ImDrawCmd* cmd) {
    auto& self = *static_cast<DrawContext*>(cmd->UserCallbackData);
    auto* r = static_cast<SDL_Renderer*>(self.renderer);
    if (self.m_nextBatch >= self.m_batches.size()) return;
    auto* target = static_cast<SDL_Surface*>(self.surface);
    const bool direct = CanWriteInto(r, target), directBlend = direct && CanBlendInto(*target);
    // Red, blue and red shapes queued in a row make three batches and one callback: the first
    // batch has groupEnd 3, and this loop fills all three. m_nextBatch then stands at the next
    // group's head, so callbacks must run in the order they were queued.
    const size_t end = self.m_batches[self.m_nextBatch].groupEnd;
    for (; self.m_nextBatch < end; ++self.m_nextBatch) {
        const RunBatch& b = self.m_batches[self.m_nextBatch];
        const ImU32 c = b.color;
        const auto red = static_cast<Uint8>(c >> IM_COL32_R_SHIFT), green = static_cast<Uint8>(c >> IM_COL32_G_SHIFT);
        const auto blue = static_cast<Uint8>(c >> IM_COL32_B_SHIFT), alpha = static_cast<Uint8>(c >> IM_COL32_A_SHIFT);
        // The renderer's state ends as SDL's own fill would leave it, for what ImGui draws next.
        SDL_SetRenderDrawBlendMode(r, Opaque(c) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, red, green, blue, alpha);
        const PixelRun* runs = self.m_runs.data() + b.begin;
        if (direct && Opaque(c))
            FillRectsInto(r, *target, runs, static_cast<int>(b.count), red, green, blue, alpha);
        else if (directBlend)
            BlendRectsInto(r, *target, runs, static_cast<int>(b.count), red, green, blue, alpha);
        else
            SDL_RenderFillRectsF(r, runs, static_cast<int>(b.count));
    }
}

void DrawContext::Fill(const std::vector<ImVec2>& points, ImU32 color, float feather) {
    // A feather above 1 asks for a wide soft edge and gets it even where edges are otherwise hard.
    // Soft edges need blending for opaque colours too, since their rim fades out.
    const bool soft = feathered || feather > 1.0f;
    if (!soft && renderer) return Runs(points, nullptr, color);
    SetBlend(soft || !Opaque(color));
    FillConvex(*dl, scratch, points, color, soft ? feather : 0.0f);
}

void DrawContext::Band(const std::vector<ImVec2>& outer, const std::vector<ImVec2>& hole, ImU32 color, bool featherHole,
                       float holeOverlap) {
    if (!feathered && renderer) return Runs(outer, &hole, color);
    SetBlend(feathered || !Opaque(color));
    FillBand(*dl, scratch, outer, hole, color, feathered && featherHole, feathered ? holeOverlap : 0.0f,
             feathered ? 1.0f : 0.0f);
}

// No SetBlend here: SDL's draw blend mode governs untextured drawing, while a texture carries its
// own.
void DrawContext::Text(ImFont* font, float pixels, ImVec2 at, ImU32 color, const char* begin, const char* end) {
    dl->PushTextureID(font->ContainerAtlas->TexID);
    dl->AddText(font, pixels, at, color, begin, end);
    dl->PopTextureID();
}

void DrawContext::CenteredMark(std::string_view text, ImVec2 centre, float pixels, Color under, float alpha) {
    if (text.empty() || pixels < 5 || !fonts) return;
    ImFont* font = fonts->Pick(pixels);
    if (!font) return;
    const char* b = text.data();
    const char* e = b + text.size();
    ImVec2 size = font->CalcTextSizeA(pixels, FLT_MAX, 0, b, e);
    ImVec2 at{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f};
    // Pure yellow has luminance 0.886 and gets dark ink; pure red has 0.299 and gets white.
    const bool light = Luminance(under) > 0.62f;
    Color ink = light ? Color{0.10f, 0.10f, 0.14f, 0.70f * alpha} : Color{1, 1, 1, 0.88f * alpha};
    Text(font, pixels, at, ToImColor(ink), b, e);
}

}  // namespace engine::backend
