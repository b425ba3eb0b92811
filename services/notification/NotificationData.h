#pragma once
// The reminder texts and delays authored for local notifications (assets/notifications.json, read by
// NotificationDataLoader.h): a pool of messages and the reminders scheduled at every pause or quit.
// Main thread only (the message draw uses the engine's global random source).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Zorvo {

enum class NotificationTimeType : int32_t { Second = 0, Hour = 1, Day = 2 };

struct NotificationInfo {
    std::string message;  // empty: one drawn from the pool
    float time = 0;       // in the unit of timeType
    NotificationTimeType timeType = NotificationTimeType::Second;
};

class NotificationData {
public:
    // A reminder further away than this is taken for a typing mistake.
    static constexpr int MAX_DELAY_DAYS = 365;

    std::vector<std::string> listMgs;
    std::vector<NotificationInfo> listInfo;

    // A uniformly drawn message of the pool; null when the pool is empty.
    const std::string* RandomMessage() const;
    // The reminder's own message, else RandomMessage(); null when neither exists. `id` < listInfo.size().
    const std::string* GetMessage(size_t id) const;
    // The reminder's delay, rounded to the nearest millisecond.
    std::chrono::milliseconds GetTimeSpan(size_t id) const;
    // Milliseconds in one unit of the type (a day for any type beyond Hour).
    static double UnitMilliseconds(NotificationTimeType type);
};

}  // namespace Zorvo
