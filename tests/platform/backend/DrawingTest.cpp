/*
 * Renders small scenes offscreen and checks single pixels against the colours that were put in. A
 * test builds its scene in the fixture's Runtime, renders it, and reads pixels at points that
 * ScreenOf converts from world units, or at UI positions given directly in pixels. Later tests
 * cover PNG files, refused requests and the heap allocations of repeated frames. Objects are
 * created inside LoadScene's callback, and tests that change them afterwards keep plain pointers,
 * so they rely on that scene staying loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/backend/Offscreen.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/platform/backend/SceneSupport.h"
#include "tests/support/CountingAllocator.h"

using namespace engine;
using namespace backend_test;
using backend::OffscreenRenderer;
using backend::Rgba;
using backend::RgbaImage;

namespace {

class Drawing : public ::testing::Test {
protected:
    // The points from ScreenOf must fit the picture that Render makes, so the application's screen
    // gets the same W by H before a scene is built.
    void SetUp() override {
        rt.application().screenWidth = W;
        rt.application().screenHeight = H;
    }
    // Each call has its own renderer, so no renderer state carries over between two pictures of
    // one test. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    RgbaImage Render(OffscreenRenderer::Quality q = OffscreenRenderer::Quality::Smooth) {
        RgbaImage img;
        OffscreenRenderer r(q);
        EXPECT_TRUE(r.Render(rt, W, H, img));
        return img;
    }
    Runtime rt;
};

TEST_F(Drawing, MeshesAppearInTheirColoursWhereTheCameraSeesThem) {
    rt.LoadScene("s", [](Scene& s) {
        AddMainCamera(s);
        // The disc is 1 unit wide, a radius of 0.5. The ring is 2 wide with an inner ratio of 0.5,
        // so its band runs from radius 0.5 to 1 around (1, -2). The two band points below lie at
        // radius 0.75, to the right and above.
        AddMesh(s, "disc", MakeMesh(MeshKind::Disc, {1, 1, 0}), {-1.5f, 2, 0}, {Mat(RED)});
        AddMesh(s, "ring", MakeMesh(MeshKind::Ring, {2, 2, 0}, 0, 0.5f), {1, -2, 0}, {Mat(BLUE)});
    });
    RgbaImage img = Render();
    ASSERT_EQ(img.width, W);
    ASSERT_EQ(img.height, H);
    EXPECT_TRUE(Near(img.AtScreen(ScreenOf({-1.5f, 2, 0})), RED))
        << ::testing::PrintToString(img.AtScreen(ScreenOf({-1.5f, 2, 0})));
    // The band of the ring, not its hole.
    EXPECT_TRUE(Near(img.AtScreen(ScreenOf({1.75f, -2, 0})), BLUE));
    EXPECT_TRUE(Near(img.AtScreen(ScreenOf({1, -1.25f, 0})), BLUE));
    EXPECT_FALSE(Near(img.AtScreen(ScreenOf({1, -2, 0})), BLUE, 60));
    // Outside both shapes: neither colour.
    for (Vec3 p : {Vec3{-1.5f, 2.8f, 0}, Vec3{2.2f, -2, 0}}) {
        // The points are 0.8 from the disc's centre and 1.2 from the ring's, past their radii of
        // 0.5 and 1.
        Rgba px = img.AtScreen(ScreenOf(p));
        EXPECT_FALSE(Near(px, RED, 60) || Near(px, BLUE, 60)) << p.x << "," << p.y;
    }
}

TEST_F(Drawing, HigherSortingOrderDrawsOverEvenWhenListedFirst) {
    rt.LoadScene("s", [](Scene& s) {
        AddMainCamera(s);
        // Both quads lie at the same depth, and drawing in list order would leave yellow on top,
        // so the order 5 against 0 has to decide.
        AddMesh(s, "top", MakeMesh(MeshKind::Quad, {2, 2, 0}), {0, 0, 0}, {Mat(GREEN)}, 5);
        AddMesh(s, "bottom", MakeMesh(MeshKind::Quad, {3, 3, 0}), {0, 0, 0}, {Mat(YELLOW)}, 0);
    });
    RgbaImage img = Render();
    EXPECT_TRUE(Near(img.AtScreen(ScreenOf({0, 0, 0})), GREEN));
    // x = 1.3 is past the green quad's edge at 1 but inside the yellow one's at 1.5.
    EXPECT_TRUE(Near(img.AtScreen(ScreenOf({1.3f, 0, 0})), YELLOW));
}

// A side sheet: two layers over a base slot, band i in slot i + 1, a weight of 100 takes a band away.
TEST_F(Drawing, RingBandsShrinkAwayWithTheirBlendShapeWeights) {
    SkinnedMeshRenderer* side = nullptr;
    rt.LoadScene("s", [&](Scene& s) {
        AddMainCamera(s);
        side = &AddMesh<SkinnedMeshRenderer>(s, "side", MakeMesh(MeshKind::Ring, {4, 4, 0}, 2, 0.5f), {0, 0, 0},
                                             {Mat(TAN), Mat(RED, "+"), Mat(BLUE, "#")});
    });
    // Radii in world units: the face runs from 1 to 2.
    auto at = [](float r) { return ScreenOf({r, 0, 0}); };
    // The sampled radii lie around the border between the bands. Equal bands on a face from 1 to 2
    // meet at 1.5, so 1.2 is red and 1.6 blue. With the outer weight at 50 the border has to move
    // past 1.6 but stay below 1.9.
    struct Case {
        float inner, outer;  // weights
        Color at1_2, at1_6, at1_9;
    } cases[] = {
        {0, 0, RED, BLUE, BLUE},    // both layers, equal bands
        {0, 50, RED, RED, BLUE},    // the outer layer half gone: the inner one widens
        {0, 100, RED, RED, RED},    // the outer layer taken
        {100, 100, TAN, TAN, TAN},  // nothing left: the face shows the base
    };
    for (const Case& c : cases) {
        side->SetBlendShapeWeight(0, c.inner);
        side->SetBlendShapeWeight(1, c.outer);
        RgbaImage img = Render();
        EXPECT_TRUE(Near(img.AtScreen(at(1.2f)), c.at1_2)) << c.inner << "/" << c.outer;
        EXPECT_TRUE(Near(img.AtScreen(at(1.6f)), c.at1_6)) << c.inner << "/" << c.outer;
        EXPECT_TRUE(Near(img.AtScreen(at(1.9f)), c.at1_9)) << c.inner << "/" << c.outer;
    }
}

TEST_F(Drawing, ParticlesAreDrawnAsDiscsInTheirColour) {
    ParticleSystem* ps = nullptr;
    rt.LoadScene("s", [&](Scene& s) {
        AddMainCamera(s);
        GameObject& go = s.CreateRoot("fx");
        go.transform().SetPosition({1, 1, 0});
        ps = &go.AddComponent<ParticleSystem>();
        // With automatic play off, the first picture shows the spot without particles, so yellow
        // there later comes from Emit.
        ps->playOnAwake = false;
        ps->shape = ParticleShape::Point;
        // No speed and a point shape keep the particles at the object's position, where the pixel
        // is read.
        ps->startSpeed = 0;
        ps->startSize = 0.5f;
        ps->startLifetime = 10;
        ps->startColor = YELLOW;
    });
    RgbaImage before = Render();
    EXPECT_FALSE(Near(before.AtScreen(ScreenOf({1, 1, 0})), YELLOW, 40));
    ps->Emit(3);
    ASSERT_GT(ps->particleCount(), 0u);
    RgbaImage after = Render();
    EXPECT_TRUE(Near(after.AtScreen(ScreenOf({1, 1, 0})), YELLOW));
}

// Without a GPU shapes are hard-edged: exactly the pixels whose centres fall inside are filled, and a
// translucent shape is blended over each of them once (no gaps or doubled seams between its pieces).
TEST_F(Drawing, FastFramesFillTheCoveredPixelsOnceEach) {
    MeshRenderer* disc = nullptr;
    MeshRenderer* ring = nullptr;
    // Half transparent, so that a pixel blended twice can be told apart: over a blue channel of
    // 0.20, one blend with 0.86 gives 0.53 and a second one 0.695.
    const Color glass{BLUE.r, BLUE.g, BLUE.b, 0.5f};
    rt.LoadScene("s", [&](Scene& s) {
        AddMainCamera(s);
        // These positions put the centres off the pixel grid: -1.23 units is -118.08 pixels.
        disc = &AddMesh(s, "disc", MakeMesh(MeshKind::Disc, {1, 1, 0}), {-1.23f, 2.07f, 0}, {Mat(RED)});
        ring = &AddMesh(s, "ring", MakeMesh(MeshKind::Ring, {2, 2, 0}, 0, 0.5f), {0.61f, -1.94f, 0}, {Mat(glass)});
    });
    const RgbaImage img = Render(OffscreenRenderer::Quality::Fast);
    disc->SetEnabled(false);
    ring->SetEnabled(false);
    // The same frame without the shapes gives the colour under each pixel, so the checks need not
    // know how the backdrop is painted.
    const RgbaImage bare = Render(OffscreenRenderer::Quality::Fast);
    // Distance from a pixel's centre to a shape's centre, in pixels (96 per unit).
    auto distance = [](int x, int y, Vec3 centre) {
        const Vec2 c = ScreenOf(centre);
        // At counts rows from the top while ScreenOf measures y from the bottom, hence H - y. The
        // half moves to the pixel's centre, so row 0 is at 959.5.
        const float dx = static_cast<float>(x) + 0.5f - c.x, dy = static_cast<float>(H - y) - 0.5f - c.y;
        return std::sqrt(dx * dx + dy * dy);
    };
    int inside = 0, band = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Rgba px = img.At(x, y), under = bare.At(x, y);
            const float d = distance(x, y, {-1.23f, 2.07f, 0});
            // The disc's radius is 48 pixels. Pixels between 47 and 49 are left out, as rounding
            // at the edge could go either way; outside that the picture must equal the bare one
            // exactly.
            if (d < 47) {
                ++inside;
                ASSERT_TRUE(Near(px, RED)) << x << "," << y << " " << ::testing::PrintToString(px);
            } else if (d > 49 && d < 60) {
                ASSERT_EQ(px, under) << x << "," << y;
            }
            const float e = distance(x, y, {0.61f, -1.94f, 0});
            // The ring's radii are 48 and 96 pixels, with the same margin of one pixel on both
            // sides of each edge.
            const bool inBand = e > 49 && e<95, outside = e> 97 && e < 110, hole = e < 47;
            if (inBand) {
                ++band;
                // One blend at alpha 0.5 is the mean of the glass and the colour under it.
                const Color expected{(under.r / 255.0f + glass.r) * 0.5f, (under.g / 255.0f + glass.g) * 0.5f,
                                     (under.b / 255.0f + glass.b) * 0.5f, 1};
                ASSERT_TRUE(Near(px, expected)) << x << "," << y << " " << ::testing::PrintToString(px);
            } else if (outside || hole) {
                ASSERT_EQ(px, under) << x << "," << y;
            }
        }
    EXPECT_GT(inside, 6500);  // about pi * 47^2
    // About pi * (95^2 - 49^2), or 20800. The two counts make sure that the checks in the loop
    // really covered whole shapes.
    EXPECT_GT(band, 20000);
}

struct UiScene {
    ui::Image* plain = nullptr;
    ui::Button* live = nullptr;
    ui::Button* greyed = nullptr;
    ui::Text* caption = nullptr;
};

// Spaces the pieces so that no two rectangles overlap: the panel covers y 750..850, the buttons
// 450..550 and the caption 160..240. A pixel read in one of them is not covered by another.
UiScene BuildUi(Runtime& rt) {
    UiScene u;
    rt.LoadScene("ui", [&](Scene& s) {
        AddMainCamera(s);
        GameObject& canvasGo = s.CreateRoot("Canvas");
        canvasGo.AddComponent<ui::Canvas>();
        u.plain = &UiNode(canvasGo, "panel", {150, 800}, {200, 100}).gameObject()->AddComponent<ui::Image>();
        u.plain->color = GREEN;
        for (int i = 0; i < 2; ++i) {
            GameObject& b = *UiNode(canvasGo, i ? "greyed" : "live", {150.0f + 240 * i, 500}, {200, 100}).gameObject();
            b.AddComponent<ui::Image>().color = BLUE;
            ui::Button& button = b.AddComponent<ui::Button>();
            button.interactable = i == 0;
            (i ? u.greyed : u.live) = &button;
        }
        u.caption = &UiNode(canvasGo, "caption", {270, 200}, {400, 80}).gameObject()->AddComponent<ui::Text>();
        u.caption->text = "LEVEL 12";
        u.caption->fontSize = 48;
        u.caption->alignment = ui::TextAnchor::MiddleCenter;
        u.caption->color = Color::white();
    });
    return u;
}

TEST_F(Drawing, UiImagesAndButtonsShowTheirColoursAndAGreyedButtonLooksDifferent) {
    BuildUi(rt);
    RgbaImage img = Render();
    EXPECT_TRUE(Near(img.AtScreen({150, 800}), GREEN));
    // Below the gloss of the button face.
    const Rgba live = img.AtScreen({150, 480});
    const Rgba greyed = img.AtScreen({390, 480});
    EXPECT_TRUE(Near(live, BLUE)) << ::testing::PrintToString(live);
    EXPECT_FALSE(Near(greyed, BLUE, 40)) << ::testing::PrintToString(greyed);
    // Grey: its channels close together, unlike the blue.
    EXPECT_LT(std::abs(greyed.r - greyed.b), 30);
}

TEST_F(Drawing, TextIsDrawnInsideItsRectangleInItsColour) {
    UiScene u = BuildUi(rt);
    // Counts nearly white pixels in a screen rectangle. Glyph edges mixed with the backdrop can
    // fall below the limit, so callers ask for a minimum where text is expected.
    auto whiteIn = [](const RgbaImage& img, float x0, float x1, float y0, float y1) {
        int n = 0;
        for (float y = y0; y < y1; y += 1)
            for (float x = x0; x < x1; x += 1) {
                Rgba p = img.AtScreen({x, y});
                n += p.r > 235 && p.g > 235 && p.b > 235;
            }
        return n;
    };
    RgbaImage img = Render();
    EXPECT_GT(whiteIn(img, 70, 470, 160, 240), 200);
    // This strip lies between the caption, which ends at y 240, and the buttons, which start at
    // 450, so white here would be text outside its rectangle.
    EXPECT_EQ(whiteIn(img, 0, W, 260, 420), 0);
    // Without the text the same area must have no white, which shows that the first count came
    // from the glyphs.
    u.caption->text.clear();
    EXPECT_EQ(whiteIn(Render(), 70, 470, 160, 240), 0);
}

TEST_F(Drawing, PngIsWrittenAndReadsBackAsTheSamePicture) {
    BuildUi(rt);
    // The process id keeps test processes that run at the same time from sharing a file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("unwind-backend-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(backend::RenderToPng(rt, W, H, path));
    RgbaImage read;
    ASSERT_TRUE(backend::LoadPng(path, read));
    RgbaImage direct;
    ASSERT_TRUE(backend::RenderToPixels(rt, W, H, direct));
    EXPECT_EQ(read.width, W);
    EXPECT_EQ(read.height, H);
    // PNG is lossless, so the pixels are compared exactly, without a tolerance.
    EXPECT_EQ(read.pixels, direct.pixels);
    std::filesystem::remove(path);
    // The screen size the game sees is left as it was.
    EXPECT_EQ(rt.application().screenWidth, W);
}

TEST_F(Drawing, BadRequestsAreLoggedAndRefused) {
    std::vector<std::string> errors;
    // Subscribed before the scene is built, so an error logged while building it would also upset
    // the count of three.
    int token = Log::Subscribe([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Error) errors.push_back(m);
    });
    BuildUi(rt);
    RgbaImage img;
    EXPECT_FALSE(backend::RenderToPixels(rt, 0, 100, img));
    EXPECT_FALSE(backend::RenderToPng(rt, 64, 64, "/nonexistent-folder/unwind/shot.png"));
    EXPECT_FALSE(backend::LoadPng("/nonexistent-folder/nothing.png", img));
    // The handler writes to the local errors, so it must be removed before this function ends.
    Log::Unsubscribe(token);
    ASSERT_EQ(errors.size(), 3u);
    // This is the refused size, width 0 by height 100, not a hexadecimal number.
    EXPECT_NE(errors[0].find("0x100"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("/nonexistent-folder/unwind/shot.png"), std::string::npos) << errors[1];
}

TEST_F(Drawing, SteadyFramesAllocateNothing) {
    BuildUi(rt);
    rt.LoadScene("both", [](Scene& s) {
        AddMainCamera(s);
        AddMesh<SkinnedMeshRenderer>(s, "side", MakeMesh(MeshKind::Ring, {2, 2, 0}, 3, 0.4f), {0, 1, 0},
                                     {Mat(TAN), Mat(RED, "+"), Mat(BLUE, "#"), Mat(GREEN, "=")});
        AddMesh(s, "tail", MakeMesh(MeshKind::Tail, {0.4f, 0.6f, 0}), {0.5f, 0.8f, 0}, {Mat(BLUE, "#")}, 3);
        GameObject& canvasGo = s.CreateRoot("Canvas");
        canvasGo.AddComponent<ui::Canvas>();
        auto& t = UiNode(canvasGo, "t", {270, 100}, {400, 80}).gameObject()->AddComponent<ui::Text>();
        t.text = "Tap <color=#FFCC00>a roll</color>";
        t.fontSize = 32;
        UiNode(canvasGo, "b", {270, 300}, {200, 80}).gameObject()->AddComponent<ui::Image>();
    });
    OffscreenRenderer r(OffscreenRenderer::Quality::Fast);
    RgbaImage img;
    // The same renderer and image serve all six frames, so these first three can grow buffers and
    // fill caches before counting starts.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(r.Render(rt, W, H, img));
    // If the counter were not working, the zero expected below would prove nothing.
    ASSERT_TRUE(test_support::AllocationCounter::IsLive());
    test_support::CountedAllocations counted;
    for (int i = 0; i < 3; ++i) r.Render(rt, W, H, img);
    // Stopped before the check, whose message may itself allocate.
    counted.Stop();
    EXPECT_EQ(counted.count(), 0) << counted.Describe();
}

}  // namespace
