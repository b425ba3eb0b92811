#pragma once
// One pointer path for the window, the autoplay bot and screenshot taps: a press at a screen point
// goes to the UI first; when no UI takes it, to the roll or tray slot whose collider lies under it.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace Zorvo::App {

enum class TapTarget { None, UI, Roll, TraySlot };

struct TapResult {
    TapTarget target = TapTarget::None;
    engine::GameObject* object = nullptr;  // the roll's or slot's object
};

// Screen pixels, origin at the lower left.
TapResult TapAtScreen(engine::Vec2 screenPoint);
// The board half only, for a window whose input already offered the press to the UI.
TapResult TapBoardAt(engine::Vec2 screenPoint);

}  // namespace Zorvo::App
