/*
 * Builds the counted event names and tests levels against the milestone rules with plain
 * arithmetic and a linear search, keeping no state.
 */
#include "gameplay/tracking/NamedEvents.h"

#include <algorithm>

#include "gameplay/tracking/AnalyticEvent.h"

namespace Zorvo::TrackingEvent {

std::string PlayLevelEventName(int32_t level) { return "play_level_" + std::to_string(level); }

std::string PlayLevelFirstTimeEventName(int32_t level) { return "play_level_first_time_" + std::to_string(level); }

std::string InterEventName(int64_t interCount) { return "inter_" + std::to_string(interCount); }

bool IsPowerOfTenMilestone(int32_t level) {
    // Zero would otherwise pass, as 0 % 1 is 0.
    if (level < 1) return false;
    // 250 gives unit 100 and remainder 50, no milestone; 300 leaves 0. Near the int32_t limit unit
    // * 10 reaches 10,000,000,000, hence 64 bits.
    int64_t unit = 1;  // 10^(d-1)
    while (unit * 10 <= level) unit *= 10;
    return level % unit == 0;
}

bool IsPlayLevelMilestone(int32_t level, const std::vector<int32_t>& configuredLevels) {
    return IsPowerOfTenMilestone(level) ||
           std::find(configuredLevels.begin(), configuredLevels.end(), level) != configuredLevels.end();
}

void PushNamed(std::string_view eventName) { PushToHub(eventName, 1.0f, nullptr); }

}  // namespace Zorvo::TrackingEvent
