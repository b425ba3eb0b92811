/*
 * Turns a sheet address and the relay settings into a ready POST request, which the caller must
 * send.
 */
#include "devtools/sheet/EditorHelper.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace Zorvo::EditorHelper {

// Strips every trailing slash, so "host//" and "host" give the same address; an empty host leaves
// just the path.
std::string RelayUrl(std::string_view host) {
    while (!host.empty() && host.back() == '/') host.remove_suffix(1);
    return std::string(host) + std::string(RELAY_PATH);
}

engine::WebRequest GetWebRequestCsvFromAuthUrl(std::string_view url, const SheetRelaySettings& relay) {
    if (relay.host.empty()) engine::Log::Error("sheet relay: no host is set; the request cannot reach the relay");
    if (relay.token.empty()) engine::Log::Error("sheet relay: no token is set; the relay will refuse the request");
    // The ordered type writes keys as inserted; nlohmann's default object would sort them to
    // format, sheetUrl, token.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["token"] = relay.token;
    body["sheetUrl"] = std::string(url);
    body["format"] = std::string(RELAY_FORMAT);
    // Bytes that are not UTF-8 become replacement characters rather than an exception.
    std::string text = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return engine::WebRequest::Post(RelayUrl(relay.host), std::move(text), "application/json");
}

}  // namespace Zorvo::EditorHelper
