#pragma once
// What the analytics services read from the revenue and analytics event sheet (AdjustAnalyticEventConfig)
// beside its tokens (GetDictEvent): the events Adjust gets with revenue, and the events Firebase is not
// sent. A row's switches are read for the platform whose sheet column applies
// (engine::ConfigPlatform: the desktop reads Android's).
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "services/analytics/AdjustAnalyticModule.h"
#include "services/revenue/AdjustAnalyticEventConfig.h"

namespace Zorvo::AdjustEventSheet {

// Rows whose settings for `platform` have isAdjustRev set, in row order.
std::vector<std::string> RevenueEvents(const AdjustAnalyticEventConfig& sheet, engine::RuntimePlatform platform);
// Rows whose settings for `platform` have isPushEventFirebase cleared, in row order.
std::vector<std::string> FirebaseIgnoredEvents(const AdjustAnalyticEventConfig& sheet,
                                               engine::RuntimePlatform platform);

}  // namespace Zorvo::AdjustEventSheet
