// Tools drawn with the engine's immediate GUI: over the scene, in offscreen pictures too, and in
// front of the UI and the board for presses while they capture the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/Offscreen.h"
#include "platform/backend/PointerRouter.h"
#include "platform/engine/Input.h"
#include "platform/engine/gui/GuiLayer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "tests/platform/backend/SceneSupport.h"
#include "tests/support/CountingAllocator.h"

using namespace engine;
using namespace backend_test;
using backend::PointerRouter;
using backend::Rgba;
using backend::RgbaImage;

namespace {

// A tool whose drawing the test gives.
struct Tool : gui::GuiBehaviour {
    std::function<void(gui::IGui&)> draw;
    bool captures = false;
    void OnGUI(gui::IGui& g) override {
        // draw is empty until a test sets it, and calling an empty std::function throws.
        if (draw) draw(g);
    }
    bool CapturesPointer() const override { return captures; }
};

// Loads a scene with an event system, a button centred at screen (200, 150) that counts its
// clicks, and a Tool that neither draws nor captures until a test changes it. Tests look at the
// tool through rendered pictures, or send presses through a PointerRouter of their own whose
// callback fills worldTaps.
class ImmediateGui : public ::testing::Test {
protected:
    ImmediateGui() {
        rt.application().screenWidth = W;
        rt.application().screenHeight = H;
        rt.LoadScene("gui", [&](Scene& s) {
            AddMainCamera(s);
            s.CreateRoot("EventSystem").AddComponent<ui::EventSystem>();
            GameObject& canvasGo = s.CreateRoot("Canvas");
            canvasGo.AddComponent<ui::Canvas>();
            GameObject& b = *UiNode(canvasGo, "button", {200, 150}, {200, 100}).gameObject();
            b.AddComponent<ui::Image>();
            b.AddComponent<ui::Button>().onClick.AddListener([this] { ++clicks; });
            tool = &s.CreateRoot("Tool").AddComponent<Tool>();
        });
    }
    RgbaImage Render() {
        RgbaImage img;
        backend::OffscreenRenderer r(backend::OffscreenRenderer::Quality::Fast);
        EXPECT_TRUE(r.Render(rt, W, H, img));
        return img;
    }

    Runtime rt;
    Tool* tool = nullptr;
    int clicks = 0;
    std::vector<Vec2> worldTaps;
};

}  // namespace

TEST_F(ImmediateGui, AToolIsDrawnOverTheSceneAtItsGuiRectangles) {
    const RgbaImage before = Render();
    // GUI space is from the top-left: a box at y 100..200 is at screen y 760..860.
    tool->draw = [](gui::IGui& g) { g.Box({50, 100, 100, 100}, RED); };
    const RgbaImage after = Render();
    EXPECT_TRUE(Near(after.AtScreen({100, 810}), RED)) << ::testing::PrintToString(after.AtScreen({100, 810}));
    EXPECT_FALSE(Near(before.AtScreen({100, 810}), RED));
    // Screen y 700 is GUI y 260, below the box, so the pixel there must be exactly as it was
    // without the tool.
    EXPECT_EQ(after.AtScreen({100, 700}), before.AtScreen({100, 700}));
    // A disabled tool is no longer drawn.
    tool->SetEnabled(false);
    EXPECT_EQ(Render().AtScreen({100, 810}), before.AtScreen({100, 810}));
}

TEST_F(ImmediateGui, InsideAScrollViewRectanglesAreInTheContentsSpaceMovedByTheScroll) {
    Vec2 scroll{0, 60};
    tool->captures = true;  // an open tool, as the menu is
    tool->draw = [&](gui::IGui& g) {
        // View and content both start at y 200, so the scroll is the only shift between content
        // positions and GUI positions.
        g.BeginScrollView({0, 200, W, 400}, scroll, {0, 200, W - 20, 2000}, 20);
        g.Box({100, 400, 80, 80}, GREEN);  // content y 400: 200 below the view's top, scrolled up by 60
        g.EndScrollView();
    };
    const RgbaImage img = Render();
    // At GUI y 340..420, screen y 540..620.
    EXPECT_TRUE(Near(img.AtScreen({140, 580}), GREEN)) << ::testing::PrintToString(img.AtScreen({140, 580}));
    // Screen y 520 is GUI y 440, which is inside the box's place before scrolling, 400..480, but
    // below the scrolled one. Green here would mean that the scroll was ignored.
    EXPECT_FALSE(Near(img.AtScreen({140, 520}), GREEN));
    // The scroll is passed by reference, and drawing without any input has to leave it alone.
    EXPECT_FLOAT_EQ(scroll.y, 60);
}

