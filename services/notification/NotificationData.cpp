/*
 * Picks the text and computes the delay of a reminder from the authored table.
 */
#include "services/notification/NotificationData.h"

#include <cmath>

#include "util/RandomUtils.h"

namespace Zorvo {

const std::string* NotificationData::RandomMessage() const { return RandomUtils::Sample(listMgs); }

// A pointer to an own message points into listInfo, so it must not be kept across a change of that
// list.
const std::string* NotificationData::GetMessage(size_t id) const {
    const std::string& own = listInfo[id].message;
    return own.empty() ? RandomMessage() : &own;
}

std::chrono::milliseconds NotificationData::GetTimeSpan(size_t id) const {
    const NotificationInfo& info = listInfo[id];
    // The product is taken in double before rounding: 1.5 hours is 1.5 * 3,600,000 = 5,400,000 ms.
    return std::chrono::milliseconds(std::llround(static_cast<double>(info.time) * UnitMilliseconds(info.timeType)));
}

double NotificationData::UnitMilliseconds(NotificationTimeType type) {
    if (type == NotificationTimeType::Second) return 1000.0;
    if (type == NotificationTimeType::Hour) return 3'600'000.0;
    return 86'400'000.0;
}

}  // namespace Zorvo
