#pragma once
// The screen at the end of a level: a dialog whose one button can be pressed once per showing and
// leads on through the end-of-level interstitial.
#include "ui/game/ScreenDialog.h"

namespace Zorvo {

class ScreenLevelResult : public ScreenDialog {
public:
    ~ScreenLevelResult() override = default;

protected:
    ScreenLevelResult() = default;

    // The press; acts even while the level play holds input: the level is over.
    virtual void OnResultClick() = 0;

private:
    void WireButton(engine::ui::Button& button) override;
};

}  // namespace Zorvo
