#pragma once
// Where the player is: the country behind the device's public address, and the region it belongs to
// ("gdpr" for the countries under the European data-protection rules).
#include <functional>
#include <string>

namespace Zorvo {

class IUserLocation {
public:
    using Callback = std::function<void(bool success)>;

    virtual ~IUserLocation() = default;

    // Looks the location up; `callback` says, on the main thread, whether an answer came. A failed
    // lookup keeps the previous answer.
    virtual void RequestInfo(Callback callback) = 0;
    virtual const std::string& GetAddressInfo() const = 0;
    virtual const std::string& GetCountryName() const = 0;
    virtual const std::string& GetCountryCode() const = 0;
    // The region of the country code; empty when there is no code or no region holds it.
    virtual std::string GetRegion() const = 0;
    virtual bool IsRegionGDPR() const = 0;
    virtual bool IsHasInfo() const = 0;
};

}  // namespace Zorvo
