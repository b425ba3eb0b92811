/*
 * Runs a scene through starts, wins, pauses and quits on a virtual clock and checks what the
 * schedule file then holds. The NotificationScene constructor already runs the start stage, so the
 * level passed in decides whether reminders are active before the test does anything. The tests
 * then send a pause, quit or win and read the result back with OnDisk and DelaysMs. DelaysMs
 * measures from the current virtual time, so it gives the table's exact values only if no time is
 * stepped after the pause or quit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "tests/services/notification/NotificationScene.h"

namespace notifytest {
namespace {

using engine::LogType;

// In the order of TABLE's rows, not by due time: 1.5 hours is 5'400'000 ms, then two days, then
// half a minute. Keep it in step with TABLE.
const std::vector<int64_t> TABLE_DELAYS_MS{90 * 60'000, 2 * 86'400'000, 30'000};

// Which pool message a reminder draws is not fixed, so the tests accept either. The two texts must
// match listMgs in TABLE.
bool InPool(const std::string& message) { return message == "Come back!" || message == "Rolls are waiting"; }

// Levels 3 and 4 sit on either side of the threshold for starting at launch.
TEST(NotificationScheduling, PauseAndQuitScheduleTheTableOnlyFromTheLevelThreshold) {
    struct Case {
        int32_t level;
        bool schedules;
    } cases[] = {{1, false}, {3, false}, {4, true}, {12, true}};
    for (const Case& c : cases) {
        NotificationScene game(c.level);
        EXPECT_EQ(game.controller->isInitNoti(), c.schedules) << "level " << c.level;
        game.rt.SendPause(true);
        if (!c.schedules) {
            EXPECT_TRUE(game.OnDisk().pending.empty()) << "level " << c.level;
            continue;
        }
        // Kept for two later comparisons: the file must be unchanged after the resume, and the
        // quit's ids must follow on from these.
        const Schedule paused = game.OnDisk();
        ASSERT_EQ(paused.pending.size(), 3u) << "level " << c.level;
        EXPECT_EQ(game.DelaysMs(), TABLE_DELAYS_MS);
        EXPECT_TRUE(InPool(paused.pending[0].notification.text)) << paused.pending[0].notification.text;
        EXPECT_EQ(paused.pending[1].notification.text, "A new level");
        EXPECT_TRUE(InPool(paused.pending[2].notification.text)) << paused.pending[2].notification.text;
        EXPECT_EQ(paused.pending[0].notification.title, "Unwind");

        game.rt.SendPause(false);
        EXPECT_EQ(game.OnDisk(), paused) << "coming back cancels nothing";
        // Ten minutes separate the two sets of delays. Had the quit kept the times of the pause,
        // the 90-minute reminder would read 80 minutes here.
        game.rt.StepSeconds(600);
        game.rt.SendQuit();
        const Schedule quit = game.OnDisk();
        ASSERT_EQ(quit.pending.size(), 3u);
        EXPECT_EQ(game.DelaysMs(), TABLE_DELAYS_MS) << "counted from the quit";
        // Ids run on across a cancel: if the pause used n to n+2, the quit begins at n+3. A lower
        // first id would mean an old reminder survived.
        EXPECT_EQ(quit.pending.front().id, paused.pending.back().id + 1) << "the set of the pause is cancelled";
    }
}

// No resume comes between the pauses, so the second must replace the first set by itself.
// Comparing the whole vector catches both leftover entries and times still counted from the first
// pause.
TEST(NotificationScheduling, TwoPausesInARowLeaveOneSetFromTheSecond) {
    NotificationScene game(4);
    game.rt.SendPause(true);
    game.rt.StepSeconds(60);
    game.rt.SendPause(true);
    EXPECT_EQ(game.DelaysMs(), TABLE_DELAYS_MS);
}

// The check on a win is one level stricter than the one at launch: a scene opened at level 4
// starts at once, while a win that reaches 4 does not start anything until the next win.
TEST(NotificationScheduling, AuthorizationIsAskedOnTheFirstWinThatReachesTheLevelAfterTheThreshold) {
    struct Case {
        const char* why;
        int32_t startLevel;
        std::vector<int32_t> levelsAfterWins;
        std::vector<int> asked;  // requests so far, after each win
        int inits;
    } cases[] = {
        {"below the threshold: nothing", 1, {2, 3}, {0, 0}, 0},
        {"a win to 4 waits, the win to 5 starts and asks", 3, {4, 5, 6, 7}, {0, 1, 1, 1}, 1},
        {"started at 4: the win to 5 asks, without a second start", 4, {5, 6}, {1, 1}, 1},
    };
    for (const Case& c : cases) {
        // Must exist before the scene, since a start at launch logs its Init line inside the
        // scene's constructor.
        support::LogCapture log;
        NotificationScene game(c.startLevel);
        for (size_t i = 0; i < c.levelsAfterWins.size(); ++i) {
            game.Win(c.levelsAfterWins[i]);
            // The count is cumulative, so a repeated 1 in the table means the later wins did not
            // ask again.
            EXPECT_EQ(log.Count(LogType::Warning, "Notification: RequestAuthorization"), c.asked[i])
                << c.why << ", win " << i;
        }
        EXPECT_EQ(log.Count(LogType::Warning, "Notification: Init"), c.inits) << c.why;
        game.rt.SendPause(true);
        EXPECT_EQ(game.OnDisk().pending.size(), c.inits ? 3u : 0u) << c.why;
    }
}

TEST(NotificationScheduling, EveryReminderGoesToTheGamesChannelWithItsIcons) {
    NotificationScene game(4);
    game.rt.SendPause(true);
    const Schedule s = game.OnDisk();
    sdk::notify::NotificationChannel expected;
    expected.id = "notification_channel";
    expected.name = "Unwind Notification Channel";
    expected.description = "Generic Notification Channel";
    expected.group = "";
    expected.importance = sdk::notify::Importance::High;
    expected.lockScreenVisibility = sdk::notify::LockScreenVisibility::Private;
    ASSERT_EQ(s.channels.size(), 1u);
    EXPECT_EQ(s.channels[0], expected);
    // These are Android's own numbers, IMPORTANCE_HIGH and VISIBILITY_PRIVATE, so the enumerators
    // must keep their values.
    EXPECT_EQ(static_cast<int>(s.channels[0].importance), 4);
    EXPECT_EQ(static_cast<int>(s.channels[0].lockScreenVisibility), 0);
    EXPECT_EQ(s.authorization, sdk::notify::Authorization::Authorized) << "a desktop grants at the request";
    for (const auto& p : s.pending) {
        EXPECT_EQ(p.channelId, "notification_channel");
        EXPECT_EQ(p.notification.smallIcon, "small_icon");
        EXPECT_EQ(p.notification.largeIcon, "large_icon");
    }
}

TEST(NotificationScheduling, TheScheduleOutlivesARunUntilTheNextStartCancelsItAndADueReminderShows) {
    // Declared outside the inner block so that the folder outlives the first scene, whose end
    // stands for the end of a run. Both scenes begin at START, so the first run's reminders are
    // still ahead when the second opens.
    support::TempFolder data;
    {
        NotificationScene first(4, TABLE, {}, data.path);
        first.rt.SendQuit();
    }
    NotificationScene second(1, TABLE, {}, data.path);
    EXPECT_EQ(second.OnDisk().pending.size(), 3u) << "read back, and left alone while not started";
    // Level 1 did not start at launch, so this win is what starts the module and triggers the
    // cancel.
    second.Win(5);
    EXPECT_TRUE(second.OnDisk().pending.empty()) << "starting cancels what the earlier run left";

    second.rt.SendPause(true);
    // 29.9 s and then 0.2 s more bracket the 30 s fire time, so showing it early or late fails.
    second.rt.StepSeconds(29.9);
    EXPECT_TRUE(second.shown.empty());
    second.rt.StepSeconds(0.2);
    ASSERT_EQ(second.shown.size(), 1u) << "the 30 s reminder, shown while the game is away";
    ASSERT_EQ(second.shown[0].size(), 6u);
    EXPECT_EQ(second.shown[0][4], "Unwind");
    EXPECT_TRUE(InPool(second.shown[0][5])) << second.shown[0][5];
    // A shown reminder leaves the file; the 90-minute and two-day ones remain.
    EXPECT_EQ(second.OnDisk().pending.size(), 2u);
}

TEST(NotificationScheduling, TheDeveloperEntrySchedulesATestReminderTooAndAnEmptyPoolLogs) {
    // Declared before the scene because the sink holds a reference to it.
    std::vector<NotificationTestEntry> offered;
    const std::string noPool = R"({ "listMgs": [" "], "listInfo": [ { "time": 1, "timeType": "Hour" },
                                    { "message": "Own text", "time": 1, "timeType": "Day" } ] })";
    support::LogCapture log;
    NotificationScene game(4, noPool, [&](NotificationTestEntry e) { offered.push_back(std::move(e)); });
    ASSERT_EQ(offered.size(), 1u) << "offered when the module starts";
    EXPECT_EQ(NotificationTestEntry::BUTTON_TEXT, "Send Test Notification");
    EXPECT_EQ(NotificationTestEntry::INPUT_LABEL, "Second");
    EXPECT_EQ(NotificationTestEntry::DEFAULT_SECONDS, 10);

    game.rt.SendPause(true);
    // Only the row with its own text is left, one day ahead; the row without a message is dropped
    // rather than scheduled blank.
    EXPECT_EQ(game.DelaysMs(), (std::vector<int64_t>{86'400'000}));
    EXPECT_EQ(log.Count(LogType::Error,
                        "Notification: listInfo[0] has no message of its own and the pool listMgs is empty; it is not "
                        "scheduled"),
              1);
    const std::string file = game.assets / "notifications.json";
    EXPECT_EQ(log.Count(LogType::Warning, file + ": listMgs[0]: is blank; it is left out of the pool"), 1);
    EXPECT_EQ(log.Count(LogType::Warning, file + ": listInfo[0].message: is empty and listMgs has no message to draw "
                                                 "from: not scheduled"),
              1);

    // The seconds take effect at the next pause, which is where the missing message is reported.
    offered[0].onSend(10);
    offered[0].onSend(-5);  // refused, with a warning; 10 stays
    game.rt.SendPause(true);
    EXPECT_EQ(game.DelaysMs(), (std::vector<int64_t>{86'400'000}));
    EXPECT_EQ(log.Count(LogType::Error,
                        "Notification: the test notification has no message of its own and the pool listMgs is empty; "
                        "it is not scheduled"),
              1);
}

TEST(NotificationScheduling, TheTestReminderComesTenSecondsAfterThePauseBesideTheTable) {
    std::vector<NotificationTestEntry> offered;
    NotificationScene game(4, TABLE, [&](NotificationTestEntry e) { offered.push_back(std::move(e)); });
    ASSERT_EQ(offered.size(), 1u);
    offered[0].onSend(NotificationTestEntry::DEFAULT_SECONDS);
    game.rt.SendPause(true);
    // The test reminder is scheduled ahead of the table's rows, so it comes first although the
    // order is not by time.
    const std::vector<int64_t> expected{10'000, 90 * 60'000, 2 * 86'400'000, 30'000};
    EXPECT_EQ(game.DelaysMs(), expected);
    EXPECT_TRUE(InPool(game.OnDisk().pending[0].notification.text));
    // Zero switches the test reminder off, unlike a negative number, which is refused and leaves
    // the earlier value.
    offered[0].onSend(0);
    game.rt.SendPause(true);
    EXPECT_EQ(game.DelaysMs(), TABLE_DELAYS_MS);
}

TEST(NotificationScheduling, WithoutItsAssetNothingIsScheduled) {
    support::LogCapture log;
    // An empty table makes the scene write no notifications.json at all.
    NotificationScene game(4, "");
    game.rt.SendPause(true);
    // The second pause is there to show that the load error is not repeated.
    game.rt.SendPause(true);
    EXPECT_TRUE(game.OnDisk().pending.empty());
    EXPECT_EQ(log.Count(LogType::Error, "Notification: the reminders could not be loaded; none is scheduled"), 1)
        << "said once";
    // With no reminders loaded, a pause does not reach the cancel either.
    EXPECT_EQ(log.Count(LogType::Warning, "Notification: CancelAllNotification"), 0);
}

}  // namespace
}  // namespace notifytest
