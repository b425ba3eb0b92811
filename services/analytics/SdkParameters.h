#pragma once
// A parameter map as the view list the SDK calls take (platform/sdk/analytics/AnalyticsSdks.h). The views
// point into the map, so the list is good for as long as the map is unchanged.
//
//   ToEventParameters(param, m_Params);    // reuses the list's storage
//   sdk->LogAppEvent(name, value, m_Params);
#include <vector>

#include "core/base/ParamMap.h"
#include "platform/sdk/analytics/AnalyticsSdks.h"

namespace Zorvo {

void ToEventParameters(const ParamMap& param, std::vector<sdk::EventParameter>& out);

}  // namespace Zorvo
