#pragma once
// The pictures behind sprite names, drawn from shapes so the game needs no image files. Sprite
// renderers and UI images both come here. Known names:
//   "tray_slot", "slot_bg"   a soft translucent slot with an inner well
//   "icon_add"                a plus on a round green badge
//   "icon_rewarded_ad"        a play sign on a rounded orange badge
//   "icon_lock"               a padlock
//   "icon_settings"           a cog
//   "circle", "dot"           a disc
//   "panel"                   a rounded card with a lighter top edge
// Any other name, and the empty name, is a rounded rectangle in the tint. Internal to the backend.
#include <string_view>

#include "platform/backend/DrawContext.h"

namespace engine::backend {

// The picture fills the parallelogram origin + u * ex + v * ey (u, v in 0..1, v downwards on screen);
// `tint` multiplies its colours. `cornerRadius` applies to the plain rectangle.
void DrawSprite(DrawContext& ctx, std::string_view name, ImVec2 origin, ImVec2 ex, ImVec2 ey, Color tint,
                float cornerRadius);

}  // namespace engine::backend
