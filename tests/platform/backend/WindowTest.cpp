/*
 * Drives pointer input, the window and its frame loop against a small scene with one button, and
 * checks who receives each press and when a frame is drawn. Positions go either straight into the
 * router or through the window's event queue, which PumpEvents empties into the router; queued
 * presses take effect at Deliver. The scene counts button clicks and collects the taps that fall
 * through to the world, so each test reads its outcome there. Window tests share a fixture that
 * selects SDL's offscreen driver before a window opens, and they skip when none can be opened. The
 * last test runs the draw pacing alone, without a window.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/IdleDrawPacer.h"
#include "platform/backend/Offscreen.h"
#include "platform/backend/PointerRouter.h"
#include "platform/backend/Window.h"
#include "platform/backend/WindowLoop.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "tests/platform/backend/SceneSupport.h"

using namespace engine;
using namespace backend_test;
using backend::PointerRouter;
using backend::Window;
using backend::WindowOptions;

namespace {

// Records what the engine tells its components.
struct Probe : Component {
    int updates = 0, quits = 0;
    std::vector<std::string> notices;
    void Update() override { ++updates; }
    void OnApplicationQuit() override { ++quits; }
    void OnApplicationPause(bool p) override { notices.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { notices.push_back(f ? "focus" : "blur"); }
};

// A button over screen x 100..300, y 100..200 (origin lower-left) and an event system.
struct TapScene {
    // The router's callback and the button's listener both hold this object's address, so it must
    // stay in place and outlive any router made from it.
    Runtime rt;
    int clicks = 0;
    std::vector<Vec2> worldTaps;
    Probe* probe = nullptr;

    TapScene() {
        rt.application().screenWidth = W;
        rt.application().screenHeight = H;
        rt.LoadScene("taps", [&](Scene& s) {
            AddMainCamera(s);
            s.CreateRoot("EventSystem").AddComponent<ui::EventSystem>();
            // A plain pointer into the loaded scene, which the tests read for update and quit
            // counts; it must not be used once that object is gone.
            probe = &s.CreateRoot("probe").AddComponent<Probe>();
            GameObject& canvasGo = s.CreateRoot("Canvas");
            canvasGo.AddComponent<ui::Canvas>();
            // Centre {200, 150} and size {200, 100} give 200 - 100 to 200 + 100 across and 150 -
            // 50 to 150 + 50 up.
            GameObject& b = *UiNode(canvasGo, "button", {200, 150}, {200, 100}).gameObject();
            b.AddComponent<ui::Image>();
            b.AddComponent<ui::Button>().onClick.AddListener([this] { ++clicks; });
        });
    }
    PointerRouter Router() {
        return PointerRouter([this](Vec2 p) { worldTaps.push_back(p); });
    }
};

TEST(PointerRouting, UiTakesPressesOverItsTargetsAndTheWorldGetsTheRest) {
    TapScene t;
    PointerRouter router = t.Router();
    // Down and Up act at once, whereas the Queue calls further on wait for Deliver.
    router.Down({200, 150});
    EXPECT_TRUE(router.pressOnUi());
    router.Up({200, 150});
    EXPECT_EQ(t.clicks, 1);
    EXPECT_TRUE(t.worldTaps.empty());

    router.QueueDown({400, 700});
    router.QueueUp({400, 700});
    EXPECT_TRUE(t.worldTaps.empty());  // queued until the frame's input stage
    router.Deliver();
    ASSERT_EQ(t.worldTaps.size(), 1u);
    EXPECT_EQ(t.worldTaps[0], (Vec2{400, 700}));
    EXPECT_EQ(t.clicks, 1);
}

TEST(PointerRouting, AGreyedButtonStillKeepsThePressFromTheWorld) {
    TapScene t;
    // A button that is not interactable still covers what lies behind it: no click comes, and no
    // world tap either.
    t.rt.FindObjectOfType<ui::Button>()->interactable = false;
    PointerRouter router = t.Router();
    router.Down({200, 150});
    router.Up({200, 150});
    EXPECT_EQ(t.clicks, 0);
    EXPECT_TRUE(t.worldTaps.empty());
}

// The overlay (the ads on screen) sees a press first; what it takes reaches neither the UI nor the
// world, its release included.
TEST(PointerRouting, TheOverlayTakesPressesBeforeTheUiAndTheWorld) {
    TapScene t;
    PointerRouter router = t.Router();
    bool adShowing = true;
    std::vector<Vec2> offered;
    // The callback's answer decides: true takes the press, false lets it go on to the UI and then
    // the world. Both adShowing and offered are captured by reference, so the test can switch the
    // answer midway.
    router.SetOverlay([&](Vec2 p) {
        offered.push_back(p);
        return adShowing;
    });
    router.Down({200, 150});
    EXPECT_TRUE(router.pressOnOverlay());
    // The point is over the button, yet the UI never gets the press because the overlay was asked
    // first.
    EXPECT_FALSE(router.pressOnUi());
    router.Up({200, 150});
    router.Down({400, 700});
    router.Up({400, 700});
    EXPECT_EQ(t.clicks, 0);
    EXPECT_TRUE(t.worldTaps.empty());

    adShowing = false;
    router.Down({200, 150});
    router.Up({200, 150});
    // No release follows, which shows that a world tap is counted at the press.
    router.Down({400, 700});
    EXPECT_EQ(t.clicks, 1);
    EXPECT_EQ(t.worldTaps, (std::vector<Vec2>{{400, 700}}));
    // Four presses and three releases were sent; the overlay is offered the presses alone, so the
    // count is 4 and not 7.
    EXPECT_EQ(offered.size(), 4u);
}

// The multi-touch switch, finger by finger: off, a finger beside the one that counts is ignored from
// its press to its release; on, every finger taps.
TEST(PointerRouting, FingersBesideTheFirstCountOnlyWithMultiTouch) {
    struct Touch {
        PointerRouter::FingerId finger;
        bool down;
        Vec2 at;
    };
    const Vec2 A{400, 700}, B{450, 300}, C{50, 50}, BUTTON{200, 150};
    struct Case {
        // The same name may appear twice in the table; the trace below adds the switch's state to
        // tell the two apart.
        const char* name;
        bool multiTouch;
        std::vector<Touch> touches;
        std::vector<Vec2> worldTaps;
        int clicks;
    };
    // A second finger goes down and lifts while the first is held.
    const std::vector<Touch> beside = {{1, true, A}, {2, true, B}, {2, false, B}, {1, false, A}};
    // The first lifts while the second is still held, then a third goes down.
    const std::vector<Touch> overlap = {{1, true, A}, {2, true, B},  {1, false, A},
                                        {3, true, C}, {2, false, B}, {3, false, C}};
    // With the switch off, finger 2 lifts over the world while finger 1 still holds the button. If
    // that release counted, finger 1's own release could no longer click.
    const std::vector<Touch> besideTheButton = {{1, true, BUTTON}, {2, true, A}, {2, false, A}, {1, false, BUTTON}};
    const std::vector<Touch> pressedTwice = {{1, true, A}, {1, true, A}, {1, false, A}};
    // In the overlap case finger 1 taps A and finger 2 is ignored. Once finger 1 lifts, finger 3
    // becomes the one that counts and taps C, although finger 2 is still down, so the result is
    // {A, C}.
    const std::vector<Case> cases = {
        {"second finger beside the first", false, beside, {A}, 0},
        {"second finger beside the first", true, beside, {A, B}, 0},
        {"next finger once the first lifted", false, overlap, {A, C}, 0},
        {"an ignored finger's release does not end the press", false, besideTheButton, {}, 1},
        {"a repeated press of a held finger", true, pressedTwice, {A}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.multiTouch ? ", multi-touch on" : ", multi-touch off"));
        // A fresh scene for each case keeps clicks and taps from adding up across the table.
        TapScene t;
        t.rt.application().multiTouchEnabled = c.multiTouch;
        PointerRouter router = t.Router();
        for (const Touch& touch : c.touches)
            touch.down ? router.QueueFingerDown(touch.finger, touch.at) : router.QueueFingerUp(touch.finger, touch.at);
        router.Deliver();
        EXPECT_EQ(t.worldTaps, c.worldTaps);
        EXPECT_EQ(t.clicks, c.clicks);
    }
}

// SDL's offscreen video driver gives a real window and event queue without a display.
class WindowOffscreen : public ::testing::Test {
protected:
    // Software drawing all the way (no GL window framebuffer either), the same on every machine: no
    // system GL driver is loaded, which would otherwise leave its lifetime allocations to the leak
    // checker once SDL unloads it.
    void SetUp() override {
        // SDL reads this when its video part starts, so it must be set before Window::Open. The
        // last argument replaces a value already in the environment, and the setting stays for the
        // rest of the process.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        options.vsync = false;
        options.forceSoftware = true;
    }
    WindowOptions options;
};

TEST_F(WindowOffscreen, PointerEventsReachUiOrWorldInScreenSpaceAndCloseIsSeen) {
    TapScene t;
    std::unique_ptr<Window> window = Window::Open(options);
    if (!window) GTEST_SKIP() << "SDL has no offscreen video driver here";
    EXPECT_FALSE(backend::DisplayAvailable());
    // Gives the application the window's real pixel size, which the pointer checks below depend on
    // because y is flipped against the height.
    window->SyncScreenSize(t.rt);
    EXPECT_EQ(t.rt.application().screenWidth, window->pixelWidth());
    EXPECT_EQ(t.rt.application().screenHeight, window->pixelHeight());
    ASSERT_EQ(window->pixelHeight(), H);

    PointerRouter router = t.Router();
    // Window pixels run downwards: the button's centre is at y 960 - 150.
    window->PostPointer({200, H - 150.0f}, true);
    window->PostPointer({200, H - 150.0f}, false);
    window->PostPointer({400, 100}, true);
    window->PostPointer({400, 100}, false);
    window->PumpEvents(t.rt, router);
    // Pumping only queues: two presses and two releases wait here, and nothing reaches the scene
    // until Deliver.
    EXPECT_EQ(router.queued(), 4u);
    router.Deliver();
    EXPECT_EQ(t.clicks, 1);
    ASSERT_EQ(t.worldTaps.size(), 1u);
    // A mouse position names a whole pixel and is delivered at its centre. Pixel 400 becomes 400.5
    // across, and row 100 becomes 960 - 100.5 = 859.5 up.
    EXPECT_NEAR(t.worldTaps[0].x, 400.5f, 0.01f);
    EXPECT_NEAR(t.worldTaps[0].y, H - 100.5f, 0.01f);

    window->Draw(t.rt);
    EXPECT_FALSE(window->closeRequested());
    window->PostClose();
    // The close request is an event like the others, so it is seen after the next pump and not
    // when posted.
    window->PumpEvents(t.rt, router);
    EXPECT_TRUE(window->closeRequested());
}

TEST_F(WindowOffscreen, TouchFingersReachTheRouterAndHonourTheMultiTouchSwitch) {
    TapScene t;
    std::unique_ptr<Window> window = Window::Open(options);
    if (!window) GTEST_SKIP() << "SDL has no offscreen video driver here";
    window->SyncScreenSize(t.rt);
    ASSERT_EQ(window->pixelHeight(), H);
    PointerRouter router = t.Router();
    // Finger 8 goes down and lifts while finger 7 is held, so the switch alone decides whether it
    // taps.
    auto twoFingers = [&] {
        window->PostFinger(7, {400, 100}, true);
        window->PostFinger(8, {100, 500}, true);
        window->PostFinger(8, {100, 500}, false);
        window->PostFinger(7, {400, 100}, false);
        window->PumpEvents(t.rt, router);
        router.Deliver();
    };

    t.rt.application().multiTouchEnabled = false;
    twoFingers();
    ASSERT_EQ(t.worldTaps.size(), 1u);
    // SDL carries finger positions as fractions of the window, so the way back to pixels is given
    // half a pixel of tolerance.
    EXPECT_NEAR(t.worldTaps[0].x, 400, 0.5f);
    EXPECT_NEAR(t.worldTaps[0].y, H - 100, 0.5f);

    // The scene is used again, so the first round's tap has to go before counting the second.
    t.worldTaps.clear();
    t.rt.application().multiTouchEnabled = true;
    twoFingers();
    ASSERT_EQ(t.worldTaps.size(), 2u);
    EXPECT_NEAR(t.worldTaps[1].x, 100, 0.5f);
    EXPECT_NEAR(t.worldTaps[1].y, H - 500, 0.5f);

    // A finger on the button clicks it, as the mouse does.
    window->PostFinger(9, {200, H - 150.0f}, true);
    window->PostFinger(9, {200, H - 150.0f}, false);
    window->PumpEvents(t.rt, router);
    router.Deliver();
    EXPECT_EQ(t.clicks, 1);
}

TEST_F(WindowOffscreen, TheLoopRunsFramesFollowsTheWindowSizeAndSendsQuit) {
    TapScene t;
    t.rt.application().screenWidth = 1080;  // the window decides
    // The loop ends by itself after three frames, which is what the update count of 3 below rests
    // on.
    options.maxFrames = 3;
    options.width = 360;
    options.height = 640;
    int taps = 0;
    bool ran = backend::RunWindowLoop(t.rt, options, [&](Vec2) { ++taps; });
    // False means the loop had no window to run in, so this check comes before any expectation
    // about frames.
    if (!ran) GTEST_SKIP() << "SDL has no offscreen video driver here";
    EXPECT_EQ(t.probe->updates, 3);
    EXPECT_EQ(t.probe->quits, 1);
    EXPECT_EQ(t.rt.application().screenWidth, 360);
    EXPECT_EQ(t.rt.application().screenHeight, 640);
    EXPECT_EQ(taps, 0);
}

// The window's surface is written into directly, as the offscreen picture's is: both show one frame.
TEST_F(WindowOffscreen, ASoftwareWindowShowsTheFastOffscreenFrame) {
    TapScene t;
    std::unique_ptr<Window> window = Window::Open(options);
    if (!window) GTEST_SKIP() << "SDL has no offscreen video driver here";
    // The comparison is meant for software drawing, and pixels from a GPU could differ slightly.
    ASSERT_FALSE(window->accelerated());
    window->SyncScreenSize(t.rt);
    ASSERT_EQ(window->pixelWidth(), W);
    backend::RgbaImage shown, offscreen;
    // Drawn twice with no step between, so the picture read back is the one left after an
    // unchanged scene was drawn again.
    for (int frame = 0; frame < 2; ++frame) window->Draw(t.rt);
    ASSERT_TRUE(window->ReadPixels(shown));
    backend::OffscreenRenderer renderer(backend::OffscreenRenderer::Quality::Fast);
    ASSERT_TRUE(renderer.Render(t.rt, W, H, offscreen));
    ASSERT_EQ(shown.pixels.size(), offscreen.pixels.size());
    // Compared inside EXPECT_TRUE, so a mismatch does not print two whole pictures of bytes.
    EXPECT_TRUE(shown.pixels == offscreen.pixels);
}

TEST_F(WindowOffscreen, TheFirstFrameIsReportedOnceAfterItIsPresented) {
    TapScene t;
    options.maxFrames = 3;
    // Starting at -1 keeps a report that never came apart from one that came before the first
    // update.
    int reports = 0, updatesAtReport = -1;
    options.onFirstFrame = [&] {
        ++reports;
        updatesAtReport = t.probe->updates;
    };
    bool ran = backend::RunWindowLoop(t.rt, options, {});
    if (!ran) GTEST_SKIP() << "SDL has no offscreen video driver here";
    EXPECT_EQ(reports, 1);
    // One update means the report falls between the first frame's update and the second's,
    // although the loop runs three frames.
    EXPECT_EQ(updatesAtReport, 1);
    EXPECT_EQ(t.probe->updates, 3);
}

TEST_F(WindowOffscreen, AQuitAskedByTheGameEndsTheLoop) {
    TapScene t;
    t.rt.AddHook(FrameStage::AfterRoutines, [&] {
        // The hook runs after Update in the same frame, so it sees 2 in the second frame. The loop
        // must then stop without a third update and still send one quit.
        if (t.probe->updates == 2) t.rt.application().Quit();
    });
    ASSERT_TRUE(t.rt.isVirtualClock());
    bool ran = backend::RunWindowLoop(t.rt, options, {});
    if (!ran) GTEST_SKIP() << "SDL has no offscreen video driver here";
    EXPECT_EQ(t.probe->updates, 2);
    EXPECT_EQ(t.probe->quits, 1);
}

}  // namespace

namespace {

TEST_F(WindowOffscreen, AnIdleWindowShowsNoNewFrameUntilThePictureChanges) {
    TapScene t;
    std::unique_ptr<Window> window = Window::Open(options);
    if (!window) GTEST_SKIP() << "SDL has no offscreen video driver here";
    window->SyncScreenSize(t.rt);
    t.rt.Step(1.0f / 60.0f);
    EXPECT_TRUE(window->Draw(t.rt)) << "the first frame is shown";
    for (int i = 0; i < 5; ++i) {
        t.rt.Step(1.0f / 60.0f);
        // Stepping alone changes nothing visible in this scene, so Draw returns false and the
        // shown count stays at 1.
        EXPECT_FALSE(window->Draw(t.rt)) << "frame " << i << " shows what is already there";
    }
    EXPECT_EQ(window->shownFrames(), 1);

    // The backdrop turns red: that frame is shown, the still ones after it are not.
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // Changing the colour through the camera, without telling the window, checks that the window
    // notices the new picture by itself.
    camera->backgroundColor = Color{1, 0, 0, 1};
    t.rt.Step(1.0f / 60.0f);
    EXPECT_TRUE(window->Draw(t.rt));
    t.rt.Step(1.0f / 60.0f);
    EXPECT_FALSE(window->Draw(t.rt));
    EXPECT_EQ(window->shownFrames(), 2);
}

}  // namespace

namespace {

TEST(IdleDrawPacer, DrawsEveryFrameUntilThePictureStaysStillThenChecksSeldomAndAtOnceOnInput) {
    backend::IdleDrawPacer pacer;
    std::vector<int> drawn;
    // The picture changes on the first frame only; an event comes at frame 100.
    for (int frame = 0; frame < 150; ++frame)
        if (pacer.ShouldDraw(frame == 100)) {
            drawn.push_back(frame);
            // Reports whether the drawn frame differed from the one before. It is called just for
            // frames that were drawn, since a skipped frame has nothing to compare.
            pacer.Drawn(frame == 0);
        }
    std::vector<int> expected;
    for (int f = 0; f <= backend::IdleDrawPacer::IDLE_AFTER_FRAMES; ++f) expected.push_back(f);
    // The idle checks come 12 frames apart. After 90 the next would be 102, but the input at 100
    // draws at once and the spacing restarts from there, giving 112. Input alone does not bring
    // back the full pace, as that frame reported no change.
    for (int f : {42, 54, 66, 78, 90, 100, 112, 124, 136, 148}) expected.push_back(f);
    EXPECT_EQ(drawn, expected);

    // A change ends the idle pace: the next frames are all drawn.
    pacer.Drawn(true);
    EXPECT_FALSE(pacer.idle());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(pacer.ShouldDraw(false));
}

}  // namespace
