#pragma once
// Turns the authored reminders (assets/notifications.json) into NotificationData.
//
//   { "listMgs": ["Your rolls miss you!", "..."],
//     "listInfo": [ { "message": "", "time": 4, "timeType": "Hour" },
//                   { "message": "A new level is waiting", "time": 1, "timeType": "Day" } ] }
//
// Policy: both lists are required; "timeType" is "Second", "Hour" or "Day"; "time" is not negative
// and the delay it makes is at most NotificationData::MAX_DELAY_DAYS; "message" may be left out or
// empty (a message is then drawn from listMgs). A blank entry of listMgs is dropped with a warning; a reminder that
// needs the pool while it is empty is a warning (it will not be scheduled). Problems are lines naming the file and the
// field; any error means no data is handed out. Thread: any.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/AssetReport.h"
#include "services/notification/NotificationData.h"

namespace Zorvo {

constexpr const char* NOTIFICATION_DATA_FILE = "notifications.json";

struct NotificationDataLoadResult : engine::AssetReport {
    std::shared_ptr<NotificationData> data;  // null when the asset had errors

    bool ok() const { return data != nullptr; }
};

NotificationDataLoadResult LoadNotificationDataFile(const std::string& path);
// `sourceName` names the text in every line.
NotificationDataLoadResult LoadNotificationDataText(std::string_view text, const std::string& sourceName);

}  // namespace Zorvo
