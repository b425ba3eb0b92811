#pragma once
// Events pushed by name alone, with a number built into the name, and the rules that pick the
// numbers. The game flow decides when each is due; these give the names and do the push.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zorvo::TrackingEvent {

// "play_level_12", "play_level_first_time_12", "inter_5".
std::string PlayLevelEventName(int32_t level);
std::string PlayLevelFirstTimeEventName(int32_t level);
std::string InterEventName(int64_t interCount);

// 1 to 9, 10, 20 ... 90, 100, 200 ... 900, 1000 ...: n mod 10^(d-1) = 0 with d the digit count of n.
// Levels count from 1: anything below is never a milestone.
bool IsPowerOfTenMilestone(int32_t level);
// A power-of-ten milestone, or one of the configured play-level numbers.
bool IsPlayLevelMilestone(int32_t level, const std::vector<int32_t>& configuredLevels);

// Pushes `eventName` with value 1 and no parameters through the live hub; logged and dropped
// without one.
void PushNamed(std::string_view eventName);

}  // namespace Zorvo::TrackingEvent
