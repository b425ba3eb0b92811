/*
 * Checks how a canvas gets its scale, which graphics it visits and in what order, and how a camera
 * changes where it lies in the world. The scale arithmetic is tested first on a scaler alone, then
 * through a canvas that takes its factor from an enabled scaler or from its own field. The
 * draw-order test gathers the root canvases and walks the graphics of each in turn. The camera
 * test converts between pixels and world units in both directions, then removes the camera and
 * expects plain pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/platform/engine/ui/RectLayoutSupport.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testing;

TEST(CanvasScalerMath, ScaleFollowsTheMatchModeAndTheBlend) {
    using Mode = CanvasScaler::ScreenMatchMode;
    // On 1080 x 2400 the width ratio is 1 and the height ratio is 2400 / 1920 = 1.25. Match 0
    // takes the first and match 1 the second, while 0.5 gives their geometric mean, sqrt(1 x
    // 1.25), not the average 1.125. On 2160 x 1920 the ratios are 2 and 1: Expand takes the
    // smaller and Shrink the larger.
    struct Case {
        const char* name;
        Vec2 screen;
        Mode mode;
        float match;
        float scale;
    };
    const Case cases[] = {
        {"reference screen", {1080, 1920}, Mode::MatchWidthOrHeight, 0.3f, 1},
        {"half size", {540, 960}, Mode::MatchWidthOrHeight, 0.7f, 0.5f},
        {"taller, match width", {1080, 2400}, Mode::MatchWidthOrHeight, 0, 1},
        {"taller, match height", {1080, 2400}, Mode::MatchWidthOrHeight, 1, 1.25f},
        {"taller, halfway", {1080, 2400}, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(1.25f)},
        {"match out of range is clamped", {1080, 2400}, Mode::MatchWidthOrHeight, 3, 1.25f},
        {"wide, expand", {2160, 1920}, Mode::Expand, 0, 1},
        {"wide, shrink", {2160, 1920}, Mode::Shrink, 0, 2},
    };
    // The scaler belongs to no game object here, so the arithmetic must work from its settings and
    // the size passed in.
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    for (const Case& c : cases) {
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.scale, 1e-5f) << c.name;
    }
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({1080, 2400}), 1.5f);
}

TEST(CanvasScalerMath, UnusableSettingsGiveScaleOneAndOneWarning) {
    Runtime rt;
    std::vector<std::string> warnings;
    int token = Log::Subscribe([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Warning) warnings.push_back(m);
    });
    GameObject& go = rt.activeScene().CreateRoot("Canvas");
    auto& scaler = go.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // A zero width cannot serve as a divisor, so the scale falls back to 1.
    scaler.referenceResolution = {0, 1920};
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({1080, 1920}), 1);
    // The repeated call is what shows that the warning is not given again for the same bad
    // setting.
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({1080, 1920}), 1);
    // The listener holds a reference to the local vector, so it is removed before the ASSERT
    // below, which can leave the test early.
    Log::Unsubscribe(token);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Canvas'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("reference resolution"), std::string::npos) << warnings[0];
}

TEST(CanvasModel, ScaleComesFromTheEnabledScalerOrTheCanvasItself) {
    Runtime rt;
    SetScreen(rt, 1080, 2400);
    Canvas& canvas = MakeCanvas(rt);
    canvas.scaleFactor = 2;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2);
    auto& scaler = canvas.gameObject()->AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.25f);
    // At scale 1.25 the 1080 x 2400 screen is 864 x 1920 canvas units. The canvas pivot is its
    // centre, so the rectangle starts at minus half of each.
    ExpectRect(RectTransform::Of(*canvas.gameObject())->rect(), {-432, -960, 864, 1920}, "canvas units");
    scaler.SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2);
}

TEST(CanvasModel, GraphicsAreVisitedInDrawOrder) {
    Runtime rt;
    SetScreen(rt, 1000, 2000);
    Canvas& top = MakeCanvas(rt, "top");
    // This canvas is created first but has the higher order, so its graphic must come last.
    top.sortingOrder = 5;
    Canvas& base = MakeCanvas(rt, "base");
    GameObject& a = UiChild(*base.gameObject(), "a");
    a.AddComponent<Image>();
    UiChild(a, "a1").AddComponent<Text>();
    GameObject& hidden = UiChild(a, "hidden");
    hidden.AddComponent<Image>();
    hidden.SetActive(false);
    GameObject& nested = UiChild(*base.gameObject(), "nested");
    // A nested canvas with no sorting of its own is drawn at its place among its siblings, between
    // "a" and "c".
    nested.AddComponent<Canvas>();
    UiChild(nested, "n1").AddComponent<Image>();
    GameObject& off = UiChild(*base.gameObject(), "off");
    // Disabling a nested canvas removes the graphics below it, so "o1" is not visited although its
    // image is enabled.
    off.AddComponent<Canvas>().SetEnabled(false);
    UiChild(off, "o1").AddComponent<Image>();
    UiChild(*base.gameObject(), "b").AddComponent<Image>().SetEnabled(false);
    UiChild(*base.gameObject(), "c").AddComponent<Image>();
    UiChild(*top.gameObject(), "t").AddComponent<Image>();

    std::vector<Canvas*> roots;
    // Nested canvases are left out, which gives two roots for four canvases. They come sorted by
    // order, so walking them in turn yields the whole draw order.
    Canvas::CollectRootCanvases(roots);
    ASSERT_EQ(roots.size(), 2u);
    std::vector<std::string> order;
    for (Canvas* c : roots) c->ForEachGraphic([&](Graphic& g) { order.push_back(g.name()); });
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a1", "n1", "c", "t"}));
    EXPECT_FALSE(nested.GetComponent<Canvas>()->isRootCanvas());
}

TEST(CanvasModel, CameraCanvasFillsTheCameraView) {
    Runtime rt;
    SetScreen(rt, 1000, 2000);
    GameObject& camGo = rt.activeScene().CreateRoot("Camera");
    Camera& cam = camGo.AddComponent<Camera>();
    cam.orthographicSize = 5;  // 10 world units tall: 200 pixels per unit
    // From z = -10, a plane distance of 10 puts the canvas at world z = 0, as the corner check
    // below expects.
    camGo.transform().SetPosition({0, 0, -10});
    Canvas& canvas = MakeCanvas(rt);
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &cam;
    canvas.planeDistance = 10;
    GameObject& toast =
        UiChild(*canvas.gameObject(), "toast", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0}});
    RectTransform& r = *RectTransform::Of(toast);

    ExpectRect(r.ScreenRect(), {400, 950, 200, 100}, "on screen");
    Vec3 corners[4];
    // Index 0 is the lower-left corner and 2 the upper-right. At 200 pixels per unit, 200 x 100
    // pixels is 1 x 0.5 world units around the origin.
    r.GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, -0.5f, 1e-5f);
    EXPECT_NEAR(corners[0].y, -0.25f, 1e-5f);
    EXPECT_NEAR(corners[2].x, 0.5f, 1e-5f);
    EXPECT_NEAR(corners[2].z, 0, 1e-5f);
    EXPECT_TRUE(r.ContainsScreenPoint({500, 1000}));
    // The toast spans y 950 to 1050, so 1060 is just above it.
    EXPECT_FALSE(r.ContainsScreenPoint({500, 1060}));

    // A rise to world height 1 is 200 pixels up.
    toast.transform().SetPosition({0, 1, 0});
    ExpectRect(r.ScreenRect(), {400, 1150, 200, 100}, "raised");

    // Without a camera the canvas is an overlay.
    canvas.worldCamera = nullptr;
    // The world move above also changed the anchored position, so it is reset before checking the
    // overlay. World units are then pixels, and the centre is (500, 1000).
    r.SetAnchoredPosition({});
    ExpectRect(r.ScreenRect(), {400, 950, 200, 100}, "overlay");
    EXPECT_EQ(toast.transform().position(), (Vec3{500, 1000, 0}));
}
