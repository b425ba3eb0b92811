#pragma once
// The device's local-notification service as the game sees it, played on the desktop: channels, the
// permission request, notifications waiting for their fire time, and cancelling them all. A desktop has
// no such service outliving the game, so this one keeps its whole state in the schedule file of the
// data folder (ScheduleFile.h) and, while the game runs (in front or minimised), shows each notification
// that came due with the desktop's `notify-send`.
//
// Usage:   NotificationCenter center(engine::DataPaths::Current(), "Unwind", assets + "/icons");
//          center.RegisterChannel(channel);
//          center.Send({title, text, "small_icon", "large_icon", now.AddSeconds(3600)}, channel.id);
//          center.ShowDue();  // every frame; nothing is allocated while nothing is due
// Policy:  every change is written to the file at once and atomically, so after a crash it holds the
//          old state or the new one. Authorization: a desktop asks nobody, so the first request is
//          answered Authorized and kept; an answer already stored stays (set "Denied" in the file to
//          silence the game: notifications then still wait, as on a device, but none shows). Sending on
//          a channel that is not registered is refused. Due notifications show in fire-time order and
//          are then forgotten; a channel of importance None shows nothing, Min and Low show with low
//          urgency. The icon is "<iconFolder>/<name>.png" (or .svg), the large icon first, else the
//          small one, else none. notify-send is started without a shell, each text one argument.
// Failure: a schedule file that cannot be read or is damaged is named in an error line with what is
//          wrong, kept beside as "notifications.json.damaged", and replaced by an empty schedule; a
//          write that fails is an error line, the state stays in memory and the next change writes
//          again; without a data folder the state lives in memory only (one warning). A notification
//          notify-send could not be started for is a warning line. Nothing throws.
// Thread:  main thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/DateTime.h"
#include "platform/sdk/notify/ScheduleFile.h"

namespace sdk::notify {

class NotificationCenter {
public:
    static constexpr const char* SCHEDULE_FILE = "notifications.json";
    static constexpr const char* DAMAGED_SUFFIX = ".damaged";
    static constexpr const char* NOTIFY_SEND = "notify-send";

    // Reads the schedule file of `dataFolder` (empty: memory only). `appName` names the game to the
    // desktop's notification list.
    NotificationCenter(std::string dataFolder, std::string appName, std::string iconFolder = {});

    Authorization RequestAuthorization();
    void CancelAll();
    // Adds the channel, or replaces the one with its id.
    void RegisterChannel(const NotificationChannel& channel);
    // The notification's id, or 0 when it was refused (with an error line).
    int32_t Send(const LocalNotification& notification, std::string_view channelId);
    // Shows every notification whose fire time is not after `now`; returns how many came due.
    int ShowDue(engine::DateTime now);
    int ShowDue() { return ShowDue(engine::DateTime::UtcNow()); }

    const Schedule& schedule() const { return m_Schedule; }
    // Where the schedule is kept; empty when in memory only.
    const std::string& path() const { return m_Path; }

    // Starts notify-send; tests record instead.
    engine::ProgramLauncher launcher = engine::LaunchDetached;

private:
    void Load();
    void Save();
    void FindEarliest();
    void Show(const PendingNotification& pending) const;
    std::string IconPath(const LocalNotification& notification) const;

    std::string m_Path;
    std::string m_AppName;
    std::string m_IconFolder;
    Schedule m_Schedule;
    engine::DateTime m_Earliest;  // of the pending notifications; unused while there are none
    std::vector<PendingNotification> m_Due;
};

// The command line that shows `notification` (channel null: one of default importance).
std::vector<std::string> NotifySendArguments(std::string_view appName, const NotificationChannel* channel,
                                             const LocalNotification& notification, const std::string& iconPath);

}  // namespace sdk::notify
