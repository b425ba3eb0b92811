#pragma once
// Owner of the toasts beneath it; hides them all when it registers.
#include <vector>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"
#include "platform/engine/Object.h"

namespace Zorvo {

class BaseToast;
class ToastNotify;

class ToastGroup : public _BaseBehaviour, public IGroup {
public:
    ENGINE_CLONEABLE(ToastGroup)
    static constexpr auto CloneFields() { return std::tuple{}; }
    ToastGroup() = default;
    ~ToastGroup() override = default;

    void LocateGroup() override;

    // The toasts on active objects at this object or beneath it, collected once.
    const std::vector<engine::Ref<BaseToast>>& ListToast();
    // The notice toast beneath it, inactive ones included.
    ToastNotify* Notify();
    void HideAllToast();
};

}  // namespace Zorvo
