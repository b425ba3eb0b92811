/*
 * Runs the game in a window: each turn of the loop pumps events, settles whether to quit, matches
 * the screen size to the drawable, advances the runtime by one frame, then draws or waits. Presses
 * queued while pumping reach the game only inside the runtime's frame, through a hook on its input
 * stage, so pumping has to come first. A quit, a close request and the frame limit all leave the
 * loop through the same shutdown.
 */
#include "platform/backend/WindowLoop.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/backend/IdleDrawPacer.h"
#include "platform/backend/PointerRouter.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/sdk/ads/AdScreen.h"

namespace engine::backend {

namespace {
constexpr int DEFAULT_FRAME_RATE = 60;
constexpr int MINIMISED_WAIT_MS = 100;
}  // namespace

bool DisplayAvailable() {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
        std::string_view d(driver);
        if (d == "dummy" || d == "offscreen") return false;
    }
    // One of the two variables is enough. With neither set SDL is not asked at all, even if
    // SDL_VIDEODRIVER names a real driver.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool any = SDL_GetNumVideoDisplays() > 0;
    // SDL counts initialisations per subsystem, so this undoes only the call above and video
    // already in use elsewhere stays up.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return any;
}

bool RunWindowLoop(Runtime& rt, const WindowOptions& options, std::function<void(Vec2 screenPos)> onWorldTap) {
    std::unique_ptr<Window> window = Window::Open(options);
    if (!window) return false;
    PointerRouter router(std::move(onWorldTap));
    router.SetObserver(options.onPointer);
    // The ads on screen see a press before the game; with a player there, a full-screen ad waits for
    // its close button instead of closing itself.
    sdk::ads::AdScreen& ads = sdk::ads::AdScreen::Of(rt);
    ads.fullScreen.SetClosesItself(false);
    router.SetOverlay([&rt, &ads](Vec2 p) {
        const Application& app = rt.application();
        return ads.Press(p, static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight));
    });
    const int hook = rt.AddHook(FrameStage::Input, [&router] { router.Deliver(); });
    Application& app = rt.application();
    using Clock = std::chrono::steady_clock;
    // On a virtual clock the first step is close to zero; each later one covers the whole previous
    // turn, its drawing and waiting included.
    Clock::time_point last = Clock::now();
    int frames = 0;
    IdleDrawPacer pacer;
    for (;;) {
        const Clock::time_point frameStart = Clock::now();
        const bool events = window->PumpEvents(rt, router);
        if (window->closeRequested()) app.Quit();
        if (app.quitRequested()) break;
        window->SyncScreenSize(rt);
        if (rt.isVirtualClock()) {
            rt.Step(std::chrono::duration<float>(frameStart - last).count());
        } else {
            rt.Frame();
        }
        last = frameStart;
        ++frames;
        if (app.quitRequested()) break;
        bool shown = false;
        if (window->minimised()) {
            window->WaitEvents(MINIMISED_WAIT_MS);
        } else if (pacer.ShouldDraw(events)) {
            shown = window->Draw(rt);
            pacer.Drawn(shown);
        }
        if (options.maxFrames > 0 && frames >= options.maxFrames) break;
        // Without the display's pacing (none here, or no frame shown to wait for), keep to the target
        // rate rather than spin.
        if (options.vsync && (!window->vsync() || !shown)) {
            const int rate = rt.time().targetFrameRate > 0 ? rt.time().targetFrameRate : DEFAULT_FRAME_RATE;
            // At 60 frames a second the budget is 16666 microseconds; a turn that took 4000 leaves
            // 12666, cut to a wait of 12 ms.
            const auto budget = std::chrono::microseconds(1000000 / rate);
            const auto spent = Clock::now() - frameStart;
            // Waiting on the event queue, so a press in the pause is handled at once.
            if (spent < budget)
                window->WaitEvents(
                    static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(budget - spent).count()));
        }
    }
    // The hook refers to the local router, so it must go before this function returns.
    rt.RemoveHook(hook);
    Log::Info("backend: " + std::to_string(frames) + " frames run, " + std::to_string(window->shownFrames()) +
              " of them shown (the others were still)");
    rt.SendQuit();
    return true;
}

}  // namespace engine::backend
