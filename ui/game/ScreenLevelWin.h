#pragma once
// The screen of a won level: one button that goes on to the next level (through the end-of-level
// interstitial).
#include <string_view>
#include <vector>

#include "ui/game/ScreenLevelResult.h"

namespace engine::ui {
class Image;
}

namespace Zorvo {

class ScreenLevelWin : public ScreenLevelResult {
public:
    ZORVO_SCREEN(ScreenLevelWin)
    // The ad placement the next button reports.
    static constexpr std::string_view PLACEMENT = "next_endgame";

    ScreenLevelWin() = default;
    ~ScreenLevelWin() override = default;

    static constexpr engine::Color STAR_EARNED{0.98f, 0.74f, 0.18f, 1};
    static constexpr engine::Color STAR_MISSED{0.78f, 0.78f, 0.80f, 1};

    // --- set in the scene
    engine::Ref<engine::ui::Button> btnNext;
    std::vector<engine::Ref<engine::ui::Image>> listStars;  // left to right

    static constexpr auto CloneFields() {
        return std::tuple{ScreenLevelResult::CloneFields(), engine::Field{"btnNext", &ScreenLevelWin::btnNext},
                          engine::Field{"listStars", &ScreenLevelWin::listStars}};
    }

    // The stars the level that just ended earned (StarRating), 0 without a level play.
    int EarnedStars() const;

    // The screen with its layout under `parent` (a canvas object), hidden.
    static ScreenLevelWin& Build(engine::GameObject& parent);

private:
    engine::Ref<engine::ui::Button>& DialogButton() override { return btnNext; }
    void OnResultClick() override;
    // Moves and time; the stars are painted alongside.
    std::string Summary() const override;
};

}  // namespace Zorvo
