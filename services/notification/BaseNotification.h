#pragma once
// The platform module behind local notifications: what NotificationBehaviour asks of the device's
// notification service, in this order: Init, then at each pause or quit CancelAllNotification and
// ScheduleNotification per reminder, and RequestAuthorization when the controller asks. The base logs
// each call as a warning ("Notification: Init", ...) and keeps the developer menu's test delay; a
// platform's module (AndroidNotification) carries the calls out.
//
// Failure: a platform that cannot schedule says so in its own log lines; nothing throws.
// Thread: main thread.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "services/notification/NotificationTestEntry.h"

namespace Zorvo {

class BaseNotification {
public:
    static constexpr std::string_view NOTIFICATION_CHANNEL_ID = "notification_channel";

    BaseNotification() = default;
    virtual ~BaseNotification() = default;
    BaseNotification(const BaseNotification&) = delete;
    BaseNotification& operator=(const BaseNotification&) = delete;

    // Logs, and offers the developer menu's test entry to `testEntrySink` (when one is set).
    virtual void Init();
    virtual void CancelAllNotification();
    virtual void ScheduleNotification(const std::string& title, const std::string& message,
                                      std::chrono::milliseconds timeSpan);
    virtual void RequestAuthorization();
    // A turn each frame for a notification service that runs inside the game (the desktop's); nothing
    // on a device, whose service shows notifications by itself.
    virtual void Poll() {}

    // Seconds after a pause or quit at which a test reminder is scheduled; 0: none.
    int32_t CheatCodeShowNotificationTime() const { return *m_CheatCodeShowNotificationTime; }
    // A negative delay is refused with a warning.
    void SetCheatCodeShowNotificationTime(int32_t seconds);
    // The application's product name, the title of every reminder.
    static std::string GameName();

    NotificationTestEntrySink testEntrySink;

protected:
    // Shared with the menu entry's action, which may outlive the module.
    std::shared_ptr<int32_t> m_CheatCodeShowNotificationTime = std::make_shared<int32_t>(0);
};

}  // namespace Zorvo
