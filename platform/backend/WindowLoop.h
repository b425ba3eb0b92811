#pragma once
// The app's entry into the windowed game: open a window and run frames on the real clock until the
// application quits or the window closes.
#include <functional>

#include "platform/backend/Window.h"

namespace engine::backend {

// Whether a window could be shown here (a desktop session SDL can reach). No window is opened.
bool DisplayAvailable();

// Opens the window, then each frame: events -> the runtime's frame (pointer presses delivered at its
// input stage, the ads on screen first, then the UI, `onWorldTap` for presses neither took) ->
// drawing (a still picture is not drawn again, IdleDrawPacer). A full-screen ad waits there for the
// player's close button. A runtime on a virtual clock
// is stepped by the real time that passed. Sends the quit notice before returning.
// False (logged) when the window could not be opened; nothing has run then.
bool RunWindowLoop(Runtime& rt, const WindowOptions& options, std::function<void(Vec2 screenPos)> onWorldTap);

}  // namespace engine::backend
