#pragma once
// The sink of the game's logging analytics module: every event and user property it logs also goes to
// analytics/log.jsonl (StandInSink.h), so the developer sees the events exactly as pushed.
//
// Policy: ready from construction; an event line holds the name, the value and the parameters in
// order. Failure and thread: as StandInSink.
#include "platform/sdk/analytics/AnalyticsSdks.h"
#include "platform/sdk/analytics/StandInSink.h"

namespace sdk {

class AnalyticsLogStandIn final : public IAnalyticsLogSink {
public:
    static constexpr const char* SERVICE = "log";

    explicit AnalyticsLogStandIn(StandInOptions options = {});

    void LogEvent(std::string_view name, float value, std::span<const EventParameter> parameters) override;
    void SetUserProperty(std::string_view name, std::string_view property) override;

    StandInSink& sink() { return m_Sink; }

private:
    StandInSink m_Sink;
};

}  // namespace sdk
