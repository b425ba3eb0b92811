/*
 * Logs a new assignment, then sends it through the hub as one event and one user property. An
 * unreadable version changes only the event's number to 1; the variant's full name still goes out
 * in both.
 */
#include "services/abtest/ABTestReport.h"

#include <string>

#include "core/data/IServicesHub.h"
#include "platform/engine/Log.h"
#include "services/abtest/ABTestNames.h"

namespace Zorvo::ABTestReport {

void ReportAssignment(IServicesHub& hub, std::string_view keyName, std::string_view variantName) {
    const std::string name(variantName);
    engine::Log::Info("AB Test event:" + name);
    std::optional<int32_t> version = ABTestNames::ReportedVersionOfVariant(variantName);
    if (!version) {
        engine::Log::Error("Version Ab is not a number");
        version = 1;
    }
    engine::Log::Warning("AbTest event value:" + std::to_string(*version));
    ParamMap param;
    param.Set(std::string(VERSION_PARAM), name);
    hub.PushEvent(keyName, static_cast<float>(*version), &param);
    hub.SetUserProperty(USER_PROPERTY, name);
}

}  // namespace Zorvo::ABTestReport
