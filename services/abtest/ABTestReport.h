#pragma once
// How a new A/B assignment is told to analytics: the event named after the test's key, with the
// variant's version as its value and the variant's name as "version", and the user property
// "AB_Version" set to the variant's name. The version is read from the name ("AB_20220414_v2" gives
// 2); a name that carries none is reported as version 1, with an error line.
//
// Usage:   the services hub passes this as the assignment module's action log.
// Thread:  main thread.
#include <string_view>

namespace Zorvo {

class IServicesHub;

namespace ABTestReport {

constexpr std::string_view USER_PROPERTY = "AB_Version";
constexpr std::string_view VERSION_PARAM = "version";

void ReportAssignment(IServicesHub& hub, std::string_view keyName, std::string_view variantName);

}  // namespace ABTestReport

}  // namespace Zorvo
