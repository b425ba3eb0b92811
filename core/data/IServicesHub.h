#pragma once
// The services hub as the rest of the system sees it. The hub itself lives in services/, above
// the game's own layers; saved data, the tray, the screens and the game flow reach it through
// this interface, found with `IServicesHub::Current()`.
#include <functional>
#include <string>
#include <string_view>

#include "core/base/ParamMap.h"

namespace Zorvo {

class IDataService;
class IJsonService;

class IServicesHub {
public:
    using Action = std::function<void()>;

    virtual ~IServicesHub() = default;

    // The live hub (set by the hub while it exists), or null. The registration belongs to the live
    // engine runtime (a new runtime starts with none); with no live runtime, to the process
    // (platform/engine/ServiceSet.h). Main thread only.
    static IServicesHub* Current();
    static void SetCurrent(IServicesHub* hub);

    // --- storage; the first call creates and binds every service
    virtual IDataService& DataNormal() = 0;
    virtual IDataService& DataSecure() = 0;
    virtual IJsonService& Json() = 0;
    // Writes the hub's own record, then flushes both stores.
    virtual void SaveData() = 0;

    // --- ads
    virtual bool IsCanShowFullAds() = 0;
    virtual bool IsCanShowFullAdsWithTime(float timeCondition) = 0;
    virtual void ShowFullAds(Action closeCallback, Action canShowCallback, Action cantShowCallback,
                             std::string_view position) = 0;
    virtual bool ShowFullAdsWithTime(float timeCondition, Action closeCallback, Action canShowCallback,
                                     std::string_view position) = 0;
    // `closeCallback` is the reward action, `skipCallback` the no-reward one.
    virtual void ShowRewardAds(Action closeCallback, Action skipCallback, bool isResetInterCD) = 0;
    virtual bool IsRewardLoaded() = 0;
    virtual void ResetTimeShowFullAds() = 0;
    virtual bool IsConfigNoAds() = 0;
    virtual void ActiveNoAds(bool isActive) = 0;

    // --- analytics
    // `param` may be null; a given map is enriched in place, so the caller's map ends up holding the
    // parameters every event carries too.
    virtual void PushEvent(std::string_view eventName, std::string_view position, float value, ParamMap* param) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view property) = 0;
    virtual bool IsNewInstall() const = 0;

    // Shorthands every caller uses.
    void ShowFullAds(std::string_view position, Action closeCallback) {
        ShowFullAds(std::move(closeCallback), nullptr, nullptr, position);
    }
    bool ShowFullAdsWithTime(float timeCondition, std::string_view position, Action closeCallback) {
        return ShowFullAdsWithTime(timeCondition, std::move(closeCallback), nullptr, position);
    }
    void PushEvent(std::string_view eventName, float value, ParamMap* param = nullptr) {
        PushEvent(eventName, {}, value, param);
    }
};

}  // namespace Zorvo
