/*
 * Binds a button to one action, clearing earlier click handlers first so that binding again
 * doesn't stack them.
 */
#include "ui/screen/ScreenBehaviour.h"

#include "platform/engine/ui/Button.h"

namespace Zorvo {

void ScreenBehaviour::SetEvent(engine::ui::Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    if (action) button->onClick.AddListener(std::move(action));
}

}  // namespace Zorvo
