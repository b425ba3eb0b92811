/*
 * Fills the caller's text with the platform's advertising id when it holds none, leaving it
 * untouched on failure.
 */
#include "services/support/AdvertisingId.h"

#include "platform/engine/Log.h"
#include "platform/sdk/device/AdvertisingIdClient.h"

namespace Zorvo {

namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

}  // namespace

void RequestUserIdfa(std::string& userIdfa, sdk::IAdvertisingIdClient& client) {
    if (!IsBlank(userIdfa)) {
        engine::Log::Warning("advertisingId " + userIdfa);
        return;
    }
    sdk::AdvertisingIdInfo info = client.GetAdvertisingIdInfo();
    // A note is logged whether or not the request succeeded.
    if (!info.note.empty()) engine::Log::Warning(info.note);
    if (!info.ok()) {
        engine::Log::Warning(info.error);
        return;
    }
    // Were a blank id stored here, the next call would ask again.
    userIdfa = std::move(info.id);
}

}  // namespace Zorvo
