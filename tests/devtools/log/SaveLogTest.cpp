// The in-memory log: every line from every thread, in each thread's order, within its bounds.
#include <gtest/gtest.h>

#include <latch>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "devtools/log/SaveLog.h"
#include "platform/engine/Log.h"

using namespace Zorvo;

namespace {

// Thousands of lines on stderr would bury the test output.
class QuietStderr {
public:
    // The stderr switch is static and so shared by the whole process; the destructor turns it on
    // again for the tests that follow.
    QuietStderr() { engine::Log::SetStderrEnabled(false); }
    ~QuietStderr() { engine::Log::SetStderrEnabled(true); }
};

Logs Entry(std::string text) { return {std::move(text), "", engine::LogType::Log, "2024-01-01 00:00:00"}; }

}  // namespace

TEST(LogCapture, LinesLoggedFromManyThreadsAtOnceAreAllKeptInEachThreadsOrder) {
    constexpr int THREADS = 8;
    constexpr int LINES = 200;
    // 8 * 200 = 1600 lines must stay under the cap, otherwise the oldest would be dropped and the
    // exact counts below could not hold.
    static_assert(THREADS * LINES < SaveLog::MAX_ENTRIES);
    QuietStderr quiet;
    SaveLog log;
    // Declared after the log, so it is destroyed first and never outlives the log it writes into.
    LogCapture capture(log);

    // The extra count is for the main thread: the writers are held until all of them and the main
    // thread have arrived, which makes their lines overlap.
    std::latch start(THREADS + 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([t, &start] {
            start.arrive_and_wait();
            for (int i = 0; i < LINES; ++i) {
                const std::string line = "thread " + std::to_string(t) + " line " + std::to_string(i);
                if (i % 50 == 49)
                    engine::Log::Warning(line);
                else
                    engine::Log::Info(line);
            }
        });
    }
    start.arrive_and_wait();
    // Reading while they write is allowed too.
    size_t seenWhileRunning = 0;
    // Nothing is dropped in this test, so no size seen during the run may exceed the final one.
    for (int k = 0; k < 20; ++k) seenWhileRunning = std::max(seenWhileRunning, log.GetLog().size());
    for (std::thread& t : threads) t.join();

    const std::vector<Logs> entries = log.GetLog();
    ASSERT_EQ(entries.size(), static_cast<size_t>(THREADS * LINES));
    EXPECT_LE(seenWhileRunning, entries.size());
    EXPECT_EQ(log.droppedCount(), 0u);
    std::map<int, int> next;  // per thread, the line expected next
    for (const Logs& e : entries) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(e.condition.c_str(), "thread %d line %d", &t, &i), 2) << e.condition;
        // Threads may interleave freely, but within one thread the numbers must run 0, 1, 2 and so
        // on; a new map entry starts at 0.
        EXPECT_EQ(i, next[t]++) << e.condition;
        EXPECT_EQ(e.type, i % 50 == 49 ? engine::LogType::Warning : engine::LogType::Log);
        // Only the length of the time stamp is compared, since its value depends on when the test
        // runs.
        EXPECT_EQ(e.dateTime.size(), std::string("2024-03-05 14:07:09").size()) << e.dateTime;
    }
    for (int t = 0; t < THREADS; ++t) EXPECT_EQ(next[t], LINES);
}

TEST(LogCapture, ErrorsKeepTheirStackTraceAndNothingIsKeptOnceTheCaptureEnds) {
    QuietStderr quiet;
    SaveLog log;
    {
        // The inner scope ends the capture before the second line is logged, so only "broken" may
        // be in the log.
        LogCapture capture(log);
        engine::Log::Error("broken");
    }
    engine::Log::Info("after the end");
    const std::vector<Logs> entries = log.GetLog();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].condition, "broken");
    EXPECT_EQ(entries[0].type, engine::LogType::Error);
    EXPECT_FALSE(entries[0].stackTrace.empty());
}

TEST(SaveLog, BeyondTheEntryCapTheOldestGoFirst) {
    SaveLog log;
    // Five entries too many push out entries 0 to 4, which leaves "entry 5" at the front and a
    // dropped count of 5.
    for (size_t i = 0; i < SaveLog::MAX_ENTRIES + 5; ++i) log.AddLog(Entry("entry " + std::to_string(i)));
    const std::vector<Logs> entries = log.GetLog();
    ASSERT_EQ(entries.size(), SaveLog::MAX_ENTRIES);
    EXPECT_EQ(entries.front().condition, "entry 5");
    EXPECT_EQ(entries.back().condition, "entry " + std::to_string(SaveLog::MAX_ENTRIES + 4));
    EXPECT_EQ(log.droppedCount(), 5u);

    // Clearing also resets the dropped count, not just the entries.
    log.Clear();
    EXPECT_EQ(log.size(), 0u);
    EXPECT_EQ(log.droppedCount(), 0u);
}

TEST(SaveLog, TextIsBoundedPerEntryAndInAll) {
    SaveLog log;
    // Two-byte characters, so a cut in the middle of one would show.
    std::string accented;
    while (accented.size() < SaveLog::MAX_FIELD_BYTES + 1000) accented += "\xC3\xA9";
    log.AddLog({accented, accented, engine::LogType::Error, "t"});
    const Logs kept = log.GetLog().at(0);
    const std::string mark = "... (cut)";
    ASSERT_LE(kept.condition.size(), SaveLog::MAX_FIELD_BYTES);
    ASSERT_TRUE(kept.condition.ends_with(mark));
    // Each character takes two bytes, so an odd number of bytes before the mark would mean that
    // one was cut in half.
    EXPECT_EQ((kept.condition.size() - mark.size()) % 2, 0u);
    EXPECT_EQ(kept.condition.substr(0, 4), "\xC3\xA9\xC3\xA9");
    EXPECT_EQ(kept.stackTrace, kept.condition);

    // Large entries: the byte budget, not the entry count, decides how many stay.
    const size_t entries = SaveLog::MAX_TEXT_BYTES / SaveLog::MAX_FIELD_BYTES + 50;
    // The number in front makes each text longer than the field limit, so it is cut at the end and
    // the number survives to identify the entry.
    for (size_t i = 0; i < entries; ++i)
        log.AddLog(Entry(std::to_string(i) + std::string(SaveLog::MAX_FIELD_BYTES, 'x')));
    const std::vector<Logs> all = log.GetLog();
    size_t bytes = 0;
    for (const Logs& e : all) bytes += e.condition.size() + e.stackTrace.size() + e.dateTime.size();
    EXPECT_LE(bytes, SaveLog::MAX_TEXT_BYTES);
    EXPECT_LT(all.size(), entries);
    EXPECT_TRUE(all.back().condition.starts_with(std::to_string(entries - 1)));
    // The one added to the count is the accented entry from the first half, which was also pushed
    // out.
    EXPECT_EQ(log.droppedCount(), entries + 1 - all.size());
}
