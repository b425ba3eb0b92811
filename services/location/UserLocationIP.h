#pragma once
// The player's country from the device's public address, asked of an IP-geolocation service over the
// engine's web requests, and the region of that country (RegionTable.h).
//
//   UserLocationIP location(hub, json, deployment.GeolocationUrl());   // "http://ip.zorvo.games/json/"
//   location.RequestInfo([&](bool ok) { if (ok) Log::Info(location.GetRegion()); });
//
// Policy: the answer is one JSON object whose members ipAddress, countryCode, countryName and region
// are read by name; missing members stay empty, others are ignored. An answer replaces the held one
// only when it is read; until the first one IsHasInfo() is false and every text is empty. Inside the
// editor IsRegionGDPR() is true whatever the answer. Requests may overlap; each calls back once.
// Failure: a network or HTTP error, no answer within the request time limit (kept by the web requests,
// on their timeout clock too), and an answer that is no such object are each one error line starting
// "Error get location info: " and callback(false); the held answer stays. A member of the wrong kind
// stays empty, with a warning. A missing callback is refused with an error line and nothing is sent.
// Thread: main thread. The requests run as routines of the runner and end with it; a module destroyed
// while a request is out calls nobody back.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/data/storage/Fields.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "services/location/IUserLocation.h"
#include "services/location/RegionTable.h"

namespace engine {
class WebRequest;
}

namespace Zorvo {

class IJsonService;

class UserLocationIP final : public IUserLocation {
public:
    static constexpr float REQUEST_TIMEOUT_SECONDS = 10;
    static constexpr const char* GDPR_REGION = "gdpr";

    // The lookup answer.
    struct CountryInfoIP {
        std::string ipAddress;
        std::string countryCode;
        std::string countryName;
        std::string region;

        static constexpr auto Fields() {
            return std::tuple{Field{"ipAddress", &CountryInfoIP::ipAddress},
                              Field{"countryCode", &CountryInfoIP::countryCode},
                              Field{"countryName", &CountryInfoIP::countryName},
                              Field{"region", &CountryInfoIP::region}};
        }
    };

    // Parses the region table with `jsoner`; both `runner` and `jsoner` must outlive the requests'
    // answers (the runner ends its routines when it goes).
    UserLocationIP(engine::Component& runner, const IJsonService& jsoner, std::string url);
    ~UserLocationIP() override;
    UserLocationIP(const UserLocationIP&) = delete;
    UserLocationIP& operator=(const UserLocationIP&) = delete;

    void RequestInfo(Callback callback) override;
    const std::string& GetAddressInfo() const override { return m_Info.ipAddress; }
    const std::string& GetCountryName() const override { return m_Info.countryName; }
    const std::string& GetCountryCode() const override { return m_Info.countryCode; }
    std::string GetRegion() const override;
    bool IsRegionGDPR() const override;
    bool IsHasInfo() const override { return m_IsHasInfo; }

    // Seconds a lookup may take; 0 or less for no limit.
    void SetRequestTimeout(float seconds) { m_RequestTimeout = seconds; }
    const std::string& url() const { return m_Url; }
    // The regions in look-up order, as parsed.
    const std::vector<RegionCountries>& regions() const { return m_RegionDB; }

private:
    engine::Routine RequestRoutine(Callback callback, std::shared_ptr<const bool> alive);
    bool TakeAnswer(const engine::WebRequest& request, float timeout);

    engine::Ref<engine::Component> m_RoutineRunner;
    const IJsonService& m_Jsoner;
    CountryInfoIP m_Info;
    bool m_IsHasInfo = false;
    std::vector<RegionCountries> m_RegionDB;
    std::string m_Url;
    float m_RequestTimeout = REQUEST_TIMEOUT_SECONDS;
    // Cleared when this module goes, so a request answered later touches nothing of it.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Zorvo
