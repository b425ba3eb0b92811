#pragma once
// The calm backdrop behind the board: a soft vertical gradient from the camera's background colour,
// a gentle glow near the top, a few faint paper-light circles and a vignette. Computed once per size
// and colour into RGBA bytes (rows top-down) and kept in a texture, since the software renderer would
// spend several times the whole frame budget shading it every frame.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace engine::backend {

void PaintBackground(Color base, int width, int height, std::vector<uint8_t>& rgba);

}  // namespace engine::backend
