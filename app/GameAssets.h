#pragma once
// Everything the game scene is built from, loaded from the assets folder before the scene: the
// level content (config, roll template, boards), the tray and trail templates, the services config,
// the protected-store parameters and the deployment settings. Each problem is one log line naming
// the file and the field.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/storage/SecureStoreParams.h"
#include "gameplay/level/LevelContent.h"
#include "gameplay/play/FlyEffect.h"
#include "gameplay/tray/TrayLayoutLoader.h"

namespace Zorvo {
struct DeploymentSettings;
struct ServicesConfig;
}  // namespace Zorvo

namespace Zorvo::App {

struct GameAssets {
    std::string folder;
    LevelContent content;
    TrayTemplate trayTemplate;
    FlyEffectTemplate flyEffect;
    std::shared_ptr<ServicesConfig> servicesConfig;
    std::optional<SecureStoreParams> secureStore;
    std::shared_ptr<DeploymentSettings> deployment;
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
};

// Needs a current engine runtime: templates are put together with it.
std::unique_ptr<GameAssets> LoadGameAssets(const std::string& folder);

// The folder named on the command line, or the one the build was configured with.
std::string AssetsFolder(const std::string& commandLineFolder);

}  // namespace Zorvo::App
