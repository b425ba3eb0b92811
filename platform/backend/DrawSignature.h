#pragma once
// A fingerprint of one frame's picture: the ImGui draw data (every vertex, index and draw command)
// with the frame's size and backdrop colour. Two frames with the same fingerprint put the same pixels
// on the screen, so the window can leave an unchanged picture where it is instead of drawing it again.
//
// Usage:   after ImGui::Render(), DrawSignature(*ImGui::GetDrawData(), w, h, background).
// Policy:  a 64-bit hash; a collision would keep one stale frame until the next change.
// Thread:  the thread that owns the ImGui context. Allocation-free.
#include <cstdint>

#include "platform/engine/Math.h"

struct ImDrawData;

namespace engine::backend {

uint64_t DrawSignature(const ImDrawData& data, int width, int height, Color background);

}  // namespace engine::backend