TEST_F(ImmediateGui, LabelsDrawTheirTextInTheirColour) {
    tool->draw = [](gui::IGui& g) {
        gui::Style s;
        s.fontSize = 30;
        s.textColor = YELLOW;
        s.align = gui::TextAlign::UpperLeft;
        s.outline = true;
        g.Label({20, 20, 400, 40}, "Hello there", s);
        EXPECT_GT(g.TextWidth("Hello there", 30), g.TextWidth("Hello", 30));
    };
    const RgbaImage img = Render();
    int yellow = 0, black = 0;
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 420; ++x) {
            // At counts rows from the top, as GUI space does, so the label's rectangle is scanned
            // without turning y round.
            const Rgba p = img.At(x, y);
            yellow += Near(p, YELLOW, 40);
            // The limit of 20 is below the darkest channel of BACKDROP, 0.10 or about 26, so that
            // plain colour is not counted as outline.
            black += p.r < 20 && p.g < 20 && p.b < 20;
        }
    EXPECT_GT(yellow, 100);
    EXPECT_GT(black, 50);  // the outline
}

TEST_F(ImmediateGui, WhileAToolCapturesThePointerNeitherTheUiNorTheBoardGetsAPress) {
    PointerRouter router([this](Vec2 p) { worldTaps.push_back(p); });
    tool->captures = true;
    // (200, 150) is on the button and (400, 700) is clear of it. The second half sends the same
    // presses without capture and gets a click and a board tap, which shows that capture is what
    // stops them here.
    router.Down({200, 150});
    router.Up({200, 150});
    router.Down({400, 700});
    router.Up({400, 700});
    EXPECT_FALSE(router.pressOnGui());  // released
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(worldTaps.empty());

    tool->captures = false;
    router.Down({200, 150});
    router.Up({200, 150});
    // No Up follows, as the board's tap is expected on the press already. A total of one tap also
    // shows that the press on the button did not reach the board.
    router.Down({400, 700});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(worldTaps.size(), 1u);
}

TEST_F(ImmediateGui, EveryReleaseIsThatFramesPointerUpWhereverItLands) {
    PointerRouter router([this](Vec2 p) { worldTaps.push_back(p); });
    // Queued events wait for this hook, which delivers them in the Input stage of a step, so they
    // count as that frame's input.
    rt.AddHook(FrameStage::Input, [&router] { router.Deliver(); });
    tool->captures = true;
    router.QueueDown({500, 900});
    router.QueueUp({500, 900});
    // A second release with no press before it must still be listed, after the first.
    router.QueueUp({10, 10});
    rt.Step(1.0f / 60);
    const auto ups = Input::Of(rt).pointerUps();
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[0], (Vec2{500, 900}));
    EXPECT_EQ(ups[1], (Vec2{10, 10}));
    // The list belongs to one frame, so a step without releases leaves it empty.
    rt.Step(1.0f / 60);
    EXPECT_TRUE(Input::Of(rt).pointerUps().empty());
}

TEST_F(ImmediateGui, SteadyFramesWithToolsOnScreenAllocateNothing) {
    Vec2 scroll{0, 0};
    std::string field = "12";
    tool->captures = true;
    tool->draw = [&](gui::IGui& g) {
        gui::Style s;
        s.fontSize = 20;
        g.Box({0, 0, W, H}, Color(0, 0, 0, 0.5f));
        g.Label({0, 0, W, 20}, "16.7 ms (60 fps)", s);
        g.Button({20, 20, 100, 40}, "Close", s);
        g.TextField({220, 20, 300, 40}, field, s);
        g.BeginScrollView({0, 96, W, 864}, scroll, {0, 96, W - 27, 2000}, 27);
        for (int i = 0; i < 12; ++i) {
            g.PushId("row");
            g.Button({180, 96 + 48.0f * static_cast<float>(i), 180, 40}, "Show Reporter", s);
            g.PopId();
        }
        g.EndScrollView();
    };
    backend::OffscreenRenderer r(backend::OffscreenRenderer::Quality::Fast);
    RgbaImage img;
    // Drawn before counting so that buffers can reach their final size; the counted frames reuse
    // this renderer and image.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(r.Render(rt, W, H, img));
    ASSERT_TRUE(test_support::AllocationCounter::IsLive());
    test_support::CountedAllocations counted;
    for (int i = 0; i < 3; ++i) r.Render(rt, W, H, img);
    counted.Stop();
    EXPECT_EQ(counted.count(), 0) << counted.Describe();
}
