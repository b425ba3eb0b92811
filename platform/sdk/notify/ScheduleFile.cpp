/*
 * Converts a Schedule to JSON text and back. Writing builds an ordered JSON tree from the channels
 * and pending entries, so members appear in the order listed here. Reading passes the parsed root
 * to ReadRoot, which fills a local Schedule through ReadChannel and ReadPending. These record
 * problems in the shared reader and mostly carry on, so one pass can report several mistakes. The
 * caller receives the Schedule only if loading succeeded as a whole.
 */
#include "platform/sdk/notify/ScheduleFile.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/AssetReader.h"

namespace sdk::notify {

namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;
using R = engine::AssetReader;

constexpr int64_t TICKS_PER_MS = engine::DateTime::TICKS_PER_SECOND / 1000;
// 9999-12-31 23:59:59.999, the last millisecond DateTime holds.
constexpr double MAX_UNIX_MS = 253'402'300'799'999.0;

// This table and the two below serve both directions, NameOf when writing and ReadEnum when
// reading. Changing a name here means that files already written no longer match.
const std::array<engine::EnumName<Authorization>, 3> AUTHORIZATIONS{{
    {"NotDetermined", Authorization::NotDetermined},
    {"Denied", Authorization::Denied},
    {"Authorized", Authorization::Authorized},
}};
const std::array<engine::EnumName<Importance>, 5> IMPORTANCES{{
    {"None", Importance::None},
    {"Min", Importance::Min},
    {"Low", Importance::Low},
    {"Default", Importance::Default},
    {"High", Importance::High},
}};
const std::array<engine::EnumName<LockScreenVisibility>, 3> VISIBILITIES{{
    {"Secret", LockScreenVisibility::Secret},
    {"Private", LockScreenVisibility::Private},
    {"Public", LockScreenVisibility::Public},
}};

template <class Table, class E>
std::string NameOf(const Table& table, E value) {
    for (const auto& entry : table)
        if (entry.value == value) return std::string(entry.name);
    // A value outside the table is written as its number in text form: an Importance cast from 7
    // becomes "7".
    return std::to_string(static_cast<int32_t>(value));
}

// The division drops any part of a millisecond; NotificationCenter::Send has already rounded fire
// times, so nothing is lost for those. One second after the Unix epoch gives 1000.
int64_t UnixMs(engine::DateTime t) {
    return (t.ToUniversal().ticks() - engine::DateTime::UNIX_EPOCH_TICKS) / TICKS_PER_MS;
}

// Empty texts and an empty vibration pattern are written too, because the reader requires these
// members to be present.
Ordered ChannelJson(const NotificationChannel& c) {
    return Ordered{{"id", c.id},
                   {"name", c.name},
                   {"description", c.description},
                   {"group", c.group},
                   {"importance", NameOf(IMPORTANCES, c.importance)},
                   {"canBypassDnd", c.canBypassDnd},
                   {"canShowBadge", c.canShowBadge},
                   {"enableLights", c.enableLights},
                   {"enableVibration", c.enableVibration},
                   {"vibrationPattern", c.vibrationPattern},
                   {"lockScreenVisibility", NameOf(VISIBILITIES, c.lockScreenVisibility)}};
}

Ordered PendingJson(const PendingNotification& p) {
    const LocalNotification& n = p.notification;
    return Ordered{{"id", p.id},
                   {"channel", p.channelId},
                   {"title", n.title},
                   {"text", n.text},
                   {"smallIcon", n.smallIcon},
                   {"largeIcon", n.largeIcon},
                   {"fireTimeUnixMs", UnixMs(n.fireTime)},
                   {"fireTime", n.fireTime.ToUniversal().ToString()}};
}

// Fills c in place and keeps going after a bad member. A half-filled channel does no harm, since
// any recorded error makes ReadScheduleText discard the whole schedule.
void ReadChannel(R& r, const Json& obj, const std::string& path, NotificationChannel& c) {
    if (!r.ExpectObject(obj, path)) return;
    r.ReadString(obj, path, "id", c.id);
    if (c.id.empty()) r.Error(R::Child(path, "id"), "is empty");
    r.ReadString(obj, path, "name", c.name);
    r.ReadString(obj, path, "description", c.description);
    r.ReadString(obj, path, "group", c.group);
    r.ReadEnum(obj, path, "importance", IMPORTANCES, c.importance);
    r.ReadBool(obj, path, "canBypassDnd", c.canBypassDnd);
    r.ReadBool(obj, path, "canShowBadge", c.canShowBadge);
    r.ReadBool(obj, path, "enableLights", c.enableLights);
    r.ReadBool(obj, path, "enableVibration", c.enableVibration);
    // Read as floats, which hold whole numbers exactly far beyond the 60,000 limit. The cast cuts
    // off a fraction, so 250.5 becomes 250.
    std::vector<float> pattern;
    if (r.ReadNumberList(obj, path, "vibrationPattern", pattern, true, engine::Limits::Between(0, 60'000)))
        for (float ms : pattern) c.vibrationPattern.push_back(static_cast<int64_t>(ms));
    r.ReadEnum(obj, path, "lockScreenVisibility", VISIBILITIES, c.lockScreenVisibility);
}

void ReadPending(R& r, const Json& obj, const std::string& path, PendingNotification& p) {
    if (!r.ExpectObject(obj, path)) return;
    // Ids start at 1 because Send returns 0 for a refusal. ReadRoot also takes an id still at 0 as
    // the sign that reading it failed.
    r.ReadInt(obj, path, "id", p.id, true, engine::Limits::AtLeast(1));
    r.ReadString(obj, path, "channel", p.channelId);
    LocalNotification& n = p.notification;
    r.ReadString(obj, path, "title", n.title);
    r.ReadString(obj, path, "text", n.text);
    r.ReadString(obj, path, "smallIcon", n.smallIcon);
    r.ReadString(obj, path, "largeIcon", n.largeIcon);
    // Present-day Unix milliseconds do not fit in 32 bits. A double holds whole numbers exactly up
    // to 2^53, about 9.0e15, well above MAX_UNIX_MS at about 2.5e14.
    double ms = 0;
    if (r.ReadDouble(obj, path, "fireTimeUnixMs", ms, true, engine::Limits::Between(0, MAX_UNIX_MS))) {
        // A value such as 1500.5 is reported instead of being cut, so the cast below is exact. The
        // range check above keeps the ticks within what DateTime holds, which the unconditional
        // dereference of FromTicks relies on.
        if (ms != std::floor(ms))
            r.Error(R::Child(path, "fireTimeUnixMs"), "must be a whole number of milliseconds");
        else
            n.fireTime = *engine::DateTime::FromTicks(engine::DateTime::UNIX_EPOCH_TICKS +
                                                          static_cast<int64_t>(ms) * TICKS_PER_MS,
                                                      engine::DateTimeKind::Utc);
    }
    r.Member(obj, path, "fireTime", false);  // for people; the instant above is the one read
}

void ReadRoot(R& r, const Json& root, Schedule& s) {
    if (!r.ExpectObject(root, "")) return;
    r.ReadEnum(root, "", "authorization", AUTHORIZATIONS, s.authorization);
    // Must be read before the pending list, whose ids are compared with it below.
    r.ReadInt(root, "", "nextId", s.nextId, true, engine::Limits::AtLeast(1));
    if (const Json* channels = r.Member(root, "", "channels", true); channels && r.ExpectArray(*channels, "channels")) {
        // The new element's reference stays valid during the call because nothing else grows the
        // vector until the next turn; the same holds for p in the pending loop.
        for (size_t i = 0; i < channels->size(); ++i)
            ReadChannel(r, (*channels)[i], R::Element("channels", i), s.channels.emplace_back());
    }
    const Json* pending = r.Member(root, "", "pending", true);
    if (!pending || !r.ExpectArray(*pending, "pending")) return;
    // Collects the ids seen so far, so the second of two equal ids is the one reported.
    std::set<int32_t> ids;
    for (size_t i = 0; i < pending->size(); ++i) {
        const std::string path = R::Element("pending", i);
        PendingNotification& p = s.pending.emplace_back();
        ReadPending(r, (*pending)[i], path, p);
        if (p.id == 0) continue;  // already reported
        if (!ids.insert(p.id).second) r.Error(R::Child(path, "id"), std::to_string(p.id) + " is used twice");
        // Send hands out nextId itself next. With nextId 4, a pending id 3 passes, while 4 is an
        // error because the next notification would get the same id.
        if (p.id >= s.nextId)
            r.Error(R::Child(path, "id"), std::to_string(p.id) + " is not below nextId " + std::to_string(s.nextId));
    }
}

}  // namespace

// Returns the first match, or null. The pointer leads into the channels vector and is valid only
// until that vector changes.
const NotificationChannel* Schedule::FindChannel(std::string_view id) const {
    for (const NotificationChannel& c : channels)
        if (c.id == id) return &c;
    return nullptr;
}

std::string ScheduleToJson(const Schedule& s) {
    // Created explicitly as an array so that an empty list is written as [] and not null, which
    // ReadRoot would reject. The same goes for pending below.
    Ordered channels = Ordered::array();
    for (const NotificationChannel& c : s.channels) channels.push_back(ChannelJson(c));
    Ordered pending = Ordered::array();
    for (const PendingNotification& p : s.pending) pending.push_back(PendingJson(p));
    const Ordered root{{"authorization", NameOf(AUTHORIZATIONS, s.authorization)},
                       {"nextId", s.nextId},
                       {"channels", std::move(channels)},
                       {"pending", std::move(pending)}};
    // Texts come from parsed JSON and are valid UTF-8; a stray byte must still not stop a save.
    return root.dump(2, ' ', false, Ordered::error_handler_t::replace) + "\n";
}

std::optional<Schedule> ReadScheduleText(std::string_view text, const std::string& name, engine::AssetReport& report) {
    // The callback fills this local object while LoadJsonAsset runs. On failure it is dropped with
    // whatever it already holds, so a caller never sees a partial schedule.
    Schedule schedule;
    if (!engine::LoadJsonAsset(engine::AssetSource::Text(text, name), report,
                               [&](R& r, const Json& root) { ReadRoot(r, root, schedule); }))
        return std::nullopt;
    return schedule;
}

}  // namespace sdk::notify
