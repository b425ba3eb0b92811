#pragma once
// The notification module over the device's local-notification service with the Android channel of
// the game. In this build the service is the desktop's stand-in (platform/sdk/notify), which keeps the
// schedule in the data folder and shows due reminders with notify-send.
//
//   Init:      the base's log and test entry; the permission request; cancel everything left from
//              earlier runs; register the channel (ChannelSettings) and keep it.
//   Schedule:  on channel "notification_channel", icons "small_icon" / "large_icon", fire time the
//              local time now + the delay, nothing else set (no repetition, style or group).
//
// Failure: the service's own lines (refused channel, unwritable schedule file). Thread: main thread.
#include <memory>
#include <string_view>

#include "platform/sdk/notify/NotificationCenter.h"
#include "services/notification/BaseNotification.h"

namespace Zorvo {

class AndroidNotification final : public BaseNotification {
public:
    static constexpr const char* SMALL_ICON = "small_icon";
    static constexpr const char* LARGE_ICON = "large_icon";

    explicit AndroidNotification(std::unique_ptr<sdk::notify::NotificationCenter> center);

    // The channel every reminder goes to, named after the product.
    static sdk::notify::NotificationChannel ChannelSettings(std::string_view productName);

    void Init() override;
    void CancelAllNotification() override;
    void ScheduleNotification(const std::string& title, const std::string& message,
                              std::chrono::milliseconds timeSpan) override;
    void Poll() override { m_Center->ShowDue(); }

    const sdk::notify::NotificationChannel& androidNotificationChannel() const { return m_AndroidNotificationChannel; }
    sdk::notify::NotificationCenter& center() { return *m_Center; }

private:
    std::unique_ptr<sdk::notify::NotificationCenter> m_Center;
    sdk::notify::NotificationChannel m_AndroidNotificationChannel;
};

}  // namespace Zorvo
