#pragma once
// A developer menu on a 540 x 960 screen of its own runtime, with the code's seed offset set, a UI
// event system beside it and a test hub; taps are given in screen pixels from the bottom-left.
#include <gtest/gtest.h>

#include <string>

#include "devtools/cheat/CheatCode.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/EventSystem.h"
#include "support/FakeHub.h"
#include "support/RecordingGui.h"

namespace menutest {

inline constexpr int W = 540;
inline constexpr int H = 960;
inline constexpr int32_t SEED_OFFSET = 12345;

inline constexpr engine::Vec2 TOP_RIGHT{500, 900};
inline constexpr engine::Vec2 BOTTOM_LEFT{40, 40};
inline constexpr engine::Vec2 TOP_LEFT{40, 900};
inline constexpr engine::Vec2 BOTTOM_RIGHT{500, 40};
inline constexpr engine::Vec2 MIDDLE{270, 480};

class MenuFixture : public ::testing::Test {
protected:
    MenuFixture() {
        rt.application().screenWidth = W;
        rt.application().screenHeight = H;
        rt.LoadScene("Menu", [this](engine::Scene& scene) {
            events = &scene.CreateRoot("EventSystem").AddComponent<engine::ui::EventSystem>();
            menu = &scene.CreateRoot("CheatCode").AddComponent<Zorvo::CheatCode>();
            menu->codeSeedOffset = SEED_OFFSET;
        });
    }

    void Tap(engine::Vec2 at, int times = 1) {
        for (int i = 0; i < times; ++i) menu->OnPointerRelease(at);
    }
    // Draws a pass and returns the entries' texts the list shows.
    std::vector<std::string> ListTexts() {
        gui.Draw(*menu);
        std::vector<std::string> texts;
        for (const auto& w : gui.widgets)
            if (w.depth == 1 && (w.kind == support::RecordingGui::Kind::Button ||
                                 (w.kind == support::RecordingGui::Kind::Label && !w.text.empty())))
                texts.push_back(w.text);
        return texts;
    }
    std::vector<std::string> EntryTexts() const {
        std::vector<std::string> texts;
        for (const auto& e : menu->entries().visible()) texts.push_back(e->buttonText);
        return texts;
    }

    engine::Runtime rt;
    support::FakeHub hub;
    support::RecordingGui gui;
    engine::ui::EventSystem* events = nullptr;
    Zorvo::CheatCode* menu = nullptr;
};

}  // namespace menutest
