/*
 * Registers the toast group in Pool and gives access to the toasts beneath it, singly or as a
 * list.
 */
#include "ui/toast/ToastGroup.h"

#include "core/base/Pool.h"
#include "platform/engine/GameObject.h"
#include "ui/toast/ToastNotify.h"

namespace Zorvo {

using ToastList = std::vector<engine::Ref<BaseToast>>;

void ToastGroup::LocateGroup() {
    Pool::Set<ToastGroup>(this);
    // Hiding deactivates the toasts, and ListToast skips inactive objects, so the list has to be
    // collected before the first hide, as HideAllToast does.
    HideAllToast();
}

const ToastList& ToastGroup::ListToast() {
    return *SingleCreateIfNotExist<ToastList>("ListToast", [this] {
        std::vector<BaseToast*> found;
        if (gameObject()) gameObject()->GetComponentsInChildren(found, false);
        return ToastList(found.begin(), found.end());
    });
}

ToastNotify* ToastGroup::Notify() { return SingleGetChild<ToastNotify>(true); }

void ToastGroup::HideAllToast() {
    for (auto& toast : ListToast())
        if (toast) toast->Hide();
}

}  // namespace Zorvo
