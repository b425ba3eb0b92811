#pragma once
// The screen of a won level: one button that goes on to the next level (through the end-of-level
// interstitial).
#include <string_view>

#include "ui/game/ScreenLevelResult.h"

namespace Zorvo {

class ScreenLevelWin : public ScreenLevelResult {
public:
    ZORVO_SCREEN(ScreenLevelWin)
    // The ad placement the next button reports.
    static constexpr std::string_view PLACEMENT = "next_endgame";

    ScreenLevelWin() = default;
    ~ScreenLevelWin() override = default;

    // --- set in the scene
    engine::Ref<engine::ui::Button> btnNext;

    static constexpr auto CloneFields() {
        return std::tuple{ScreenLevelResult::CloneFields(), engine::Field{"btnNext", &ScreenLevelWin::btnNext}};
    }

    // The screen with its layout under `parent` (a canvas object), hidden.
    static ScreenLevelWin& Build(engine::GameObject& parent);

private:
    engine::Ref<engine::ui::Button>& DialogButton() override { return btnNext; }
    void OnResultClick() override;
};

}  // namespace Zorvo
