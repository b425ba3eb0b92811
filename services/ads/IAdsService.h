#pragma once
// The ad service the hub talks to, whichever network stands behind it. Results come back through the
// callbacks, on the main thread.
#include <functional>
#include <string>

#include "services/ads/AdsEnum.h"
#include "services/ads/AdsEventArgs.h"

namespace Zorvo {

class IAdsService {
public:
    using ResultCallback = std::function<void(const AdsEventArgs&)>;
    using ClickCallback = std::function<void()>;

    virtual ~IAdsService() = default;

    virtual std::string GetInfo(AdsEnum adsType) const = 0;
    virtual bool IsAcceptGDPR() const = 0;
    // The callback may be empty.
    virtual void Load(AdsEnum adsType, ResultCallback loadCallback) = 0;
    virtual void Show(AdsEnum adsType, ResultCallback showCallback) = 0;
    virtual void SetOnClick(AdsEnum adsType, ClickCallback clickCallback) = 0;
    virtual bool IsLoaded(AdsEnum adsType) const = 0;
    virtual void Hide(AdsEnum adsType) = 0;
    virtual double GetEcpm(AdsEnum adsType) const = 0;
    // In screen pixels.
    virtual float GetBannerHeight() const = 0;
    // For the start-up log line.
    virtual std::string ToString() const { return GetInfo(AdsEnum::INTERSTITIAL); }
};

}  // namespace Zorvo
