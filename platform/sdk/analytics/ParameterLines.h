#pragma once
// SDK parameter lists as one member of a stand-in's line: an object whose members keep the list's order.
#include <span>
#include <string_view>

#include "platform/sdk/analytics/AnalyticsSdks.h"
#include "platform/sdk/analytics/JsonLine.h"

namespace sdk {

void WriteParameters(JsonLine& line, std::string_view member, std::span<const EventParameter> parameters);
void WriteParameters(JsonLine& line, std::string_view member, std::span<const FirebaseParameter> parameters);

}  // namespace sdk
