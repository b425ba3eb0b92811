#pragma once
// The screen of a lost level: one button that plays the level again (through the end-of-level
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

class ScreenLevelLose : public ScreenUI {
public:
    ZORVO_SCREEN(ScreenLevelLose)
    // The ad placement and button name the retry button reports.
    static constexpr std::string_view PLACEMENT = "retry";

    ScreenLevelLose() = default;
    ~ScreenLevelLose() override = default;

    // --- set in the scene
    engine::Ref<engine::ui::Button> btnRetry;

    // The screen with its layout under `parent` (a canvas object), hidden.
    static ScreenLevelLose& Build(engine::GameObject& parent);

    // Binds the retry button once, when the engine first starts the screen's object.
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

public:
    // A template copy.
    ScreenLevelLose(const ScreenLevelLose& o) : ScreenUI(o), btnRetry(o.btnRetry) {}

private:
    void OnRetryClick();
    bool m_IsWired = false;
};

}  // namespace Zorvo
