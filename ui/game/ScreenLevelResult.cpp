/*
 * Fills the summary text before the card appears and routes the one button's press to the
 * subclass's OnResultClick.
 */
#include "ui/game/ScreenLevelResult.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/game/GameScreenActions.h"

namespace Zorvo {

void ScreenLevelResult::WireButton(engine::ui::Button& button) {
    // The handler can outlive the screen, so it holds a Ref and does nothing once the screen is
    // destroyed.
    engine::Ref<ScreenLevelResult> self(this);
    GameScreenActions::BindOncePerShowing(*this, &button, [self] {
        if (self) self->OnResultClick();
    });
}

void ScreenLevelResult::Show() {
    if (engine::ui::Text* text = txtSummary.get()) text->text = Summary();
    ScreenDialog::Show();
}

void ScreenLevelResult::AddSummary(ScreenLevelResult& screen, engine::GameObject& panel, float y, float height) {
    using B = GameScreensBuilder;
    screen.txtSummary =
        &B::AddText(B::Rect(panel, "TxtSummary", {0.5f, 0.5f}, {0, y}, {400, height}), "", 22, B::Palette::TEXT_DARK);
}

}  // namespace Zorvo
