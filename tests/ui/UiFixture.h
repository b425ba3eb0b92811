#pragma once
// The UI tests' fixture: a fresh runtime on the virtual clock (its registries start empty), and small
// builders for canvases, screens and buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "support/LogCapture.h"

namespace uitest {

using Journal = std::vector<std::string>;

class UiTest : public ::testing::Test {
protected:
    // Whole frames of `dt` adding up to `seconds`.
    void Advance(double seconds, float dt = 0.1f) {
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) rt.Step(dt);
    }

    // An overlay canvas spanning the 1080 x 1920 screen, with UI input on.
    engine::GameObject& MakeCanvas(const std::string& name = "Canvas") {
        engine::GameObject& root = rt.activeScene().CreateRoot(name);
        root.AddComponent<engine::ui::Canvas>();
        rt.activeScene().CreateRoot("EventSystem").AddComponent<engine::ui::EventSystem>();
        return root;
    }
    // A UI child of `w` x `h` canvas units, centred in its parent.
    static engine::GameObject& MakeRect(engine::GameObject& parent, const std::string& name, float w = 1080,
                                        float h = 1920) {
        engine::GameObject& go = parent.AddChild(name);
        go.AddComponent<engine::ui::RectTransform>().SetSizeDelta({w, h});
        return go;
    }
    // A 200 x 100 button at the middle of the screen.
    static engine::ui::Button& MakeButton(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& go = MakeRect(parent, name, 200, 100);
        go.AddComponent<engine::ui::Image>();
        return go.AddComponent<engine::ui::Button>();
    }
    static constexpr engine::Vec2 SCREEN_MIDDLE{540, 960};

    engine::Runtime rt;
    tween::Tweens& tw = tween::Tweens::Of(rt);
    support::LogCapture log;
};

}  // namespace uitest
