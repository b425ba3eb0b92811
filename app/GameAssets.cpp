/*
 * Loads what the game needs from one folder, in an order where later steps use earlier results,
 * and gathers the problems in the errors of the returned GameAssets. Broken level content, tray
 * layout or services config ends the loading early with a partly filled object; other problems are
 * noted and loading goes on. The result is never null, so callers must check errors instead.
 */
#include "app/GameAssets.h"

#include "gameplay/config/GameConfig.h"
#include "platform/engine/Log.h"
#include "services/deployment/DeploymentSettingsLoader.h"
#include "services/hub/ServicesConfig.h"
#include "services/hub/ServicesConfigLoader.h"

namespace Zorvo::App {

std::string AssetsFolder(const std::string& commandLineFolder) {
    return commandLineFolder.empty() ? std::string(UNWIND_ASSETS_DIR) : commandLineFolder;
}

std::unique_ptr<GameAssets> LoadGameAssets(const std::string& folder) {
    auto assets = std::make_unique<GameAssets>();
    assets->folder = folder;
    auto fail = [&](std::string why) {
        // Logs before the text is moved into the list. Errors copied from a loader's own list
        // don't pass through here.
        engine::Log::Error(why);
        assets->errors.push_back(std::move(why));
    };

    assets->content = LoadLevelContent(folder);
    if (!assets->content.ok()) {
        for (const std::string& e : assets->content.errors) assets->errors.push_back(e);
        // Makes sure a failed load leaves at least one error, even if the loader named none.
        if (assets->errors.empty()) fail(folder + ": level content could not be loaded");
        return assets;
    }

    TrayLayoutLoadResult layout = LoadTrayLayoutFile(folder + "/" + TRAY_LAYOUT_FILE);
    if (!layout.ok()) {
        for (const std::string& e : layout.errors) assets->errors.push_back(e);
        return assets;
    }
    // Dereferences the roll's root, so the level content must have loaded first.
    assets->trayTemplate = BuildTrayTemplate(layout.layout, *assets->content.roll.root);
    if (!assets->trayTemplate.root) fail(std::string(TRAY_LAYOUT_FILE) + ": the tray could not be built");

    // The trail of each tap is made in code; the config points at it for the level play to clone.
    assets->flyEffect = BuildFlyEffectTemplate();
    // The config only borrows this pointer. flyEffect keeps ownership, so the config's effect must
    // not be used once these assets are gone.
    assets->content.config->templateFlyEffect = assets->flyEffect.root.get();

    ServicesConfigLoadResult services = LoadServicesConfigFile(folder + "/" + SERVICES_CONFIG_FILE);
    if (!services.ok()) {
        for (const std::string& e : services.errors) assets->errors.push_back(e);
        return assets;
    }
    assets->servicesConfig = services.config;

    assets->secureStore = SecureStoreParams::LoadFile(folder + "/" + SecureStoreParams::FILE_NAME);
    if (!assets->secureStore) fail(std::string(SecureStoreParams::FILE_NAME) + ": protected store parameters missing");

    DeploymentLoadResult deployment = LoadDeploymentFile(folder + "/" + DEPLOYMENT_FILE);
    for (const std::string& e : deployment.errors) assets->errors.push_back(e);
    assets->deployment = deployment.settings;
    return assets;
}

}  // namespace Zorvo::App
