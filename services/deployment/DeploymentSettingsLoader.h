#pragma once
// Turns the authored deployment settings (assets/deployment.json) into DeploymentSettings.
//
//   { "timeServerHost": "http://time.zorvo.games", "geolocationHost": "...",
//     "trackingAuthorizationHost": "...", "sheetRelayHost": "...", "relayToken": "...",
//     "privacyPolicy": "https://...", "timeCheckType": "Mix" (optional) }
//
// Policy: every host is required and checked (ParseHost); the token may be empty (the relay then
// refuses every request, which a warning says). Problems are lines naming the file and the field; any
// error means no settings are handed out.
// Failure: no line ever holds the token. The file holds it, so text that does not parse is reported by
// its position alone, never by the part of the text around it.
// Thread: any.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/AssetReport.h"
#include "services/deployment/DeploymentSettings.h"

namespace Zorvo {

constexpr const char* DEPLOYMENT_FILE = "deployment.json";

struct DeploymentLoadResult : engine::AssetReport {
    std::shared_ptr<DeploymentSettings> settings;  // null when the asset had errors

    bool ok() const { return settings != nullptr; }
};

DeploymentLoadResult LoadDeploymentFile(const std::string& path);
// `sourceName` names the text in every line.
DeploymentLoadResult LoadDeploymentText(std::string_view text, const std::string& sourceName);

}  // namespace Zorvo
