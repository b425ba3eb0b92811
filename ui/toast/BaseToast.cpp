/*
 * Keeps the showing flag and the object's active state in step.
 */
#include "ui/toast/BaseToast.h"

namespace Zorvo {

void BaseToast::Show() {
    m_IsShowing = true;
    _BaseBehaviour::SetActive(true);
}

void BaseToast::Hide() {
    m_IsShowing = false;
    _BaseBehaviour::SetActive(false);
}

}  // namespace Zorvo
