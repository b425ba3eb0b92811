/*
 * Carries reminders to the device's notification center, after the base has logged each call. Init
 * must run before the first reminder, because it registers the channel whose id
 * ScheduleNotification sends on. The relative delay becomes an absolute local time at the moment
 * of scheduling.
 */
#include "services/notification/AndroidNotification.h"

#include "platform/engine/DateTime.h"

namespace Zorvo {

namespace notify = sdk::notify;

AndroidNotification::AndroidNotification(std::unique_ptr<notify::NotificationCenter> center)
    : m_Center(std::move(center)) {}

notify::NotificationChannel AndroidNotification::ChannelSettings(std::string_view productName) {
    notify::NotificationChannel c;
    c.id = std::string(NOTIFICATION_CHANNEL_ID);
    c.name = std::string(productName) + " Notification Channel";
    c.description = "Generic Notification Channel";
    c.importance = notify::Importance::High;
    c.canBypassDnd = false;
    c.canShowBadge = false;
    c.enableLights = false;
    c.enableVibration = false;
    c.lockScreenVisibility = notify::LockScreenVisibility::Private;
    return c;
}

void AndroidNotification::Init() {
    BaseNotification::Init();
    m_Center->RequestAuthorization();
    // Cancelling here means reminders from an earlier run do not fire beside the set scheduled in
    // this one.
    m_Center->CancelAll();
    m_AndroidNotificationChannel = ChannelSettings(GameName());
    m_Center->RegisterChannel(m_AndroidNotificationChannel);
}

void AndroidNotification::CancelAllNotification() {
    BaseNotification::CancelAllNotification();
    m_Center->CancelAll();
}

void AndroidNotification::ScheduleNotification(const std::string& title, const std::string& message,
                                               std::chrono::milliseconds timeSpan) {
    BaseNotification::ScheduleNotification(title, message, timeSpan);
    // The delay is in milliseconds and AddTicks wants ticks, so the count is multiplied by the
    // ticks in one millisecond: 5 seconds is 5000 times that number.
    const engine::DateTime fireTime =
        engine::DateTime::Now().AddTicks(timeSpan.count() * (engine::DateTime::TICKS_PER_SECOND / 1000));
    m_Center->Send({title, message, SMALL_ICON, LARGE_ICON, fireTime}, NOTIFICATION_CHANNEL_ID);
}

}  // namespace Zorvo
