#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/NoticeThread.h"

namespace {

// What the notices saw: their names in delivery order, and whether each ran on the notice thread.
struct Heard {
    std::vector<std::string> names;
    std::vector<bool> onNoticeThread;
};

}  // namespace

TEST(NoticeThread, DeliversOnItsOwnThreadOnlyOnceTheClockReachesEachNoticeInDueOrder) {
    sdk::NoticeThread notices;
    Heard heard;  // written by the notice thread, read after AdvanceTo returned
    auto note = [&](std::string name) {
        return [&heard, &notices, name] {
            heard.names.push_back(name);
            heard.onNoticeThread.push_back(notices.IsNoticeThread());
        };
    };
    notices.Schedule(2.0, note("late"));
    notices.Schedule(0.5, note("first tie"));
    notices.Schedule(0.5, note("second tie"));
    notices.Schedule(-1.0, note("now"));  // a negative delay is due at once

    notices.AdvanceTo(0.49);
    EXPECT_EQ(heard.names, (std::vector<std::string>{"now"}));
    notices.AdvanceTo(0.5);
    EXPECT_EQ(heard.names, (std::vector<std::string>{"now", "first tie", "second tie"}));
    notices.AdvanceTo(0.2);  // never back
    EXPECT_DOUBLE_EQ(notices.now(), 0.5);
    EXPECT_EQ(notices.pendingCount(), 1u);
    notices.AdvanceTo(10);
    EXPECT_EQ(heard.names.back(), "late");
    for (bool onThread : heard.onNoticeThread) EXPECT_TRUE(onThread);
    EXPECT_FALSE(notices.IsNoticeThread());
}

// A notice that schedules another within the same stretch of time: AdvanceTo returns after both.
TEST(NoticeThread, AdvanceWaitsForNoticesThatDeliveredNoticesSchedule) {
    sdk::NoticeThread notices;
    std::vector<double> at;
    notices.Schedule(1.0, [&] {
        at.push_back(notices.now());
        notices.Schedule(0.0, [&] {
            at.push_back(notices.now());
            notices.Schedule(0.5, [&] { at.push_back(notices.now()); });
        });
    });
    notices.AdvanceTo(1.2);
    ASSERT_EQ(at.size(), 2u);
    notices.AdvanceTo(1.7);
    EXPECT_EQ(at, (std::vector<double>{1.2, 1.2, 1.7}));
}

TEST(NoticeThread, StopDropsWhatIsPendingAndLaterSchedulesAreIgnored) {
    int delivered = 0;
    sdk::NoticeThread notices;
    notices.Schedule(1.0, [&] { ++delivered; });
    notices.Stop();
    notices.Schedule(0.0, [&] { ++delivered; });
    notices.AdvanceTo(5);
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(notices.pendingCount(), 0u);
}

// Other threads schedule too (an SDK's own workers); everything arrives, once each.
TEST(NoticeThread, SchedulesFromSeveralThreadsAreEachDeliveredOnce) {
    sdk::NoticeThread notices;
    std::vector<int> seen(400, 0);
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&, w] {
            for (int i = 0; i < 100; ++i) notices.Schedule(0.001 * i, [&seen, w, i] { ++seen[w * 100 + i]; });
        });
    for (std::thread& t : workers) t.join();
    notices.AdvanceTo(1);
    for (int n : seen) EXPECT_EQ(n, 1);
}
