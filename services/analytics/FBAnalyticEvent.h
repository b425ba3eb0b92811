#pragma once
// The Facebook analytics service: app events with the pushed value as the value to sum and the map as
// parameters, under the pushed name.
//
// Policy: while the SDK is not initialized, an event is cached (with a log line) and sent, in push
// order, by the first flush that finds the SDK up. User properties are not Facebook's: ignored. A
// disabled module drops pushes and leaves its cache as it is. Failure: none reported; a missing SDK
// counts as one that never comes up (an error line at construction). Thread: main thread.
#include <memory>
#include <string>
#include <vector>

#include "services/analytics/AnalyticEventCache.h"
#include "services/analytics/IAnalyticEvent.h"
#include "services/sdk/OutsideSdks.h"

namespace Zorvo {

class FBAnalyticEvent final : public IAnalyticEvent {
public:
    explicit FBAnalyticEvent(std::shared_ptr<IFacebookSdk> sdk);

    void Init() override {}
    void PushCachedEvents() override;
    void PushEvent(std::string_view eventName, float value, const ParamMap& param) override;
    void SetUserProperty(std::string_view, std::string_view) override {}

    const AnalyticEventCache& cachedEvents() const { return m_ListCachedEvents; }

private:
    bool IsInitialized() const { return m_Sdk && m_Sdk->IsInitialized(); }

    std::shared_ptr<IFacebookSdk> m_Sdk;
    AnalyticEventCache m_ListCachedEvents;
    // Reused for every event, so a push allocates nothing of its own once they have grown.
    std::vector<sdk::EventParameter> m_Params;
    std::string m_Line;
};

}  // namespace Zorvo
