#include "devtools/module/ModuleController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceSet.h"
#include "services/notification/NotificationBehaviour.h"

namespace _ZorvoModules {

ModuleController::Statics& ModuleController::RunStatics() { return engine::Held<Statics>(); }

ModuleController* ModuleController::instance() { return RunStatics().instance.get(); }

Zorvo::NotificationBehaviour* ModuleController::notificationBehaviour() {
    return RunStatics().notificationBehaviour.get();
}

void ModuleController::Awake() {
    Statics& run = RunStatics();
    engine::Runtime& rt = engine::Runtime::Current();
    if (run.instance && run.instance.get() != this) {
        gameObject()->SetActive(false);
        rt.Destroy(gameObject());
        return;
    }
    run.instance = engine::Ref<ModuleController>(this);
    if (!gameObject()->parent()) rt.DontDestroyOnLoad(*gameObject());
    run.notificationBehaviour = engine::Ref<Zorvo::NotificationBehaviour>(
        gameObject()->GetComponentInChildren<Zorvo::NotificationBehaviour>(true));
}

}  // namespace _ZorvoModules
