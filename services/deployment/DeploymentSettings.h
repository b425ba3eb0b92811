#pragma once
// Where this build's outside calls go: the hosts of the time server, the geolocation service, the
// tracking-authorization post and the sheet relay, the relay's access token and the privacy page the
// consent screen opens. Read from assets/deployment.json (DeploymentSettingsLoader.h).
//
//   WebRequest::Get(settings.TimeServerUrl());          // "http://time.zorvo.games/helper/get_time_utc"
//   settings.UseBackend("http://127.0.0.1:8765");      // every host points at `unwind serve`
//
// Policy: a host is a scheme ("http" or "https") and an authority, nothing after it; each endpoint's
// path is fixed here, so the game and its local backend agree on them. The relay token is a secret:
// it is never logged, never shown and never put into an analytics event.
#include <optional>
#include <string>
#include <string_view>

#include "services/deployment/SecretText.h"
#include "services/time/TimeCheckType.h"

namespace Zorvo {

struct DeploymentSettings {
    static constexpr std::string_view TIME_SERVER_PATH = "/helper/get_time_utc";
    static constexpr std::string_view GEOLOCATION_PATH = "/json/";
    static constexpr std::string_view TRACKING_AUTHORIZATION_PATH = "/sendAnalyticEvent.php";
    static constexpr std::string_view SHEET_RELAY_PATH = "/google-middle-man";

    std::string timeServerHost;
    std::string geolocationHost;
    std::string trackingAuthorizationHost;
    std::string sheetRelayHost;
    SecretText relayToken;
    std::string privacyPolicy;
    // When set, the time server is asked in this mode for the whole run instead of the one in the
    // saved hub record (which is left as it is).
    std::optional<TimeCheckType> timeCheckType;
    // The backend every host points at (UseBackend); empty when the hosts are the asset's. A backend
    // is an explicit choice for the run, so it also wins over an address kept in the saved data.
    std::string backend;

    std::string TimeServerUrl() const { return timeServerHost + std::string(TIME_SERVER_PATH); }
    std::string GeolocationUrl() const { return geolocationHost + std::string(GEOLOCATION_PATH); }
    std::string TrackingAuthorizationUrl() const {
        return trackingAuthorizationHost + std::string(TRACKING_AUTHORIZATION_PATH);
    }
    std::string SheetRelayUrl() const { return sheetRelayHost + std::string(SHEET_RELAY_PATH); }

    // Points every host at one backend (a host as ParseHost accepts it). A run told to use a backend
    // wants its answers: without a mode of its own the time server is asked in Mix mode.
    void UseBackend(const std::string& host);
};

// `text` as a host: "http://127.0.0.1:8765" or "https://time.zorvo.games", a trailing "/" dropped.
// Anything else (another scheme, a path, a query, user and password, white space) gives none, with
// the reason in `why`.
std::optional<std::string> ParseHost(std::string_view text, std::string& why);

}  // namespace Zorvo
