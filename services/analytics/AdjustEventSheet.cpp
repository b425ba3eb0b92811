/*
 * Turns the sheet's per-platform switches into lists of game event names, with one shared filter
 * that is told which switch to read and which state to look for.
 */
#include "services/analytics/AdjustEventSheet.h"

namespace Zorvo::AdjustEventSheet {

namespace {

using PlatformParam = AdjustAnalyticEventConfig::PlatformParam;

// The result refers into the row, so it is valid only as long as the sheet is.
const PlatformParam& For(const AdjustAnalyticEventConfig::Param& row, engine::RuntimePlatform platform) {
    return engine::ConfigPlatform(platform) == engine::RuntimePlatform::Android ? row.android : row.iOS;
}

// The switch is passed as a pointer to member and applied to the settings For picks. An empty
// sheet gives an empty list, and repeated rows give repeated names.
std::vector<std::string> EventsWhere(const AdjustAnalyticEventConfig& sheet, engine::RuntimePlatform platform,
                                     bool PlatformParam::*flag, bool isSet) {
    std::vector<std::string> names;
    for (const auto& row : sheet.listData)
        if (For(row, platform).*flag == isSet) names.push_back(row.gameEvent);
    return names;
}

}  // namespace

std::vector<std::string> RevenueEvents(const AdjustAnalyticEventConfig& sheet, engine::RuntimePlatform platform) {
    return EventsWhere(sheet, platform, &PlatformParam::isAdjustRev, true);
}

std::vector<std::string> FirebaseIgnoredEvents(const AdjustAnalyticEventConfig& sheet,
                                               engine::RuntimePlatform platform) {
    return EventsWhere(sheet, platform, &PlatformParam::isPushEventFirebase, false);
}

}  // namespace Zorvo::AdjustEventSheet
