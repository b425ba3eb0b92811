#pragma once
// Which UI graphics lie under a screen point. A graphic counts when its object is active, it is
// enabled, it is a raycast target, its canvas groups block raycasts and its rectangle contains the
// point. Top-most means last in draw order (see Canvas.h). No event-system check here: this is
// geometry, used by input and by tools alike.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;  // the root canvas it was found under
    explicit operator bool() const { return graphic != nullptr; }
};

// Screen pixels, origin lower-left, y up.
RaycastResult RaycastTop(Vec2 screenPos);
// Every hit, top-most first.
void RaycastAll(Vec2 screenPos, std::vector<RaycastResult>& out);

// Converts a window position (origin upper-left, y down, as windowing systems report it) into the
// screen space the UI uses.
Vec2 ScreenPointFromWindow(Vec2 windowPos, float screenHeight);

}  // namespace engine::ui
