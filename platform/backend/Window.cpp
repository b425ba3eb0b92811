/*
 * Opens an SDL window with a renderer, translates SDL's events into engine calls and presents the
 * frames that changed. Open builds the parts in order of dependence and the Sdl destructor takes
 * them down in reverse, which also cleans up after a failed opening. PumpEvents hands pointers to
 * the router and keys to Input, and turns focus and minimising into runtime notifications. The
 * Post methods push made-up events into the same SDL queue, so they take effect at a later pump
 * and travel the same path as real input.
 */
#include "platform/backend/Window.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <utility>

#include "platform/backend/Painter.h"
#include "platform/backend/PointerRouter.h"
#include "platform/backend/SceneRenderer.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/Raycaster.h"

namespace engine::backend {

namespace {

// Keys without a mapping give None, which PumpEvents drops.
KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_z: return KeyCode::Z;
        default: return KeyCode::None;
    }
}

}  // namespace

// Owns the window, the renderer, the painter and one hold on SDL's video subsystem. Create it only
// after SDL_InitSubSystem has succeeded, because the destructor gives that hold back
// unconditionally.
struct Window::Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Painter> painter;
    SceneRenderer scene;
    // Whether ImGui's SDL platform layer started; its event handling, new-frame call, keyboard
    // capture test and shutdown all depend on this.
    bool imguiPlatform = false;

    ~Sdl() {
        if (painter && imguiPlatform) {
            // ImGui's shutdown works on the current context, so the painter has to be alive and
            // current at this point.
            painter->MakeCurrent();
            ImGui_ImplSDL2_Shutdown();
        }
        // Reset by hand because members are otherwise destroyed after this body, when the renderer
        // the painter was built on would already be gone.
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Window points to renderer pixels (they differ on high-DPI screens).
    Vec2 PixelScale() const {
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        // A window 800 points wide with 1600 pixels of output gives 2. A zero window size falls
        // back to 1 instead of dividing by zero.
        return {ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f,
                wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f};
    }
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // Returns before an Sdl exists, so a failed start is not matched by a quit.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("backend: no display to open a window on: ") + SDL_GetError());
        return nullptr;
    }
    // A software renderer's frames reach the screen through the windowing system's own image path (XShm
    // on X11), not through a second renderer on the GPU: that one loads the GL driver, and without a GPU
    // a shader compiler too, which costs a start more than everything the game does before its first
    // frame. Set as a default, so the environment can still choose.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    std::unique_ptr<Window> w(new Window());
    // From here on an early return destroys `w`, and with it whatever has been made so far.
    w->m_sdl = std::make_unique<Sdl>();
    Sdl& s = *w->m_sdl;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!s.window) {
        Log::Error(std::string("backend: cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    // If the accelerated renderer cannot be made, the pointer stays null and the software one is
    // tried next. That one is created without asking for vsync.
    if (!options.forceSoftware)
        s.renderer = SDL_CreateRenderer(s.window, -1,
                                        static_cast<Uint32>(SDL_RENDERER_ACCELERATED) |
                                            (options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u));
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (!s.renderer) {
        Log::Error(std::string("backend: cannot make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    // Records what SDL granted, which can differ from the options. Starting from zeroes, a failed
    // query reads as software without vsync, and the missing name is logged as "?".
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(s.renderer, &info);
    w->m_accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    w->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    s.painter = std::make_unique<Painter>(s.renderer);
    // Must come before the ImGui platform layer starts, since that attaches itself to the current
    // context.
    s.painter->MakeCurrent();
    w->m_onFirstFrame = options.onFirstFrame;
    // Failure here does not stop the window from opening; the game then runs without passing input
    // to ImGui.
    s.imguiPlatform = ImGui_ImplSDL2_InitForSDLRenderer(s.window);
    Log::Info("backend: window " + std::to_string(w->pixelWidth()) + "x" + std::to_string(w->pixelHeight()) +
              " pixels, renderer " + (info.name ? info.name : "?") +
              (w->m_accelerated ? " (accelerated)" : " (software)"));
    return w;
}

// Defined here, where Sdl is a complete type, because deleting it needs its full definition.
Window::~Window() = default;

int Window::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_sdl->renderer, &w, &h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_sdl->renderer, &w, &h);
    return h;
}

void Window::SyncScreenSize(Runtime& rt) const {
    Application& app = rt.application();
    // A size of 0 is stored as 1, so dividing by the screen size is possible even when the window
    // has no area.
    app.screenWidth = std::max(pixelWidth(), 1);
    app.screenHeight = std::max(pixelHeight(), 1);
}

// Empties SDL's queue and returns whether it held anything, including events the game has no use
// for. A request to close only sets m_closeRequested; the window itself stays open.
bool Window::PumpEvents(Runtime& rt, PointerRouter& router) {
    m_sdl->painter->MakeCurrent();
    Application& app = rt.application();
    SDL_Event e;
    bool any = false;
    while (SDL_PollEvent(&e)) {
        any = true;
        if (m_sdl->imguiPlatform) ImGui_ImplSDL2_ProcessEvent(&e);
        switch (e.type) {
            case SDL_QUIT: m_closeRequested = true; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: m_closeRequested = true; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        // Focus events that agree with the state the application already has are
                        // not passed on.
                        if (!app.isFocused) rt.SendFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (app.isFocused) rt.SendFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        // SDL can report one change as both minimised and hidden, or as both
                        // restored and shown. The flag reduces that to one pause and one resume,
                        // and a "shown" with no pause before it sends nothing.
                        if (!m_minimised) {
                            m_minimised = true;
                            rt.SendPause(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // The screen's copy of the picture may be gone: show the next frame whatever it is.
                        m_sdl->painter->ForgetLastFrame();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        if (m_minimised) {
                            m_minimised = false;
                            rt.SendPause(false);
                        }
                        break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // SDL also reports a touch as a mouse press; the finger event below is the one taken.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button != SDL_BUTTON_LEFT) break;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // A press on a tool drawn with ImGui (the developer menu) is the router's to keep from
                // the game: ImGui sees the event itself above.
                const Vec2 scale = m_sdl->PixelScale();
                // The half aims at the middle of a window point: at scale 2, x = 10 covers pixels
                // 20 and 21 and gives 21.0, the line between them.
                const Vec2 pixel{(static_cast<float>(e.button.x) + 0.5f) * scale.x,
                                 (static_cast<float>(e.button.y) + 0.5f) * scale.y};
                const Vec2 screen = ui::ScreenPointFromWindow(pixel, static_cast<float>(pixelHeight()));
                down ? router.QueueDown(screen) : router.QueueUp(screen);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP: {
                // A touch that SDL makes up from the mouse is already the mouse press above.
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                const bool down = e.type == SDL_FINGERDOWN;
                // Finger positions are fractions of the window.
                const Vec2 pixel{e.tfinger.x * static_cast<float>(pixelWidth()),
                                 e.tfinger.y * static_cast<float>(pixelHeight())};
                // Fractions times the output size are already renderer pixels, so PixelScale must
                // not be applied again as it is for the mouse.
                const Vec2 screen = ui::ScreenPointFromWindow(pixel, static_cast<float>(pixelHeight()));
                down ? router.QueueFingerDown(e.tfinger.fingerId, screen)
                     : router.QueueFingerUp(e.tfinger.fingerId, screen);
                break;
            }
            case SDL_KEYDOWN: {
                // A key typed into a field of the developer menu is the field's.
                if (e.key.repeat || (m_sdl->imguiPlatform && ImGui::GetIO().WantCaptureKeyboard)) break;
                // Repeats were dropped above, so holding a key down queues it once.
                const KeyCode key = KeyOf(e.key.keysym.sym);
                if (key != KeyCode::None) Input::Of(rt).QueueKeyDown(key);
                break;
            }
            default: break;
        }
    }
    return any;
}

// With a null event SDL leaves what arrived in the queue, so the next PumpEvents still receives
// it. Returns after `ms` milliseconds if nothing comes.
void Window::WaitEvents(int ms) { SDL_WaitEventTimeout(nullptr, ms); }

bool Window::Draw(Runtime& rt) {
    RenderStyle style{m_accelerated, m_accelerated};
    // A software renderer draws into the window's surface, which a resize replaces: asked every frame.
    if (!m_accelerated) m_sdl->painter->SetTargetSurface(SDL_GetWindowSurface(m_sdl->window));
    // Without the platform layer the new-frame hook is null. Skipping unchanged frames is why
    // PumpEvents tells the painter to forget the last one after an expose or a resize.
    const bool changed =
        m_sdl->scene.Render(rt, *m_sdl->painter, pixelWidth(), pixelHeight(), style,
                            m_sdl->imguiPlatform ? static_cast<void (*)()>(&ImGui_ImplSDL2_NewFrame) : nullptr,
                            /*skipUnchanged=*/true);
    // The screen keeps the picture it has; the frame is not counted and the first-frame callback
    // goes on waiting.
    if (!changed) return false;
    SDL_RenderPresent(m_sdl->renderer);
    ++m_shownFrames;
    // The member is emptied before the call, so the callback runs once even if it leads to another
    // Draw.
    if (m_onFirstFrame) std::exchange(m_onFirstFrame, nullptr)();
    return true;
}

// `out` takes the window's size even when this returns false, so its pixels are meaningful only
// after true.
bool Window::ReadPixels(RgbaImage& out) const {
    const int w = pixelWidth(), h = pixelHeight();
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4);
    // Rows are packed without padding, w * 4 bytes apart: 100 by 50 pixels need 20000 bytes. An
    // empty window is reported as a failure without asking SDL to read.
    if (w <= 0 || h <= 0 ||
        SDL_RenderReadPixels(m_sdl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), w * 4) != 0) {
        Log::Error(std::string("backend: cannot read the window's frame back: ") + SDL_GetError());
        return false;
    }
    return true;
}

// SDL's mouse events are in window points, so the pixel is divided by the scale that PumpEvents
// multiplies in again. At scale 2, pixel 301 becomes point 150 and comes back as 301, while 300
// also comes back as 301: the position is good to within a point.
void Window::PostPointer(Vec2 windowPixel, bool down) {
    const Vec2 scale = m_sdl->PixelScale();
    SDL_Event e{};
    // `which` stays 0, so PumpEvents does not mistake the event for a mouse press made from a
    // touch.
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(m_sdl->window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(windowPixel.x / scale.x);
    e.button.y = static_cast<Sint32>(windowPixel.y / scale.y);
    SDL_PushEvent(&e);
}

void Window::PostFinger(int64_t finger, Vec2 windowPixel, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    // Any id but SDL_MOUSE_TOUCHID would do; with that one PumpEvents would discard the event as a
    // copy of a mouse press.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    // Finger events carry fractions of the window: pixel 400 of 800 is sent as 0.5. The lower
    // bound of 1 avoids dividing by an empty size.
    e.tfinger.x = windowPixel.x / static_cast<float>(std::max(pixelWidth(), 1));
    e.tfinger.y = windowPixel.y / static_cast<float>(std::max(pixelHeight(), 1));
    e.tfinger.pressure = down ? 1.0f : 0.0f;
    e.tfinger.windowID = SDL_GetWindowID(m_sdl->window);
    SDL_PushEvent(&e);
}

// Takes the same route as the user quitting: m_closeRequested is set when the event is pumped, not
// on return from here.
void Window::PostClose() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

}  // namespace engine::backend
