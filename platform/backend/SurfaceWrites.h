#pragma once
// Writing straight into the surface behind SDL's software renderer, for what it does slowly: rectangle
// fills (its opaque fill ends every row with a pixel-at-a-time loop and streams past the cache, so the
// many short runs of a frame cost more than their pixels; its blend reads each pixel through a generic
// format) and the full-size backdrop copy. The pixels are the ones SDL would write: rectangles are
// mapped to device pixels as its software renderer maps them, clipped to the surface's clip rectangle,
// and coloured with SDL_MapRGBA or blended with SDL's own whole-number arithmetic. Whatever the
// renderer still has queued is flushed first, so the order of drawing holds. Only for 32-bit surfaces
// that a software renderer draws into with no render target set: callers check `CanWriteInto` once a
// frame and otherwise use SDL's own calls. Internal to the backend; main thread.
#include <SDL_rect.h>

#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::backend {

// Whether `surface` is the renderer's current target and of a kind these writes handle.
bool CanWriteInto(SDL_Renderer* renderer, const SDL_Surface* surface);

// Opaque fill of `count` rectangles in the renderer's logical units (its scale applies), as
// SDL_RenderFillRectsF with blending off would draw them.
void FillRectsInto(SDL_Renderer* renderer, SDL_Surface& surface, const SDL_FRect* rects, int count, uint8_t r,
                   uint8_t g, uint8_t b, uint8_t a);

// Whether BlendRectsInto can blend into this surface's pixel format (8-bit colour channels).
bool CanBlendInto(const SDL_Surface& surface);
// Blended fill (SDL_BLENDMODE_BLEND) of the same rectangles, as SDL_RenderFillRectsF with blending on
// would draw them; nothing when CanBlendInto says no.
void BlendRectsInto(SDL_Renderer* renderer, SDL_Surface& surface, const SDL_FRect* rects, int count, uint8_t r,
                    uint8_t g, uint8_t b, uint8_t a);

// Copies `rgba` (width × height RGBA bytes, rows top-down) over the whole surface, when the surface is
// that size and stores its pixels as RGBA bytes; false (nothing written) otherwise.
bool CopyRgbaInto(SDL_Renderer* renderer, SDL_Surface& surface, const uint8_t* rgba, int width, int height);

}  // namespace engine::backend
