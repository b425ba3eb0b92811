#pragma once
// The logging analytics service: every event and user property becomes a log line. Keeps nothing.
#include "services/analytics/IAnalyticEvent.h"

namespace Zorvo {

class AnalyticEventMock final : public IAnalyticEvent {
public:
    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(std::string_view eventName, float value, const ParamMap& param) override;
    void SetUserProperty(std::string_view name, std::string_view property) override;
};

}  // namespace Zorvo
