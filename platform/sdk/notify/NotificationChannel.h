#pragma once
// One channel of the device's notification service: how the notifications sent on it are presented.
// The settings and their numbers are the Android service's, which the desktop stand-in plays.
#include <cstdint>
#include <string>
#include <vector>

namespace sdk::notify {

enum class Importance : int32_t { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility : int32_t { Secret = -1, Private = 0, Public = 1 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    std::string group;  // empty: none
    Importance importance = Importance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> vibrationPattern;  // milliseconds off / on; empty: none
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;

    bool operator==(const NotificationChannel&) const = default;
};

}  // namespace sdk::notify
