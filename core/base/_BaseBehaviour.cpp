/*
 * Switches the game object behind this component, a given object or a given component; with no
 * object to switch, nothing happens.
 */
#include "core/base/_BaseBehaviour.h"

namespace Zorvo {

void _BaseBehaviour::SetActive(bool isActive) {
    if (gameObject()) gameObject()->SetActive(isActive);
}

void _BaseBehaviour::SetActive(engine::GameObject* obj, bool isActive) {
    if (obj) obj->SetActive(isActive);
}

void _BaseBehaviour::SetActive(engine::Component* component, bool isActive) {
    if (component && component->gameObject()) component->gameObject()->SetActive(isActive);
}

}  // namespace Zorvo
