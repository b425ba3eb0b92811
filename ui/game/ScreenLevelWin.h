#pragma once
// The screen of a won level: one button that goes on to the next level (through the end-of-level
// interstitial).
#include <string_view>

#include "platform/engine/Object.h"
#include "ui/screen/ScreenUI.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace Zorvo {

class ScreenLevelWin : public ScreenUI {
public:
    ZORVO_SCREEN(ScreenLevelWin)
    // The ad placement the next button reports.
    static constexpr std::string_view PLACEMENT = "next_endgame";

    ScreenLevelWin() = default;
    ~ScreenLevelWin() override = default;

    // --- set in the scene
    engine::Ref<engine::ui::Button> btnNext;

    // The screen with its layout under `parent` (a canvas object), hidden.
    static ScreenLevelWin& Build(engine::GameObject& parent);

    // Binds the next button once, when the engine first starts the screen's object.
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

public:
    // A template copy.
    ScreenLevelWin(const ScreenLevelWin& o) : ScreenUI(o), btnNext(o.btnNext) {}

private:
    void OnNextClick();
    bool m_IsWired = false;
};

}  // namespace Zorvo
