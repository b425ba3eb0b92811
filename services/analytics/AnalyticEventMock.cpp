#include "services/analytics/AnalyticEventMock.h"

#include <string>

#include "platform/engine/Log.h"
#include "services/analytics/ParamMapJson.h"

namespace Zorvo {

void AnalyticEventMock::PushEvent(std::string_view eventName, float, const ParamMap& param) {
    if (IsDisable()) return;
    engine::Log::Info("AnalyticMockEvent " + std::string(eventName) + ": " + ParamMapToJsonText(param));
}

void AnalyticEventMock::SetUserProperty(std::string_view name, std::string_view property) {
    if (IsDisable()) return;
    engine::Log::Info("AnalyticMock SetUserProperty: " + std::string(name) + "; " + std::string(property));
}

}  // namespace Zorvo
