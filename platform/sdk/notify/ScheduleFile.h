#pragma once
// The desktop notification service's whole state as the JSON text of its schedule file
// (<data folder>/notifications.json), and back:
//
//   { "authorization": "Authorized", "nextId": 4,
//     "channels": [ { "id": "notification_channel", "name": "...", "description": "...", "group": "",
//                     "importance": "High", "canBypassDnd": false, "canShowBadge": false,
//                     "enableLights": false, "enableVibration": false, "vibrationPattern": [],
//                     "lockScreenVisibility": "Private" } ],
//     "pending": [ { "id": 3, "channel": "notification_channel", "title": "...", "text": "...",
//                    "smallIcon": "small_icon", "largeIcon": "large_icon",
//                    "fireTimeUnixMs": 1714572000000, "fireTime": "2024-05-01 14:00:00 UTC" } ] }
//
// Policy: "fireTimeUnixMs" is the instant; "fireTime" is written for a person reading the file and
// ignored when read. Every member is required except "fireTime". Ids are unique and below nextId.
// Failure: ReadScheduleText reports each problem as "<file>: <field>: <what>" in the report (and the
// log) and hands no schedule out when there is any error. Thread: any.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AssetReport.h"
#include "platform/sdk/notify/LocalNotification.h"
#include "platform/sdk/notify/NotificationChannel.h"

namespace sdk::notify {

// The player's answer to the permission request, as the device keeps it.
enum class Authorization : int32_t { NotDetermined = 0, Denied = 1, Authorized = 2 };

struct Schedule {
    Authorization authorization = Authorization::NotDetermined;
    int32_t nextId = 1;
    std::vector<NotificationChannel> channels;
    std::vector<PendingNotification> pending;  // in the order they were sent

    const NotificationChannel* FindChannel(std::string_view id) const;
    bool operator==(const Schedule&) const = default;
};

std::string ScheduleToJson(const Schedule& schedule);
// `name` names the text in every line.
std::optional<Schedule> ReadScheduleText(std::string_view text, const std::string& name, engine::AssetReport& report);

}  // namespace sdk::notify
