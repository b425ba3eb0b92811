/*
 * Rectangles pass through one row walker, ForEachRow, which turns them into clipped spans of
 * device pixels; the opaque and the blended fill differ in what they do with a span. The full-size
 * copy shares the flush and the clip but has no scaling. The writers do not test for missing
 * pixels or a surface that needs locking, so CanWriteInto has to have accepted the same surface
 * first.
 */
#include "platform/backend/SurfaceWrites.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine::backend {

bool CanWriteInto(SDL_Renderer* renderer, const SDL_Surface* surface) {
    return renderer && surface && surface->pixels && surface->format && surface->format->BytesPerPixel == 4 &&
           !SDL_MUSTLOCK(surface) && SDL_GetRenderTarget(renderer) == nullptr;
}

namespace {

// Calls `row(pixels, width)` for every clipped row of every rectangle, mapped to device pixels as the
// software renderer maps them: scaled, truncated, at least one pixel.
template <class Row>
void ForEachRow(SDL_Renderer* renderer, SDL_Surface& surface, const SDL_FRect* rects, int count, Row&& row) {
    // Commands still queued would otherwise run after these direct writes and paint over them.
    SDL_RenderFlush(renderer);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    const SDL_Rect clip = surface.clip_rect;
    auto* base = static_cast<uint8_t*>(surface.pixels);
    const auto pitch = static_cast<size_t>(surface.pitch);
    for (int i = 0; i < count; ++i) {
        const SDL_FRect& f = rects[i];
        // With a scale of 1.5, x = 3 becomes 4.5 and lands on 4, and a width of 0.5 becomes 0.75,
        // truncates to 0 and is raised to 1.
        const SDL_Rect device{static_cast<int>(f.x * sx), static_cast<int>(f.y * sy),
                              std::max(static_cast<int>(f.w * sx), 1), std::max(static_cast<int>(f.h * sy), 1)};
        SDL_Rect d;
        // SDL keeps a clip rectangle inside its surface, so past this test the row pointers stay
        // within the pixels and the casts to size_t meet no negative offset.
        if (!SDL_IntersectRect(&device, &clip, &d)) continue;
        uint8_t* line = base + static_cast<size_t>(d.y) * pitch + static_cast<size_t>(d.x) * 4;
        for (int y = 0; y < d.h; ++y, line += pitch) row(reinterpret_cast<Uint32*>(line), d.w);
    }
}

// SDL's blend arithmetic: whole-number products divided by 255, the colour premultiplied once.
constexpr unsigned Mul255(unsigned a, unsigned b) { return a * b / 255; }

}  // namespace

bool CanBlendInto(const SDL_Surface& surface) {
    // Zero loss means a full eight bits, which the 256-entry tables and the 0xFF masks of
    // BlendRectsInto rely on.
    const SDL_PixelFormat& f = *surface.format;
    return f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 && (f.Amask == 0 || f.Aloss == 0);
}

void FillRectsInto(SDL_Renderer* renderer, SDL_Surface& surface, const SDL_FRect* rects, int count, uint8_t r,
                   uint8_t g, uint8_t b, uint8_t a) {
    if (count <= 0) return;
    const Uint32 pixel = SDL_MapRGBA(surface.format, r, g, b, a);
    ForEachRow(renderer, surface, rects, count, [pixel](Uint32* row, int w) { std::fill_n(row, w, pixel); });
}

void BlendRectsInto(SDL_Renderer* renderer, SDL_Surface& surface, const SDL_FRect* rects, int count, uint8_t r,
                    uint8_t g, uint8_t b, uint8_t a) {
    if (count <= 0 || !CanBlendInto(surface)) return;
    const SDL_PixelFormat& f = *surface.format;
    const unsigned inva = 255u - a;
    // Every channel value's blended result, already in place: a pixel is then four look-ups.
    const unsigned shifts[4] = {f.Rshift, f.Gshift, f.Bshift, f.Ashift};
    // For r = 200 and a = 128 the addend is 100; over a 50 the table adds 127 * 50 / 255 = 24,
    // giving 124. Both parts round down, so a sum cannot pass 255 and spill into the next channel.
    const unsigned adds[4] = {Mul255(r, a), Mul255(g, a), Mul255(b, a), a};
    // Without an alpha mask the fourth table stays zero and its look-up leaves the pixel
    // unchanged.
    const int channels = f.Amask ? 4 : 3;
    Uint32 blended[4][256] = {};
    for (int c = 0; c < channels; ++c)
        for (unsigned v = 0; v < 256; ++v) blended[c][v] = (Mul255(inva, v) + adds[c]) << shifts[c];
    ForEachRow(renderer, surface, rects, count, [&](Uint32* row, int w) {
        for (int x = 0; x < w; ++x) {
            const Uint32 p = row[x];
            row[x] = blended[0][(p >> shifts[0]) & 0xFF] | blended[1][(p >> shifts[1]) & 0xFF] |
                     blended[2][(p >> shifts[2]) & 0xFF] | blended[3][(p >> shifts[3]) & 0xFF];
        }
    });
}

bool CopyRgbaInto(SDL_Renderer* renderer, SDL_Surface& surface, const uint8_t* rgba, int width, int height) {
    if (surface.w != width || surface.h != height || surface.format->format != SDL_PIXELFORMAT_RGBA32) return false;
    SDL_RenderFlush(renderer);
    const SDL_Rect whole{0, 0, width, height};
    SDL_Rect d;
    // An empty clip counts as success, so the caller has no reason to fall back to another way of
    // copying.
    if (!SDL_IntersectRect(&whole, &surface.clip_rect, &d)) return true;
    const auto rowBytes = static_cast<size_t>(width) * 4;
    for (int y = d.y; y < d.y + d.h; ++y)
        std::memcpy(static_cast<uint8_t*>(surface.pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(surface.pitch) + static_cast<size_t>(d.x) * 4,
                    rgba + static_cast<size_t>(y) * rowBytes + static_cast<size_t>(d.x) * 4,
                    static_cast<size_t>(d.w) * 4);
    return true;
}

}  // namespace engine::backend
