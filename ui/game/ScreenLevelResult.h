#pragma once
// The screen at the end of a level: a dialog whose one button can be pressed once per showing and
// leads on through the end-of-level interstitial, and a summary line filled in at each showing from
// the level play that just ended.
#include <string>

#include "ui/game/ScreenDialog.h"

namespace engine::ui {
class Text;
}

namespace Zorvo {

class ScreenLevelResult : public ScreenDialog {
public:
    ~ScreenLevelResult() override = default;

    // --- set in the scene
    engine::Ref<engine::ui::Text> txtSummary;

    static constexpr auto CloneFields() {
        return std::tuple{ScreenDialog::CloneFields(), engine::Field{"txtSummary", &ScreenLevelResult::txtSummary}};
    }

    // Fills the summary, then shows the card.
    void Show() override;

protected:
    ScreenLevelResult() = default;

    // The press; acts even while the level play holds input: the level is over.
    virtual void OnResultClick() = 0;
    // The summary for the level that just ended; called at each showing.
    virtual std::string Summary() const = 0;
    // Adds the summary under the title of a dialog just built: `y` from the panel's centre, `height`
    // canvas units tall.
    static void AddSummary(ScreenLevelResult& screen, engine::GameObject& panel, float y, float height);

private:
    void WireButton(engine::ui::Button& button) override;
};

}  // namespace Zorvo
