#include "platform/sdk/analytics/AnalyticsLogStandIn.h"

#include "platform/sdk/analytics/ParameterLines.h"

namespace sdk {

AnalyticsLogStandIn::AnalyticsLogStandIn(StandInOptions options) : m_Sink(SERVICE, std::move(options)) {
    // Nothing outside to wait for: it is up as soon as it exists.
    m_Sink.Start();
}

void AnalyticsLogStandIn::LogEvent(std::string_view name, float value, std::span<const EventParameter> parameters) {
    JsonLine line = m_Sink.Begin("event");
    line.Text("name", name).Float("value", value);
    WriteParameters(line, "params", parameters);
    line.Finish();
}

void AnalyticsLogStandIn::SetUserProperty(std::string_view name, std::string_view property) {
    m_Sink.Begin("user_property").Text("name", name).Text("value", property).Finish();
}

}  // namespace sdk
