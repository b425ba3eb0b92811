#include "devtools/module/DeveloperModules.h"

#include "core/base/Controllers.h"
#include "devtools/cheat/CheatCode.h"
#include "devtools/cheat/DeveloperMenuSettings.h"
#include "devtools/cheat/FpsDisplay.h"
#include "devtools/log/LogViewer.h"
#include "devtools/module/ModuleController.h"
#include "services/hub/ServicesController.h"

namespace Zorvo {

CheatCode& BuildDeveloperModules(engine::Scene& scene, const std::string& assetsFolder) {
    engine::GameObject& root = scene.CreateRoot("ModuleController");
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
    menu.advertisingId = [] {
        ServicesController* hub = Controllers::Get<ServicesController>();
        return hub ? hub->UserIDFA() : std::string();
    };
    return menu;
}

}  // namespace Zorvo
