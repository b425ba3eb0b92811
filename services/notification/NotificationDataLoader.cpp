/*
 * Turns the reminder JSON, from a file or from text, into a NotificationData. Load runs ReadData
 * over the parsed root, which fills the message pool first and then the reminders, reporting each
 * problem with its path in the document. Reading goes on after a bad entry, so one pass can report
 * several mistakes.
 */
#include "services/notification/NotificationDataLoader.h"

#include <array>
#include <nlohmann/json.hpp>

#include "platform/engine/AssetReader.h"

namespace Zorvo {

namespace {

using Json = nlohmann::json;
using R = engine::AssetReader;

const std::array<engine::EnumName<NotificationTimeType>, 3> TIME_TYPES{{
    {"Second", NotificationTimeType::Second},
    {"Hour", NotificationTimeType::Hour},
    {"Day", NotificationTimeType::Day},
}};

// An empty text counts as blank too, since no other character is found in it.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

void ReadMessages(R& r, const Json& root, NotificationData& data) {
    const Json* list = r.Member(root, "", "listMgs", true);
    if (!list || !r.ExpectArray(*list, "listMgs")) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        if (!item.is_string()) {
            r.Error(R::Element("listMgs", i), "expected a text");
            continue;
        }
        std::string message = item.get<std::string>();
        if (IsBlank(message))
            r.Warning(R::Element("listMgs", i), "is blank; it is left out of the pool");
        else
            data.listMgs.push_back(std::move(message));
    }
}

// The type is read before the time so that a mistake in either is reported; the length check needs
// both, as a number without its unit has no length.
void ReadReminder(R& r, const Json& obj, const std::string& path, bool poolEmpty, NotificationInfo& info) {
    if (!r.ExpectObject(obj, path)) return;
    r.ReadString(obj, path, "message", info.message, false);
    const bool typeRead = r.ReadEnum(obj, path, "timeType", TIME_TYPES, info.timeType);
    if (r.ReadFloat(obj, path, "time", info.time, true, engine::Limits::AtLeast(0)) && typeRead) {
        const double limit =
            NotificationData::MAX_DELAY_DAYS * NotificationData::UnitMilliseconds(NotificationTimeType::Day);
        // 400 days make 34,560,000,000 ms, above the limit of 31,536,000,000, and are refused.
        // 8760 hours equal the limit exactly and pass.
        if (static_cast<double>(info.time) * NotificationData::UnitMilliseconds(info.timeType) > limit)
            r.Error(R::Child(path, "time"),
                    "makes a delay longer than " + std::to_string(NotificationData::MAX_DELAY_DAYS) + " days");
    }
    if (info.message.empty() && poolEmpty)
        r.Warning(R::Child(path, "message"), "is empty and listMgs has no message to draw from: not scheduled");
}

void ReadData(R& r, const Json& root, NotificationData& data) {
    if (!r.ExpectObject(root, "")) return;
    // The pool must be complete before the reminders are read, because ReadReminder is told
    // whether it is empty.
    ReadMessages(r, root, data);
    const Json* list = r.Member(root, "", "listInfo", true);
    if (!list || !r.ExpectArray(*list, "listInfo")) return;
    // The entry is added before it is read, so an index in listInfo matches the position in the
    // file even when reading it fails.
    for (size_t i = 0; i < list->size(); ++i)
        ReadReminder(r, (*list)[i], R::Element("listInfo", i), data.listMgs.empty(), data.listInfo.emplace_back());
}

NotificationDataLoadResult Load(const engine::AssetSource& source) {
    NotificationDataLoadResult result;
    auto data = std::make_shared<NotificationData>();
    // The data is handed to the result only when the load succeeds, so a caller does not receive a
    // half-filled table.
    if (engine::LoadJsonAsset(source, result, [&](R& r, const Json& root) { ReadData(r, root, *data); }))
        result.data = std::move(data);
    return result;
}

}  // namespace

NotificationDataLoadResult LoadNotificationDataText(std::string_view text, const std::string& sourceName) {
    return Load(engine::AssetSource::Text(text, sourceName));
}

NotificationDataLoadResult LoadNotificationDataFile(const std::string& path) {
    return Load(engine::AssetSource::File(path));
}

}  // namespace Zorvo
