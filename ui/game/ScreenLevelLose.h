#pragma once
// The screen of a lost level: one button that plays the level again (through the end-of-level
// interstitial).
#include <string_view>

#include "ui/game/ScreenLevelResult.h"

namespace Zorvo {

class ScreenLevelLose : public ScreenLevelResult {
public:
    ZORVO_SCREEN(ScreenLevelLose)
    // The ad placement and button name the retry button reports.
    static constexpr std::string_view PLACEMENT = "retry";

    ScreenLevelLose() = default;
    ~ScreenLevelLose() override = default;

    // --- set in the scene
    engine::Ref<engine::ui::Button> btnRetry;

    static constexpr auto CloneFields() {
        return std::tuple{ScreenLevelResult::CloneFields(), engine::Field{"btnRetry", &ScreenLevelLose::btnRetry}};
    }

    // The screen with its layout under `parent` (a canvas object), hidden.
    static ScreenLevelLose& Build(engine::GameObject& parent);

private:
    engine::Ref<engine::ui::Button>& DialogButton() override { return btnRetry; }
    void OnResultClick() override;
    // Why the level was lost and what was left unused (the extra slot, an undo) beside Retry. Only
    // words: a loss is reported when it happens, so nothing on this card takes the level back.
    std::string Summary() const override;
};

}  // namespace Zorvo
