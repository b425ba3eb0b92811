/*
 * Points the four service hosts at one backend, and reduces host text to a bare scheme and
 * authority or a reason for refusing it.
 */
#include "services/deployment/DeploymentSettings.h"

namespace Zorvo {

void DeploymentSettings::UseBackend(const std::string& host) {
    backend = host;
    timeServerHost = geolocationHost = trackingAuthorizationHost = sheetRelayHost = host;
    // A mode that is already set is kept.
    if (!timeCheckType) timeCheckType = TimeCheckType::Mix;
}

std::optional<std::string> ParseHost(std::string_view text, std::string& why) {
    size_t schemeEnd = text.find("://");
    std::string_view scheme = text.substr(0, schemeEnd);
    if (schemeEnd == std::string_view::npos || (scheme != "http" && scheme != "https")) {
        why = "must start with http:// or https://";
        return std::nullopt;
    }
    std::string_view authority = text.substr(schemeEnd + 3);
    // Drops one slash only; a second one is refused by the loop below.
    if (!authority.empty() && authority.back() == '/') authority.remove_suffix(1);
    if (authority.empty()) {
        why = "names no host";
        return std::nullopt;
    }
    for (char c : authority) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned cast keeps bytes above 0x7f from comparing as negative, so non-ASCII host
        // text passes.
        if (byte <= 0x20 || byte == 0x7f || c == '/' || c == '?' || c == '#' || c == '@' || c == '\\') {
            why = "must be only a scheme, a host and a port, with no path, query, user or white space";
            return std::nullopt;
        }
    }
    return std::string(scheme) + "://" + std::string(authority);
}

}  // namespace Zorvo
