#include "ui/game/ScreenLevelResult.h"

#include "platform/engine/ui/Button.h"
#include "ui/game/GameScreenActions.h"

namespace Zorvo {

void ScreenLevelResult::WireButton(engine::ui::Button& button) {
    engine::Ref<ScreenLevelResult> self(this);
    GameScreenActions::BindOncePerShowing(*this, &button, [self] {
        if (self) self->OnResultClick();
    });
}

}  // namespace Zorvo
