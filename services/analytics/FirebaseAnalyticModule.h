#pragma once
// The Firebase analytics service.
//
//   FirebaseAnalyticModule firebase(setUpFirebase, firebaseSdk, {"ad_impression"});   // ignore list
//   firebase.PushEvent("level-end 3", 1, param);   // Firebase gets "level_end_3"
//
// Policy: readiness is the set-up service's (SetUpFirebaseModule). While not ready an event is cached
// with a log line and user properties are kept by name, the last value winning; the next flush sends
// the events in push order, then the properties. Ready: an event on the ignore list is dropped
// silently; otherwise the name has every space and hyphen made an underscore, a 32-bit integer
// "level" parameter becomes the event value, and the parameter list is the SDK's value (a double) and
// currency ("USD") first, then each entry in map order: integers as 64-bit integers, floats as
// doubles, text as text, booleans as 1 or 0 (each entry's type is logged). A disabled module drops
// pushes, properties and flushes and leaves its caches as they are.
// Failure: a "level" that is not a 32-bit integer leaves the value as pushed, with a warning; none is
// reported to the caller. Thread: main thread.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/AnalyticEventCache.h"
#include "services/analytics/IAnalyticEvent.h"
#include "services/sdk/ISetUpSdkService.h"
#include "services/sdk/OutsideSdks.h"

namespace Zorvo {

class FirebaseAnalyticModule final : public IAnalyticEvent {
public:
    static constexpr std::string_view CURRENCY = "USD";
    static constexpr std::string_view LEVEL_PARAM = "level";

    // `setUp` must outlive the module.
    FirebaseAnalyticModule(const ISetUpSdkService& setUp, std::shared_ptr<IFirebaseSdk> sdk,
                           std::vector<std::string> ignoredEvents);

    void Init() override {}
    void PushCachedEvents() override;
    void PushEvent(std::string_view eventName, float value, const ParamMap& param) override;
    void SetUserProperty(std::string_view name, std::string_view property) override;

    bool IsFirebaseReady() const { return m_FirebaseSDK.IsReady() && m_Sdk; }
    const AnalyticEventCache& cachedEvents() const { return m_ListCachedEvents; }
    const std::vector<std::pair<std::string, std::string>>& cachedProperties() const { return m_CacheSetProperty; }

private:
    bool IsIgnored(std::string_view eventName) const;

    const ISetUpSdkService& m_FirebaseSDK;
    std::shared_ptr<IFirebaseSdk> m_Sdk;
    AnalyticEventCache m_ListCachedEvents;
    // By name, in the order first set.
    std::vector<std::pair<std::string, std::string>> m_CacheSetProperty;
    std::vector<std::string> m_ListIgnoredEvent;
    // Reused for every event, so a push allocates nothing of its own once they have grown.
    std::string m_Name;
    std::vector<sdk::FirebaseParameter> m_Params;
    std::string m_Line;
};

}  // namespace Zorvo
