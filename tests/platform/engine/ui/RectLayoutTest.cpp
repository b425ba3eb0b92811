/*
 * Checks how anchors, pivot, size delta and position become a pixel rectangle, and how edits to
 * one of them affect the others. The tests place rectangles under a canvas, read the screen
 * rectangle, change the layout, the transform or the screen size, and read again. Most reads need
 * no update call in between; the transform positions in the force-update test are read after an
 * explicit update. The last test applies the same kind of check to the covered part of a filled
 * image.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "tests/platform/engine/ui/RectLayoutSupport.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testing;

namespace {

// The 1000 x 2000 screen is set before a canvas exists. Tests that need another size change it
// themselves.
class RectLayout : public ::testing::Test {
protected:
    void SetUp() override { SetScreen(rt, 1000, 2000); }
    Runtime rt;
};

}  // namespace

TEST_F(RectLayout, AnchorsAndPivotsPlaceARectangleInsideTheCanvas) {
    // A side is the anchor span times the parent's side plus the size delta, and the pivot lies at
    // the anchor point plus the position. For the upper-right corner the pivot is at (990, 1980),
    // and taking off 100 x 50 gives (890, 1930). For the stretch with margins the width is 1000 -
    // 40 = 960 around x 500, so it starts at 20.
    struct Case {
        const char* name;
        Layout layout;
        Rect screen;
    };
    const Case cases[] = {
        {"centre point", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0}}, {400, 950, 200, 100}},
        {"centre point moved", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {50, -20}}, {450, 930, 200, 100}},
        {"lower-left corner", {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}}, {10, 20, 100, 50}},
        {"upper-right corner", {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}}, {890, 1930, 100, 50}},
        {"quarter point", {{.25f, .75f}, {.25f, .75f}, {.5f, .5f}, {100, 100}, {0, 0}}, {200, 1450, 100, 100}},
        {"stretch with margins", {{0, 0}, {1, 1}, {.5f, .5f}, {-40, -60}, {0, 0}}, {20, 30, 960, 1940}},
        {"stretch, corner pivot", {{0, 0}, {1, 1}, {0, 0}, {-10, -10}, {5, 5}}, {5, 5, 990, 1990}},
        {"top bar", {{0, 1}, {1, 1}, {.5f, 1}, {0, 150}, {0, 0}}, {0, 1850, 1000, 150}},
        {"bottom bar raised", {{0, 0}, {1, 0}, {.5f, 0}, {-100, 80}, {0, 40}}, {50, 40, 900, 80}},
    };
    Canvas& canvas = MakeCanvas(rt);
    for (const Case& c : cases) {
        // Earlier cases stay on the canvas as siblings, which must not influence one another's
        // rectangles.
        GameObject& go = UiChild(*canvas.gameObject(), c.name, c.layout);
        ExpectRect(RectTransform::Of(go)->ScreenRect(), c.screen, c.name);
    }
}

TEST_F(RectLayout, NestedRectanglesFollowTheirParentsRectangleAndScale) {
    Canvas& canvas = MakeCanvas(rt);
    // The panel's pivot is its lower-left corner, placed 100 right and up from the canvas centre:
    // (600, 1100). The fill is 20 smaller each way, so it starts 10 further in. The dot sits at
    // the fill's centre (800, 1250), less half its size.
    GameObject& panel =
        UiChild(*canvas.gameObject(), "panel", {{.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 300}, {100, 100}});
    GameObject& fill = UiChild(panel, "fill", {{0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}});
    GameObject& corner = UiChild(panel, "corner", {{1, 0}, {1, 0}, {1, 0}, {50, 50}, {0, 0}});
    GameObject& dot = UiChild(fill, "dot", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 10}, {0, 0}});

    ExpectRect(RectTransform::Of(panel)->ScreenRect(), {600, 1100, 400, 300}, "panel");
    ExpectRect(RectTransform::Of(fill)->ScreenRect(), {610, 1110, 380, 280}, "fill");
    ExpectRect(RectTransform::Of(corner)->ScreenRect(), {950, 1100, 50, 50}, "corner");
    ExpectRect(RectTransform::Of(dot)->ScreenRect(), {795, 1245, 10, 10}, "dot");

    // A popup scaling in grows from its pivot, taking its children along.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(RectTransform::Of(panel)->ScreenRect(), {600, 1100, 200, 150}, "half panel");
    // The fill's inset of 10 is halved along with its size: 600 + 5 = 605, and 380 / 2 = 190.
    ExpectRect(RectTransform::Of(fill)->ScreenRect(), {605, 1105, 190, 140}, "half fill");

    // The parent's size feeds the children's: a wider panel widens the stretched child and moves the
    // right-anchored one.
    panel.transform().SetLocalScale({1, 1, 1});
    // The panel now runs from x 600 to 900. The fill becomes 300 - 20 = 280 wide and the 50 wide
    // corner starts at 850.
    RectTransform::Of(panel)->SetSizeDelta({300, 300});
    ExpectRect(RectTransform::Of(fill)->ScreenRect(), {610, 1110, 280, 280}, "narrower fill");
    ExpectRect(RectTransform::Of(corner)->ScreenRect(), {850, 1100, 50, 50}, "corner follows edge");
    // The anchored position is measured from the anchor, so it stays zero while the edge moves.
    EXPECT_EQ(RectTransform::Of(corner)->anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(RectLayout, CanvasScaleMapsCanvasUnitsToPixels) {
    Canvas& canvas = MakeCanvas(rt);
    auto& scaler = canvas.gameObject()->AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Both screen sides are twice the reference, so the scale is 2 however width and height are
    // blended.
    scaler.referenceResolution = {500, 1000};
    GameObject& box = UiChild(*canvas.gameObject(), "box", {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 10}});

    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2);
    ExpectRect(RectTransform::Of(*canvas.gameObject())->rect(), {-250, -500, 500, 1000}, "canvas in canvas units");
    // Position and size are both scaled: 10 becomes 20, and 100 x 50 becomes 200 x 100.
    ExpectRect(RectTransform::Of(box)->ScreenRect(), {20, 20, 200, 100}, "box in pixels");

    // A new screen size is picked up on the next read.
    SetScreen(rt, 500, 1000);
    ExpectRect(RectTransform::Of(box)->ScreenRect(), {10, 10, 100, 50}, "box after resize");
}

TEST_F(RectLayout, EditingAnchorsPivotAndSizeKeepsWhatTheEditorKeeps) {
    Canvas& canvas = MakeCanvas(rt);
    GameObject& go = UiChild(*canvas.gameObject(), "banner", {{0, 0}, {1, 0}, {.5f, 0}, {0, 120}, {0, 0}});
    RectTransform& r = *RectTransform::Of(go);

    // Banner backdrop: a new height, the same width, the same bottom edge.
    r.SetSizeWithCurrentAnchors(Axis::Vertical, 200);
    ExpectRect(r.ScreenRect(), {0, 0, 1000, 200}, "taller banner");

    // Offsets are the insets from the anchors.
    r.SetOffsetMin({10, 5});
    r.SetOffsetMax({-30, 205});
    ExpectRect(r.ScreenRect(), {10, 5, 960, 200}, "inset banner");
    EXPECT_EQ(r.offsetMin(), (Vec2{10, 5}));
    EXPECT_EQ(r.offsetMax(), (Vec2{-30, 205}));

    // Slide set-up: centre anchors with the old size leave it where it was; then one width to the
    // right is just off screen.
    GameObject& screen = UiChild(*canvas.gameObject(), "screen", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    RectTransform& s = *RectTransform::Of(screen);
    // The size is read while the anchors still stretch. Once they meet at a point, the zero size
    // delta would leave no area.
    Rect before = s.rect();
    s.SetAnchors({.5f, .5f}, {.5f, .5f});
    s.SetSizeDelta(before.size());
    ExpectRect(s.ScreenRect(), {0, 0, 1000, 2000}, "centre anchored screen");
    s.SetAnchoredPosition({s.rect().width, 0});
    ExpectRect(s.ScreenRect(), {1000, 0, 1000, 2000}, "slid right");
}

TEST_F(RectLayout, MovingTheTransformMovesTheRectangle) {
    Canvas& canvas = MakeCanvas(rt);
    GameObject& toast = UiChild(*canvas.gameObject(), "toast", {{.5f, 0}, {.5f, 0}, {.5f, .5f}, {300, 80}, {0, 300}});
    RectTransform& r = *RectTransform::Of(toast);

    // Local position zero is the parent's pivot, whatever the anchors.
    toast.transform().SetLocalPosition({0, 0, 0});
    // The canvas pivot is at (500, 1000) and the toast's anchor at (500, 0), so the anchored y is
    // 1000. The 80 high toast then starts at 960.
    EXPECT_EQ(r.anchoredPosition(), (Vec2{0, 1000}));
    ExpectRect(r.ScreenRect(), {350, 960, 300, 80}, "toast at centre");

    // A world move (pixels on an overlay canvas) is taken over too.
    toast.transform().SetPosition({500, 1500, 0});
    ExpectRect(r.ScreenRect(), {350, 1460, 300, 80}, "toast raised");
    // World y 1500 less the anchor's y of 0 gives 1500; x is already on the anchor.
    EXPECT_EQ(r.anchoredPosition(), (Vec2{0, 1500}));

    // And an anchored-position write wins over the last Transform move.
    toast.transform().SetLocalPosition({123, 456, 0});
    r.SetAnchoredPosition({0, 100});
    // Nothing of the move to (123, 456) remains: the pivot is at (500, 100), less half of 300 x
    // 80.
    ExpectRect(r.ScreenRect(), {350, 60, 300, 80}, "anchored again");
}

TEST_F(RectLayout, ForceUpdateBringsEveryTransformInStep) {
    Canvas& canvas = MakeCanvas(rt);
    GameObject& panel = UiChild(*canvas.gameObject(), "panel", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    GameObject& corner = UiChild(panel, "corner", {{1, 1}, {1, 1}, {1, 1}, {10, 10}, {0, 0}});
    Canvas::ForceUpdateCanvases();
    // The corner's pivot is its upper-right point, so its transform lies exactly on the screen's
    // corner.
    EXPECT_EQ(corner.transform().position(), (Vec3{1000, 2000, 0}));
    SetScreen(rt, 800, 600);
    // The second update must carry the new size through the stretched panel down to its child.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(corner.transform().position(), (Vec3{800, 600, 0}));
}

TEST_F(RectLayout, FilledImageCoversItsShareFromTheOrigin) {
    Canvas& canvas = MakeCanvas(rt);
    GameObject& bar = UiChild(*canvas.gameObject(), "bar", {{0, 0}, {0, 0}, {0, 0}, {200, 40}, {0, 0}});
    Image& img = bar.AddComponent<Image>();
    img.type = Image::Type::Filled;
    // A quarter of 200 is 50. Origin 0 keeps it at the left edge; origin 1 moves the start to 200
    // - 50 = 150.
    img.SetFillAmount(0.25f);
    ExpectRect(img.FilledRect(), {0, 0, 50, 40}, "from left");
    img.fillOrigin = 1;
    ExpectRect(img.FilledRect(), {150, 0, 50, 40}, "from right");
    img.fillMethod = Image::FillMethod::Vertical;
    // At a full amount the rectangle is whole, so the origin left at 1 makes no difference here.
    img.SetFillAmount(2);  // kept at full
    ExpectRect(img.FilledRect(), {0, 0, 200, 40}, "full");
    // NaN must not reach the stored amount, which still reads 1.
    img.SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(img.fillAmount(), 1);
}
