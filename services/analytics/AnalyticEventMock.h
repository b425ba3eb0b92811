#pragma once
// The logging analytics service: every event and user property becomes a log line, and goes to the
// logging sink when one is given (the desktop's writes analytics/log.jsonl). Keeps nothing; never caches.
#include <memory>
#include <vector>

#include "services/analytics/IAnalyticEvent.h"
#include "services/sdk/OutsideSdks.h"

namespace Zorvo {

class AnalyticEventMock final : public IAnalyticEvent {
public:
    explicit AnalyticEventMock(std::shared_ptr<IAnalyticsLogSink> sink = nullptr) : m_Sink(std::move(sink)) {}

    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(std::string_view eventName, float value, const ParamMap& param) override;
    void SetUserProperty(std::string_view name, std::string_view property) override;

private:
    std::shared_ptr<IAnalyticsLogSink> m_Sink;
    std::vector<sdk::EventParameter> m_Params;
};

}  // namespace Zorvo
