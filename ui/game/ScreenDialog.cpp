/*
 * Stores the button through the subclass's accessor and wires it once.
 */
#include "ui/game/ScreenDialog.h"

#include "platform/engine/ui/Button.h"

namespace Zorvo {

void ScreenDialog::SetDialogButton(engine::ui::Button* button) { DialogButton() = button; }

void ScreenDialog::Start() {
    engine::ui::Button* button = DialogButton().get();
    // Without a button the flag stays false, so a later Start can still wire.
    if (m_IsWired || !button) return;
    m_IsWired = true;
    WireButton(*button);
}

}  // namespace Zorvo
