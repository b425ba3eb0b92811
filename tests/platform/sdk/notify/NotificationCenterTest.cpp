/*
 * Drives the notification center through its schedule file and a launcher that only records. Tests
 * send notifications, move time by passing it to ShowDue, then compare the center's memory, the
 * file on disk and the recorded argument lists. A restart is played by opening a second center on
 * the same folder, and a damaged or preset state by writing the file first, since the center reads
 * it when constructed. No process is started and no real time is waited for.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FileText.h"
#include "platform/sdk/notify/NotificationCenter.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using namespace sdk::notify;
namespace fs = std::filesystem;

const engine::DateTime START = *engine::DateTime::FromCalendar(2024, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc);

// High importance turns into --urgency=normal in the launch test, and Low into --urgency=low.
NotificationChannel Channel() {
    NotificationChannel c;
    c.id = "reminders";
    c.name = "Unwind Notification Channel";
    c.importance = Importance::High;
    c.vibrationPattern = {0, 250};
    return c;
}

LocalNotification At(double seconds, std::string text) {
    return {"Unwind", std::move(text), "small_icon", "large_icon",
            START.AddTicks(static_cast<int64_t>(seconds * engine::DateTime::TICKS_PER_SECOND))};
}

class NotificationCenterTest : public ::testing::Test {
protected:
    std::unique_ptr<NotificationCenter> Open(std::string iconFolder = {}) {
        auto center = std::make_unique<NotificationCenter>(data.path, "Unwind", std::move(iconFolder));
        // Records the arguments in place of starting a program. launchFails is read at each call,
        // so a test can flip it after opening; errno is set because the center's warning quotes
        // its text.
        center->launcher = [this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            if (launchFails) errno = ENOENT;
            return !launchFails;
        };
        return center;
    }
    std::string File() const { return data / NotificationCenter::SCHEDULE_FILE; }
    // The schedule as the file on disk holds it.
    Schedule OnDisk() {
        engine::AssetReport report;
        const engine::FileText file = engine::ReadFileText(File());
        EXPECT_TRUE(file.ok()) << file.error;
        std::optional<Schedule> s = ReadScheduleText(file.text, File(), report);
        EXPECT_TRUE(s.has_value());
        // An unreadable schedule has already failed the test by here; the empty one lets it carry
        // on without dereferencing an empty optional.
        return s.value_or(Schedule{});
    }

    support::TempFolder data;
    // One entry per attempt, failed ones included.
    std::vector<std::vector<std::string>> launched;
    bool launchFails = false;
};

TEST_F(NotificationCenterTest, TheScheduleSurvivesARestartAndIsReadBack) {
    Schedule before;
    {
        auto center = Open();
        // Refused with 0 because the channel is not registered yet, and no id is used up: the next
        // one is 1.
        EXPECT_EQ(center->Send(At(60, "before the channel"), "reminders"), 0);
        EXPECT_EQ(center->RequestAuthorization(), Authorization::Authorized);
        center->RegisterChannel(Channel());
        EXPECT_EQ(center->Send(At(3600, "one hour"), "reminders"), 1);
        // The extra 0.49 ms must be gone from memory as well as from the file, which is why the
        // reopened entry equals At(86400).
        EXPECT_EQ(center->Send(At(86400.00049, "one day"), "reminders"), 2);
        EXPECT_EQ(OnDisk(), center->schedule());
        before = center->schedule();
    }
    auto again = Open();
    const Schedule& s = again->schedule();
    EXPECT_EQ(s.authorization, Authorization::Authorized);
    ASSERT_EQ(s.channels.size(), 1u);
    EXPECT_EQ(s.channels[0], Channel());
    EXPECT_EQ(s, before) << "the file keeps whole milliseconds, and so does the state it was written from";
    ASSERT_EQ(s.pending.size(), 2u);
    EXPECT_EQ(s.pending[1].notification, At(86400, "one day"));
    EXPECT_EQ(s.pending[1].channelId, "reminders");
    // Ids go on from where the last run stopped, and a cancel reaches the file.
    EXPECT_EQ(again->Send(At(10, "later"), "reminders"), 3);
    again->CancelAll();
    EXPECT_TRUE(OnDisk().pending.empty());
    // Cancelling empties the pending list but leaves the counter alone, so a cancelled id is not
    // given out again.
    EXPECT_EQ(OnDisk().nextId, 4);
}

TEST_F(NotificationCenterTest, ADamagedScheduleFileIsNamedKeptAsideAndReplaced) {
    // A sound beginning that stops inside the pending array, so the cases built on it are wrong
    // only in their entries.
    const std::string good = R"({"authorization": "Authorized", "nextId": 3, "channels": [], "pending": [)";
    const std::string entry =
        R"({"id": 1, "channel": "c", "title": "t", "text": "x", "smallIcon": "s", "largeIcon": "l", "fireTimeUnixMs": 5})";
    struct Case {
        std::string text;
        std::string field;  // what the error line names after the file
    } cases[] = {
        {"{\"authorization\": \"Authorized\", ", "(root)"},
        {"", "(root)"},
        {R"({"authorization": "Maybe", "nextId": 1, "channels": [], "pending": []})", "authorization"},
        {good + R"({"id": 1, "channel": "c"}]})", "pending[0].title"},
        {good + entry + "," + entry + "]}", "pending[1].id"},
        {good + R"({"id": 1, "channel": "c", "title": "t", "text": "x", "smallIcon": "s", "largeIcon": "l",
                   "fireTimeUnixMs": 5.5}]})",
         "pending[0].fireTimeUnixMs"},
        {R"({"authorization": "Authorized", "nextId": 1, "channels": [{"id": ""}], "pending": []})", "channels[0].id"},
    };
    // All rounds share one folder, so each overwrites both the schedule file and the copy kept
    // aside by the round before.
    for (const Case& c : cases) {
        std::ofstream(File()) << c.text;
        support::LogCapture log;
        auto center = Open();
        ASSERT_FALSE(log.errors.empty()) << c.text;
        // rfind from position 0 matches only at the start, so the line must open with the file and
        // the field.
        EXPECT_EQ(log.errors.front().rfind(File() + ": " + c.field + ": ", 0), 0u) << log.errors.front();
        EXPECT_NE(log.errors.back().find("kept as " + File() + NotificationCenter::DAMAGED_SUFFIX), std::string::npos)
            << log.errors.back();
        EXPECT_EQ(engine::ReadFileText(File() + NotificationCenter::DAMAGED_SUFFIX).text, c.text);
        EXPECT_EQ(OnDisk(), Schedule{}) << "replaced by an empty schedule";
        center->RegisterChannel(Channel());
        // Ids begin again at 1: nothing of the damaged file is used, not even a nextId of 3 that
        // is valid in itself.
        EXPECT_EQ(center->Send(At(1, "works"), "reminders"), 1);
    }
}

TEST_F(NotificationCenterTest, DueNotificationsShowInFireOrderThroughNotifySendWithoutAShell) {
    const std::string icons = data / "icons";
    fs::create_directories(icons);
    // Only the large icon exists as a file, and it is the one passed to --icon.
    std::ofstream(icons + "/large_icon.svg") << "<svg/>";
    auto center = Open(icons);
    center->RegisterChannel(Channel());
    NotificationChannel quiet = Channel();
    quiet.id = "quiet";
    quiet.importance = Importance::Low;
    center->RegisterChannel(quiet);
    center->Send(At(10, "ten"), "reminders");
    // Sent second but due first, so it must lead. The text starts with a dash and holds shell
    // characters: it has to arrive as one unchanged argument, after the -- that ends the options.
    center->Send(At(5, "-five; rm -rf ~ \"$(id)\""), "quiet");
    center->Send(At(60, "a minute"), "reminders");

    EXPECT_EQ(center->ShowDue(START.AddSeconds(4)), 0);
    EXPECT_TRUE(launched.empty());
    // A fire time equal to the given time counts as due.
    EXPECT_EQ(center->ShowDue(START.AddSeconds(10)), 2);
    const std::vector<std::vector<std::string>> expected{
        {"notify-send", "--app-name=Unwind", "--urgency=low", "--icon=" + icons + "/large_icon.svg", "--", "Unwind",
         "-five; rm -rf ~ \"$(id)\""},
        {"notify-send", "--app-name=Unwind", "--urgency=normal", "--icon=" + icons + "/large_icon.svg", "--", "Unwind",
         "ten"}};
    EXPECT_EQ(launched, expected);
    ASSERT_EQ(OnDisk().pending.size(), 1u);
    EXPECT_EQ(OnDisk().pending[0].notification.text, "a minute");
    EXPECT_EQ(center->ShowDue(START.AddSeconds(59)), 0);
}

TEST_F(NotificationCenterTest, WithoutNotifySendOrAuthorizationANotificationIsALogLineAndGone) {
    std::ofstream(File()) << R"({"authorization": "Denied", "nextId": 1, "channels": [], "pending": []})";
    auto center = Open();
    EXPECT_EQ(center->RequestAuthorization(), Authorization::Denied) << "the stored answer stays";
    center->RegisterChannel(Channel());
    center->Send(At(1, "denied"), "reminders");
    support::LogCapture log;
    // Returns 1 although nothing is launched: the result counts the notifications that came due,
    // not those shown.
    EXPECT_EQ(center->ShowDue(START.AddSeconds(1)), 1);
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(log.Count(engine::LogType::Log,
                        "Notification center: notifications are not authorized; \"Unwind\" is not shown"),
              1);

    std::ofstream(File()) << R"({"authorization": "Authorized", "nextId": 1, "channels": [], "pending": []})";
    // The new center is built, and reads the rewritten file, before the assignment destroys the
    // old one.
    center = Open();
    center->RegisterChannel(Channel());
    center->Send(At(1, "no opener"), "reminders");
    launchFails = true;
    EXPECT_EQ(center->ShowDue(START.AddSeconds(2)), 1);
    EXPECT_EQ(launched.size(), 1u);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(log.warnings[0],
              "Notification center: could not start notify-send (No such file or directory); \"Unwind\" \"no opener\" "
              "is not shown");
    // A failed launch is not tried again: the entry leaves the schedule all the same.
    EXPECT_TRUE(center->schedule().pending.empty());
}

TEST_F(NotificationCenterTest, AScheduleThatCannotBeWrittenStaysInMemoryWithAnErrorLine) {
    const std::string blocker = data / "not-a-folder";
    std::ofstream(blocker) << "x";
    // Built before the log capture, so only the errors of the two changes below are counted.
    NotificationCenter center(blocker, "Unwind");
    support::LogCapture log;
    center.RegisterChannel(Channel());
    EXPECT_EQ(center.Send(At(1, "kept"), "reminders"), 1);
    // One error for each change that tried to save: the channel, then the notification.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(log.errors[0].rfind(blocker + "/notifications.json: not written (", 0), 0u) << log.errors[0];
    EXPECT_EQ(center.schedule().pending.size(), 1u);
}

}  // namespace
