/*
 * Writes pushed events and user properties to the log, then forwards them to the sink if there is
 * one, unless the module is disabled.
 */
#include "services/analytics/AnalyticEventMock.h"

#include <string>

#include "platform/engine/Log.h"
#include "services/analytics/ParamMapJson.h"
#include "services/analytics/SdkParameters.h"

namespace Zorvo {

void AnalyticEventMock::PushEvent(std::string_view eventName, float value, const ParamMap& param) {
    if (IsDisable()) return;
    engine::Log::Info("AnalyticMockEvent " + std::string(eventName) + ": " + ParamMapToJsonText(param));
    // The log line comes before this check, so it appears without a sink too; the parameter
    // conversion is needed for the sink alone.
    if (!m_Sink) return;
    ToEventParameters(param, m_Params);
    m_Sink->LogEvent(eventName, value, m_Params);
}

void AnalyticEventMock::SetUserProperty(std::string_view name, std::string_view property) {
    if (IsDisable()) return;
    engine::Log::Info("AnalyticMock SetUserProperty: " + std::string(name) + "; " + std::string(property));
    if (m_Sink) m_Sink->SetUserProperty(name, property);
}

}  // namespace Zorvo
