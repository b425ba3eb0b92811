/*
 * Keeps a schedule of notifications in memory, mirrors it to a file and hands the due ones to an
 * external program. The constructor loads the file, and each later change to the schedule ends in
 * Save. A channel must be registered before Send accepts a notification for it. Send and
 * FindEarliest maintain m_Earliest, the smallest pending fire time, so that ShowDue can return
 * after one comparison while nothing is due. When something is due, ShowDue takes it out of the
 * schedule, saves, and only then shows it.
 */
#include "platform/sdk/notify/NotificationCenter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <system_error>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/FileText.h"
#include "platform/engine/Log.h"

namespace sdk::notify {

namespace {

namespace fs = std::filesystem;

constexpr const char* LOG_PREFIX = "Notification center: ";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The file keeps whole milliseconds; the state in memory keeps the same instant.
engine::DateTime WholeMilliseconds(engine::DateTime t) {
    constexpr int64_t TICKS_PER_MS = engine::DateTime::TICKS_PER_SECOND / 1000;
    // The rest is rounded to the nearest millisecond, a half going up. This leaves nothing for the
    // division in the file writer to cut off, so a reloaded schedule equals the one in memory.
    const int64_t rest = t.ticks() % TICKS_PER_MS;  // ticks are never negative
    return t.AddTicks(rest < TICKS_PER_MS / 2 ? -rest : TICKS_PER_MS - rest);
}

// The error_code overload does not throw when the lookup fails; such a path counts as no file.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

std::vector<std::string> NotifySendArguments(std::string_view appName, const NotificationChannel* channel,
                                             const LocalNotification& notification, const std::string& iconPath) {
    const Importance importance = channel ? channel->importance : Importance::Default;
    // The comparison relies on the numeric order of Importance: None, Min and Low (0 to 2) give
    // low urgency, Default and High (3 and 4) give normal.
    std::vector<std::string> argv{NotificationCenter::NOTIFY_SEND, "--app-name=" + std::string(appName),
                                  importance <= Importance::Low ? "--urgency=low" : "--urgency=normal"};
    if (!iconPath.empty()) argv.push_back("--icon=" + iconPath);
    // Whatever the texts begin with, they are texts, not options.
    argv.push_back("--");
    // The order matters: notify-send takes the first plain argument as the summary and the second
    // as the body.
    argv.push_back(notification.title);
    argv.push_back(notification.text);
    return argv;
}

NotificationCenter::NotificationCenter(std::string dataFolder, std::string appName, std::string iconFolder)
    : m_AppName(std::move(appName)), m_IconFolder(std::move(iconFolder)) {
    if (dataFolder.empty()) {
        engine::Log::Warning(std::string(LOG_PREFIX) +
                             "no data folder; scheduled notifications are kept in memory for this run only");
    } else {
        // m_Path is set only here; left empty, it is what makes Save do nothing in a memory-only
        // run.
        m_Path = dataFolder + "/" + SCHEDULE_FILE;
        Load();
    }
    // ShowDue empties this vector with clear(), which keeps its capacity, so up to eight due
    // notifications at a time need no new buffer.
    m_Due.reserve(8);
}

void NotificationCenter::Load() {
    std::error_code ec;
    if (!fs::exists(m_Path, ec)) return;  // nothing scheduled yet
    const engine::FileText file = engine::ReadFileText(m_Path);
    if (!file.ok()) {
        engine::Log::Error(m_Path + ": cannot read (" + file.error + "); the notification schedule starts empty");
        return;
    }
    engine::AssetReport report;
    // The file is taken whole or not at all. m_Earliest is not stored in it, so it has to be
    // worked out again before the first ShowDue.
    if (std::optional<Schedule> schedule = ReadScheduleText(file.text, m_Path, report)) {
        m_Schedule = std::move(*schedule);
        FindEarliest();
        return;
    }
    // Each problem is already a line of its own; keep the file for a person to look at.
    const std::string aside = m_Path + DAMAGED_SUFFIX;
    // The rename has to come before Save, which writes to the same path and would otherwise
    // overwrite the damaged text. A failed rename changes only the message; the empty schedule is
    // saved either way.
    fs::rename(m_Path, aside, ec);
    if (ec)
        engine::Log::Error(m_Path + ": damaged, and it could not be kept aside (" + ec.message() +
                           "); it is replaced by an empty notification schedule");
    else
        engine::Log::Error(m_Path + ": damaged; kept as " + aside + ", replaced by an empty notification schedule");
    Save();
}

void NotificationCenter::Save() {
    if (m_Path.empty()) return;
    // An empty string means success, otherwise it is the reason. The failure is only logged, so
    // callers carry on with the state in memory.
    const std::string why = engine::WriteFileAtomically(m_Path, ScheduleToJson(m_Schedule));
    if (!why.empty())
        engine::Log::Error(m_Path + ": not written (" + why + "); the notification schedule is kept in memory");
}

void NotificationCenter::FindEarliest() {
    m_Earliest = engine::DateTime();
    for (size_t i = 0; i < m_Schedule.pending.size(); ++i) {
        const engine::DateTime t = m_Schedule.pending[i].notification.fireTime;
        // The first entry sets the value whatever it is, so the default DateTime is never weighed
        // as if it were a fire time.
        if (i == 0 || t < m_Earliest) m_Earliest = t;
    }
}

Authorization NotificationCenter::RequestAuthorization() {
    if (m_Schedule.authorization == Authorization::NotDetermined) {
        m_Schedule.authorization = Authorization::Authorized;
        Save();
    }
    return m_Schedule.authorization;
}

void NotificationCenter::CancelAll() {
    if (m_Schedule.pending.empty()) return;
    // m_Earliest goes stale here without harm, because Send and ShowDue test for an empty list
    // before they use it. nextId is kept, so the next notification does not start again from 1.
    m_Schedule.pending.clear();
    Save();
}

void NotificationCenter::RegisterChannel(const NotificationChannel& channel) {
    // Matching by id keeps one entry per channel. An identical channel causes no write, so a game
    // can register its channels at each start. Pending notifications hold only the channel id, so
    // a replaced channel also applies to those already waiting.
    auto same = std::find_if(m_Schedule.channels.begin(), m_Schedule.channels.end(),
                             [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same == m_Schedule.channels.end())
        m_Schedule.channels.push_back(channel);
    else if (*same == channel)
        return;
    else
        *same = channel;
    Save();
}

int32_t NotificationCenter::Send(const LocalNotification& notification, std::string_view channelId) {
    // Checked before nextId is touched, so a refused notification uses up no id.
    if (!m_Schedule.FindChannel(channelId)) {
        engine::Log::Error(std::string(LOG_PREFIX) + "no channel " + Quoted(channelId) + " is registered; " +
                           Quoted(notification.title) + " is not scheduled");
        return 0;
    }
    if (m_Schedule.nextId == std::numeric_limits<int32_t>::max()) m_Schedule.nextId = 1;
    PendingNotification pending{m_Schedule.nextId++, std::string(channelId), notification};
    // Stored in UTC once, so later comparisons need no conversion of the pending entries.
    pending.notification.fireTime = WholeMilliseconds(notification.fireTime.ToUniversal());
    // This must come before push_back: afterwards the list is no longer empty and pending has been
    // moved from.
    if (m_Schedule.pending.empty() || pending.notification.fireTime < m_Earliest)
        m_Earliest = pending.notification.fireTime;
    m_Schedule.pending.push_back(std::move(pending));
    Save();
    return m_Schedule.pending.back().id;
}

int NotificationCenter::ShowDue(engine::DateTime now) {
    if (m_Schedule.pending.empty() || now.ToUniversal() < m_Earliest) return 0;
    const engine::DateTime utcNow = now.ToUniversal();
    m_Due.clear();
    auto& pending = m_Schedule.pending;
    // Entries still waiting go to the front in the order they were sent, the due ones to the back.
    // With now at 10 and fire times 12, 9, 15, 7, the list becomes 12, 15 | 9, 7. A fire time
    // equal to now counts as due.
    auto firstDue = std::stable_partition(pending.begin(), pending.end(), [&](const PendingNotification& p) {
        return utcNow < p.notification.fireTime;
    });
    // The due entries are moved out before erase, which destroys that range.
    std::move(firstDue, pending.end(), std::back_inserter(m_Due));
    pending.erase(firstDue, pending.end());
    FindEarliest();
    // Saving before showing means a crash in between can lose a notification but cannot show it
    // again on the next run.
    Save();
    // Sorting turns 9, 7 into 7, 9; being stable, it leaves equal fire times in sending order.
    std::stable_sort(m_Due.begin(), m_Due.end(), [](const PendingNotification& a, const PendingNotification& b) {
        return a.notification.fireTime < b.notification.fireTime;
    });
    for (const PendingNotification& due : m_Due) Show(due);
    // Counts what came due, including notifications that Show held back because of the
    // authorization, the channel or a failed launch.
    const int count = static_cast<int>(m_Due.size());
    m_Due.clear();
    return count;
}

void NotificationCenter::Show(const PendingNotification& pending) const {
    const LocalNotification& n = pending.notification;
    if (m_Schedule.authorization == Authorization::Denied) {
        engine::Log::Info(std::string(LOG_PREFIX) + "notifications are not authorized; " + Quoted(n.title) +
                          " is not shown");
        return;
    }
    // Looked up at showing time. The file reader does not check that a pending entry's channel
    // exists, so this can be null; the notification then shows with default importance.
    const NotificationChannel* channel = m_Schedule.FindChannel(pending.channelId);
    if (channel && channel->importance == Importance::None) return;
    // Cleared so that an old error code is not reported as the reason. The code is copied right
    // after the launch, before building the message can change it; if it is still 0, as with no
    // launcher set, the message gives no reason.
    errno = 0;
    if (!launcher || !launcher(NotifySendArguments(m_AppName, channel, n, IconPath(n)))) {
        const int err = errno;
        engine::Log::Warning(std::string(LOG_PREFIX) + "could not start " + NOTIFY_SEND +
                             (err ? std::string(" (") + std::strerror(err) + ")" : "") + "; " + Quoted(n.title) + " " +
                             Quoted(n.text) + " is not shown");
    }
}

std::string NotificationCenter::IconPath(const LocalNotification& n) const {
    if (m_IconFolder.empty()) return {};
    // Tried in the order large .png, large .svg, small .png, small .svg, and the first existing
    // file wins. An empty result makes NotifySendArguments leave out the icon option.
    for (const std::string* name : {&n.largeIcon, &n.smallIcon}) {
        if (name->empty()) continue;
        for (const char* extension : {".png", ".svg"}) {
            const std::string path = m_IconFolder + "/" + *name + extension;
            if (IsFile(path)) return path;
        }
    }
    return {};
}

}  // namespace sdk::notify
