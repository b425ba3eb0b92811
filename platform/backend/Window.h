#pragma once
// The game window: SDL2, resizable, high-DPI aware, drawn with SDL's accelerated renderer where the
// machine has one and its software renderer otherwise. It turns operating-system events into the
// engine's notices (focus, pause on minimise, quit on close), mouse and finger presses for a
// PointerRouter (which applies the multi-touch switch and keeps presses on an open developer tool from
// the game), and key presses for the runtime's Input (none while a field of a tool has the keyboard),
// and keeps the application's screen size equal to its drawable size in pixels.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/Image.h"
#include "platform/engine/Math.h"

namespace engine {
class Runtime;
}

namespace engine::backend {

class PointerRouter;

struct WindowOptions {
    std::string title = "Unwind";
    // Portrait phone shape, in window points.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    // Skip the GPU even where there is one.
    bool forceSoftware = false;
    bool vsync = true;
    // Stop after this many frames (0: run until quit), for scripted runs.
    int maxFrames = 0;
    // Hears every press and release the game is given (see PointerRouter::SetObserver); may be empty.
    std::function<void(Vec2 screenPos, bool down)> onPointer;
    // Called once, right after the first frame is presented (start-up measurements).
    std::function<void()> onFirstFrame;
};

class Window {
public:
    // Null, with a log line saying why, when no window can be opened.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event: notices go to `rt` at once, pointer presses into `router`'s queue,
    // keys into the queue of `rt`'s Input. True when there was any.
    bool PumpEvents(Runtime& rt, PointerRouter& router);
    // Waits up to `ms` for an event (while minimised, to stay off the CPU).
    void WaitEvents(int ms);
    // Writes the drawable size into the application's screen size.
    void SyncScreenSize(Runtime& rt) const;
    // Draws the loaded scenes and shows the frame, unless the picture is the one already on screen
    // (nothing moved, nothing changed): an idle window then costs no drawing. True when shown.
    bool Draw(Runtime& rt);
    // Frames shown since the window opened.
    int64_t shownFrames() const { return m_shownFrames; }
    // The frame last drawn, read back from the renderer; false (logged) when it refuses.
    bool ReadPixels(RgbaImage& out) const;

    bool closeRequested() const { return m_closeRequested; }
    bool minimised() const { return m_minimised; }
    bool accelerated() const { return m_accelerated; }
    bool vsync() const { return m_vsync; }
    int pixelWidth() const;
    int pixelHeight() const;

    // Puts a pointer press or release at a window pixel (origin upper-left) into the event queue, as
    // if the player had done it: for scripted runs and tests.
    void PostPointer(Vec2 windowPixel, bool down);
    // The same for one finger of a touch screen.
    void PostFinger(int64_t finger, Vec2 windowPixel, bool down);
    // Puts a close request into the event queue.
    void PostClose();

private:
    Window() = default;
    struct Sdl;
    std::unique_ptr<Sdl> m_sdl;
    bool m_closeRequested = false;
    bool m_minimised = false;
    bool m_accelerated = false;
    bool m_vsync = false;
    std::function<void()> m_onFirstFrame;
    int64_t m_shownFrames = 0;
};

}  // namespace engine::backend
