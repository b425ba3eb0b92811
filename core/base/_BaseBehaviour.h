#pragma once
// Base of every controller, group and screen: the look-up caches plus the six accessors to the main
// objects, and the three SetActive helpers.
#include "core/base/BaseBehaviour.h"
#include "core/base/MainAccess.h"

namespace Zorvo {

class _BaseBehaviour : public BaseBehaviour, protected MainAccess {
public:
    _BaseBehaviour() = default;
    ~_BaseBehaviour() override = default;

    // This component's own object.
    virtual void SetActive(bool isActive);
    // The given object; nothing when it is null.
    virtual void SetActive(engine::GameObject* obj, bool isActive);
    // The given component's object; nothing when it is null.
    virtual void SetActive(engine::Component* component, bool isActive);
};

}  // namespace Zorvo
