/*
 * Builds canvases and placed child objects, sets the screen size and compares rectangles, so that
 * tests can state a layout as plain numbers. Set the screen before reading any rectangle, since
 * canvas sizes follow from it.
 */
#pragma once
// Small builders for UI trees in tests: a 1000 x 2000 screen, a canvas at scale 1, rectangles.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Runtime.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine::ui::testing {

struct Layout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // With both anchors at one point this is the size itself; with stretched anchors it is added
    // to the span between them.
    Vec2 sizeDelta{100, 100};
    Vec2 position{};
};

inline RectTransform& Place(GameObject& go, const Layout& l) {
    RectTransform* rt = RectTransform::Of(go);
    // Any object can be passed, since a missing rectangle is added. All values are then written,
    // leaving nothing of an earlier layout.
    if (!rt) rt = &go.AddComponent<RectTransform>();
    rt->SetAnchors(l.anchorMin, l.anchorMax);
    rt->SetPivot(l.pivot);
    rt->SetSizeDelta(l.sizeDelta);
    rt->SetAnchoredPosition(l.position);
    return *rt;
}

inline GameObject& UiChild(GameObject& parent, const std::string& name, const Layout& l = {}) {
    GameObject& go = parent.AddChild(name);
    Place(go, l);
    return go;
}

inline Canvas& MakeCanvas(Runtime& rt, const std::string& name = "Canvas") {
    return rt.activeScene().CreateRoot(name).AddComponent<Canvas>();
}

inline void SetScreen(Runtime& rt, int w, int h) {
    rt.application().screenWidth = w;
    rt.application().screenHeight = h;
}

inline void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    // Floats near 2000 lie about 0.0001 apart, so this margin absorbs rounding but not a visible
    // shift.
    constexpr float EPS = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, EPS) << what;
    EXPECT_NEAR(actual.y, expected.y, EPS) << what;
    EXPECT_NEAR(actual.width, expected.width, EPS) << what;
    EXPECT_NEAR(actual.height, expected.height, EPS) << what;
}

}  // namespace engine::ui::testing
