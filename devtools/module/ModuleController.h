#pragma once
// The developer-module root: one object for the whole run (it survives scene loads) holding the
// developer modules among its children, today the notification behaviour.
//
// Usage:   root.AddComponent<ModuleController>(); root.AddChild("Notification").AddComponent<...>();
//          ModuleController::notificationBehaviour()->...
// Policy:  when it wakes and a root already lives, this one's object is destroyed (at the end of the
//          frame, switched off until then) and the first root stays. Otherwise it becomes the root and
//          finds its modules among its children, the inactive ones too.
// Thread:  main thread. The root is kept per engine runtime.
#include "core/base/_BaseBehaviour.h"
#include "platform/engine/Object.h"

namespace Zorvo {
class NotificationBehaviour;
}

namespace _ZorvoModules {

class ModuleController : public Zorvo::_BaseBehaviour {
public:
    ENGINE_CLONEABLE(ModuleController)
    static constexpr auto CloneFields() { return std::tuple{}; }

    // The live root, or null.
    static ModuleController* instance();
    // The root's notification behaviour, or null.
    static Zorvo::NotificationBehaviour* notificationBehaviour();

protected:
    void Awake() override;

private:
    struct Statics {
        engine::Ref<ModuleController> instance;
        engine::Ref<Zorvo::NotificationBehaviour> notificationBehaviour;
    };
    static Statics& RunStatics();
};

}  // namespace _ZorvoModules
