#include "services/notification/NotificationData.h"

#include <cmath>

#include "util/RandomUtils.h"

namespace Zorvo {

const std::string* NotificationData::RandomMessage() const { return RandomUtils::Sample(listMgs); }

const std::string* NotificationData::GetMessage(size_t id) const {
    const std::string& own = listInfo[id].message;
    return own.empty() ? RandomMessage() : &own;
}

std::chrono::milliseconds NotificationData::GetTimeSpan(size_t id) const {
    return TimeSpan(listInfo[id].time, listInfo[id].timeType);
}

std::chrono::milliseconds NotificationData::TimeSpan(float time, NotificationTimeType type) {
    double msPerUnit = 1000.0;
    if (type == NotificationTimeType::Hour)
        msPerUnit = 3'600'000.0;
    else if (type != NotificationTimeType::Second)
        msPerUnit = 86'400'000.0;
    return std::chrono::milliseconds(std::llround(static_cast<double>(time) * msPerUnit));
}

}  // namespace Zorvo
