#pragma once
// Base of screens: the one way a screen binds a button to what it does.
#include <functional>

#include "core/base/_BaseBehaviour.h"

namespace engine::ui {
class Button;
}

namespace Zorvo {

class ScreenBehaviour : public _BaseBehaviour {
public:
    ScreenBehaviour() = default;
    ~ScreenBehaviour() override = default;

    // Replaces the button's click handlers by one that calls `action` (when given). Nothing for a
    // missing button.
    virtual void SetEvent(engine::ui::Button* button, std::function<void()> action);
};

}  // namespace Zorvo
