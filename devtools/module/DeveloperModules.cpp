/*
 * Builds one root object with a child for notifications and a child for the menu, then connects
 * them. The log viewer and frame-time display sit on the menu's own object, and the menu is given
 * its settings and callbacks before the notification test sink and the service entries are tied to
 * it.
 */
#include "devtools/module/DeveloperModules.h"

#include "core/base/Controllers.h"
#include "devtools/cheat/CheatCode.h"
#include "devtools/cheat/DeveloperMenuSettings.h"
#include "devtools/cheat/FpsDisplay.h"
#include "devtools/cheat/ServiceEntries.h"
#include "devtools/log/LogViewer.h"
#include "devtools/module/ModuleController.h"
#include "services/hub/ServicesController.h"
#include "services/notification/NotificationBehaviour.h"

namespace Zorvo {

CheatCode& BuildDeveloperModules(engine::Scene& scene, const std::string& assetsFolder) {
    engine::GameObject& root = scene.CreateRoot("ModuleController");
    auto& notifications = root.AddChild("NotificationBehaviour").AddComponent<NotificationBehaviour>();
    notifications.assetsFolder = assetsFolder;
    root.AddComponent<ModuleController>();
    engine::GameObject& object = root.AddChild("CheatCode");
    auto& menu = object.AddComponent<CheatCode>();
    menu.reporter = &object.AddComponent<LogViewer>();
    auto& fps = object.AddComponent<FpsDisplay>();
    fps.SetEnabled(false);
    menu.fpsDisplay = &fps;

    DeveloperMenuSettings settings = DeveloperMenuSettings::Load(assetsFolder);
    menu.codeSeedOffset = settings.codeSeedOffset;
    menu.allowListPath = std::move(settings.allowListPath);
    // The hub is looked up at each call rather than captured, so the menu can be built before the
    // hub exists. Until there is one, the id is empty and the request below does nothing.
    menu.advertisingId = [] {
        ServicesController* hub = Controllers::Get<ServicesController>();
        return hub ? hub->UserIDFA() : std::string();
    };
    menu.requestAdvertisingId = [] {
        if (ServicesController* hub = Controllers::Get<ServicesController>()) hub->RequestUserIdfa();
    };
    notifications.SetTestEntrySink(NotificationTestEntrySinkFor(menu));
    AddServiceEntries(menu);
    return menu;
}

}  // namespace Zorvo
