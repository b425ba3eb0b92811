#pragma once
// A notification handed to the device's notification service, and the form it waits in until it
// shows: its id, the channel it was sent on and its fire time as a UTC instant.
#include <cstdint>
#include <string>

#include "platform/engine/DateTime.h"

namespace sdk::notify {

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;  // names of icons of the application
    std::string largeIcon;
    engine::DateTime fireTime;  // local or UTC; it shows at that instant

    bool operator==(const LocalNotification&) const = default;
};

struct PendingNotification {
    int32_t id = 0;
    std::string channelId;
    LocalNotification notification;  // fireTime kept in UTC

    bool operator==(const PendingNotification&) const = default;
};

}  // namespace sdk::notify
