#pragma once
// Turns the authored services config (assets/services_config.json) into a ServicesConfig. Problems
// are log lines naming the file and the field; a config with any error is not handed out. Members
// whose services are not built yet (dailyMissionConfigs, IapConfig) are warned about
// as not read, like any unknown member.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AssetReport.h"
#include "services/hub/ServicesConfig.h"

namespace Zorvo {

constexpr const char* SERVICES_CONFIG_FILE = "services_config.json";

struct ServicesConfigLoadResult : engine::AssetReport {
    std::shared_ptr<ServicesConfig> config;  // null when the asset had errors

    bool ok() const { return config != nullptr; }
};

// `path` names the file in every message.
ServicesConfigLoadResult LoadServicesConfigFile(const std::string& path);
ServicesConfigLoadResult LoadServicesConfigText(std::string_view text, const std::string& sourceName);

}  // namespace Zorvo
