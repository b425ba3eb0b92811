#pragma once
// One pointer path for the window, the autoplay bot and screenshot taps: a press at a screen point
// goes to the ads on screen first (a full-screen ad takes every press), then to the UI; when no UI
// takes it, to the roll or tray slot whose collider lies under it.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace Zorvo {
class ToiletRoll;
}

namespace Zorvo::App {

enum class TapTarget { None, Ad, UI, Roll, TraySlot };

// "ad", "ui", "roll", "slot"; null for None.
const char* TapTargetName(TapTarget target);

struct TapResult {
    TapTarget target = TapTarget::None;
    engine::GameObject* object = nullptr;  // the roll's or slot's object
};

// Screen pixels, origin at the lower left.
TapResult TapAtScreen(engine::Vec2 screenPoint);
// The board half only, for a window whose input already offered the press to the UI.
TapResult TapBoardAt(engine::Vec2 screenPoint);

// Where a world point shows through the main camera (screen pixels, origin lower left).
engine::Vec2 ScreenPointOf(engine::Vec3 world);
// A press at the roll's centre, as a player's finger would make it.
TapResult TapRoll(const ToiletRoll& roll);

}  // namespace Zorvo::App
