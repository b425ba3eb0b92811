// The server clock against loopback servers that answer well, with garbage, with 500, too late, or
// not at all, on the virtual clock, which also measures the request time limit here. Frames wait for
// the network only while a request is in flight.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/WebRequests.h"
#include "services/time/TimeServerModule.h"
#include "support/LogCapture.h"
#include "tests/support/LoopbackServer.h"

using namespace Zorvo;
using engine::DateTime;
using engine::DateTimeKind;

namespace {

// A sixteenth is exact in binary, so adding up frames brings no rounding error: 60 seconds are
// exactly 960 frames, and start times can be compared without a tolerance.
constexpr float FRAME = 1.0f / 16.0f;
constexpr float TIMEOUT = TimeServerModule::REQUEST_TIMEOUT_SECONDS;
constexpr int64_t SERVER_SECONDS = 1700000000;  // 2023-11-14 22:13:20 UTC
// The device clock: another day, two hours ahead of UTC, so its time never passes for the server's.
const DateTime DEVICE_START = *DateTime::FromCalendar(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc);
// Two hours are enough to carry the server's 22:13:20 past midnight, so its local date differs
// from its UTC date and a mix-up of the two shows.
constexpr int64_t DEVICE_OFFSET = 2 * 3600;

// An empty component that gives the module something to run its routines on. Tests end those
// routines by deactivating or destroying its object.
struct Runner final : engine::Component {};

class TimeServerTest : public ::testing::Test {
protected:
    TimeServerTest() {
        server.SetCanned("good", 200, std::to_string(SERVER_SECONDS) + "\n");
        server.SetCanned("word", 200, "abc");
        // This is a valid whole number, so it gets through the parsing and fails only when it is
        // turned into a date.
        server.SetCanned("far", 200, "99999999999999");  // year 3170843
    }

    std::unique_ptr<TimeServerModule> Make(const std::string& url, TimeCheckType mode) {
        auto time = std::make_unique<TimeServerModule>(*runner, url);
        time->SetCheckType(mode);
        time->SetRequestTimeout(TIMEOUT);
        // Puts the time limit on the frames' clock, so ten seconds without an answer pass in a few
        // steps. It is set before any request goes out.
        web.SetTimeoutClock(&rt.clock());
        return time;
    }

    // Steps frames until `done`; waits for the network between frames only while `time` has a request
    // out, so long stretches of virtual time cost no wall time.
    bool StepUntil(const TimeServerModule& time, const std::function<bool()>& done) {
        // The limit is in wall time because the answers come over a real socket. A lost answer
        // then fails the test instead of looping forever.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            if (time.isRequestInFlight()) web.WaitForAnswer(std::chrono::milliseconds(100));
            // The callbacks run from frames, so one is stepped after each wait, whether or not an
            // answer came.
            rt.Step(FRAME);
        }
        return true;
    }

    // Compares whole lines; for messages that end in text from the system, use the prefix form
    // below.
    bool Logged(const std::string& line) const {
        for (const auto& [type, text] : log.lines)
            if (text == line) return true;
        return false;
    }
    bool LoggedStartingWith(const std::string& start) const {
        for (const auto& [type, text] : log.lines)
            if (text.rfind(start, 0) == 0) return true;
        return false;
    }

    // Declared first: it outlives the runtime, whose end closes the connections to it.
    web_test::LoopbackServer server;
    web_test::RefusingPort refusing;
    // Members are destroyed in reverse order, so the capture still takes the lines that the
    // runtime logs as it ends.
    support::LogCapture log;
    engine::Runtime rt;
    engine::WebRequests& web = engine::WebRequests::Of(rt);
    // Needs the runtime's clock, so it has to stay declared after `rt`. Device time then moves
    // only with the frames.
    engine::ScopedWallClock deviceClock{
        std::make_shared<engine::FrameWallClock>(rt.clock(), DEVICE_START, DEVICE_OFFSET)};
    engine::GameObject& hub = rt.activeScene().CreateRoot("Hub");
    Runner* runner = &hub.AddComponent<Runner>();
};

// Exact equality works because no frame runs between the two readings, so the device clock stands
// still.
void ExpectDeviceTime(const TimeServerModule& time) {
    EXPECT_EQ(time.GetTimeNowToLocal(), DateTime::Now());
    EXPECT_EQ(time.GetTimeNowToLocal().kind(), DateTimeKind::Local);
    EXPECT_EQ(time.GetTimeNow(), DateTime::UtcNow());
    EXPECT_EQ(time.GetTimeNow().kind(), DateTimeKind::Utc);
}

}  // namespace

TEST_F(TimeServerTest, EachModeWithEachKindOfAnswer) {
    struct Answer {
        const char* name;
        std::string url;
        bool good;
        bool slow;
        // The good answer has a line here too, the one that logs the raw number.
        const char* line;  // the failure line, exactly; a trailing '*' makes it a start
    };
    const Answer answers[] = {
        {"good", server.Url("/canned/good"), true, false, "TimeServer: 1700000000"},
        {"garbage", server.Url("/garbage"), false, false, "error to long"},
        {"a word", server.Url("/canned/word"), false, false, "error to long"},
        {"outside the calendar", server.Url("/canned/far"), false, false,
         "TimeServer: 99999999999999 seconds since 1970 is outside the calendar; the answer is not used"},
        {"500", server.Url("/fail"), false, false, "Error get time server: HTTP 500"},
        {"refused", refusing.Url("/helper/get_time_utc"), false, false, "Error get time server: *"},
        {"no answer in time", server.Url("/hold/slow"), false, true, "Error get time server: no answer within 10 s"},
    };
    for (TimeCheckType mode : {TimeCheckType::AllOffline, TimeCheckType::AllOnline, TimeCheckType::Mix}) {
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(a.name) + " in mode " + std::to_string(static_cast<int>(mode)));
            // The log and the server are shared by all 21 combinations, so the lines are cleared
            // and arrivals are compared with the count before each one.
            log.lines.clear();
            const size_t arrivedBefore = server.arrivals().size();
            auto time = Make(a.url, mode);
            std::vector<bool> calls;
            time->RequestTimeNow([&](bool ok) { calls.push_back(ok); });

            if (mode == TimeCheckType::AllOffline) {
                // Reported at once; nothing goes out.
                EXPECT_EQ(calls, std::vector<bool>{true});
                // Gives a request that was wrongly started a few frames to show up.
                rt.StepFrames(4, FRAME);
                EXPECT_EQ(web.openCount(), 0u);
                EXPECT_EQ(server.arrivals().size(), arrivedBefore);
                EXPECT_FALSE(time->IsHaveTimeNow());
                ExpectDeviceTime(*time);
                continue;
            }
            if (a.slow) {
                // Stops half a second short of the limit, at 9.5 s, where the request must still
                // be waiting. The next second carries it to 10.5 s, past the limit.
                rt.StepSeconds(TIMEOUT - 0.5, FRAME);
                EXPECT_TRUE(calls.empty());
                EXPECT_TRUE(time->isRequestInFlight());
                rt.StepSeconds(1, FRAME);
            } else {
                ASSERT_TRUE(StepUntil(*time, [&] { return !calls.empty(); }));
            }
            ASSERT_EQ(calls.size(), 1u);
            // Mix reports success even after a failed request, with the device's time standing in.
            // AllOnline passes the failure on.
            EXPECT_EQ(calls[0], a.good || mode == TimeCheckType::Mix);
            EXPECT_FALSE(time->isRequestInFlight());
            EXPECT_TRUE(LoggedStartingWith("time run:"));
            const std::string line = a.line;
            // Only the refused connection uses the star, since the rest of its message is not
            // fixed here.
            if (line.back() == '*')
                EXPECT_TRUE(LoggedStartingWith(line.substr(0, line.size() - 1))) << line;
            else
                EXPECT_TRUE(Logged(line)) << line;
            EXPECT_EQ(time->IsHaveTimeNow(), a.good);
            if (!a.good) {
                ExpectDeviceTime(*time);
                continue;
            }
            const DateTime utc = *DateTime::FromUnixSeconds(SERVER_SECONDS);
            EXPECT_EQ(time->GetTimeNow(), utc);
            EXPECT_EQ(time->GetTimeNow().kind(), DateTimeKind::Utc);
            EXPECT_EQ(time->GetTimeNowToLocal(), utc.ToLocal());
            // 22:13:20 UTC plus the device's two hours is 00:13:20 on the next day.
            EXPECT_EQ(time->GetTimeNowToLocal().calendar(), (engine::CalendarTime{2023, 11, 15, 0, 13, 20}));
            EXPECT_TRUE(Logged("Time Server now:2023-11-14 22:13:20 UTC"));
            EXPECT_TRUE(Logged("Time Server to Local now:2023-11-15 00:13:20"));
            // The answer is an instant: it does not move on with the frames.
            rt.StepSeconds(5, FRAME);
            EXPECT_EQ(time->GetTimeNow(), utc);
        }
    }
}

TEST_F(TimeServerTest, ARequestWhileOneIsInFlightIsDroppedWithoutItsCallback) {
    auto time = Make(server.Url("/canned/good"), TimeCheckType::AllOnline);
    int first = 0, second = 0;
    time->RequestTimeNow([&](bool) { ++first; });
    time->RequestTimeNow([&](bool) { ++second; });
    ASSERT_TRUE(StepUntil(*time, [&] { return first > 0; }));
    // Extra frames in which a request that was queued instead of dropped would go out and be
    // counted.
    rt.StepFrames(8, FRAME);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(server.arrivals().size(), 1u);
}

TEST_F(TimeServerTest, AStartedRequestGivesUpTheHeldAnswerUntilItsOwnArrives) {
    auto time = Make(server.Url("/canned/good"), TimeCheckType::Mix);
    bool done = false;
    time->RequestTimeNow([&](bool) { done = true; });
    ASSERT_TRUE(StepUntil(*time, [&] { return done; }));
    ASSERT_TRUE(time->IsHaveTimeNow());
    // Nothing releases this path, so the new request stays unanswered for the rest of the test.
    time->SetServerURL(server.Url("/hold/next"));
    EXPECT_TRUE(Logged("Set server url: " + server.Url("/hold/next")));
    // A request without a callback is accepted. The checks follow with no frame in between, so the
    // held answer has to be gone as soon as the request starts.
    time->RequestTimeNow(nullptr);
    EXPECT_FALSE(time->IsHaveTimeNow());
    ExpectDeviceTime(*time);
}

TEST_F(TimeServerTest, AutomaticRequestsStartEveryPeriodCountedFromTheLastStart) {
    auto time = Make(server.Url("/fail"), TimeCheckType::AllOnline);
    std::vector<double> starts;
    std::vector<bool> results;
    time->RequestTimeAuto(60, [&](bool ok) {
        // Inside the callback this still gives the start of the request being reported, not the
        // moment its answer came.
        starts.push_back(*time->lastRequestTime());
        results.push_back(ok);
    });
    ASSERT_TRUE(StepUntil(*time, [&] { return starts.size() == 3; }));
    // The first on the frame after the start, then every 60 real seconds.
    ASSERT_EQ(starts.size(), 3u);
    // The starts fall at 0.0625, 60.0625 and 120.0625 s. Counting from the answers instead would
    // push each later start back by the time the answer took.
    EXPECT_DOUBLE_EQ(starts[0], FRAME);
    EXPECT_DOUBLE_EQ(starts[1], FRAME + 60.0);
    EXPECT_DOUBLE_EQ(starts[2], FRAME + 120.0);
    EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(server.arrivals().size(), 3u);
}

TEST_F(TimeServerTest, AServerThatNeverAnswersDoesNotHoldBackTheNextRequest) {
    auto time = Make(server.Url("/hold/hung"), TimeCheckType::AllOnline);
    std::vector<bool> results;
    time->RequestTimeAuto(60, [&](bool ok) { results.push_back(ok); });
    rt.StepSeconds(1, FRAME);
    // Virtual time runs far ahead of the network, so the test waits here until the first request
    // has really reached the server.
    ASSERT_TRUE(server.WaitForArrivals(1));
    // Now at 61 s: the first request gave up about ten seconds after its start, and the second
    // went out at 60.0625 s. That is less than a second ago, so it is still within its own limit.
    rt.StepSeconds(60, FRAME);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(server.WaitForArrivals(2)) << "the second request never went out";
    EXPECT_TRUE(time->isRequestInFlight());
}

TEST_F(TimeServerTest, ARequestAtTimeZeroStillCountsAsTheLastRequest) {
    auto time = Make(server.Url("/canned/good"), TimeCheckType::AllOffline);
    int calls = 0;
    time->RequestTimeNow([&](bool) { ++calls; });  // before the first frame: 0 real seconds
    // Zero is a real start time here and differs from an empty value, which would mean that no
    // request was made yet.
    ASSERT_EQ(time->lastRequestTime(), 0.0);
    time->RequestTimeAuto(60, [&](bool) { ++calls; });
    rt.StepSeconds(2, FRAME);
    // The period counts from the request at 0, so the automatic one is not due on the first frame
    // and only the direct call has reported.
    EXPECT_EQ(calls, 1);
    rt.StepSeconds(59, FRAME);
    // At 61 s the one due at 60 s has run.
    EXPECT_EQ(calls, 2);
}

TEST_F(TimeServerTest, ARequestStoppedWithItsRunnerDoesNotHoldBackLaterOnes) {
    auto time = Make(server.Url("/hold/lost"), TimeCheckType::AllOnline);
    int lost = 0;
    time->RequestTimeNow([&](bool) { ++lost; });
    // Makes sure the request is really out before its routine is ended.
    ASSERT_TRUE(server.WaitForArrivals(1));
    hub.SetActive(false);  // the engine ends the runner's routines
    rt.StepFrames(2, FRAME);
    hub.SetActive(true);
    time->SetServerURL(server.Url("/canned/good"));
    std::vector<bool> results;
    time->RequestTimeNow([&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(StepUntil(*time, [&] { return !results.empty(); }));
    // Had the stopped request left the module marked as busy, this one would have been dropped and
    // its callback never called.
    EXPECT_EQ(results, std::vector<bool>{true});
    // The stopped request does not report, not even as a failure.
    EXPECT_EQ(lost, 0);
}

TEST_F(TimeServerTest, ModuleOrRunnerGoneWhileARequestIsOutEndsItQuietly) {
    for (bool runnerGoes : {false, true}) {
        SCOPED_TRACE(runnerGoes ? "runner destroyed" : "module destroyed");
        engine::GameObject& owner = rt.activeScene().CreateRoot("Owner");
        const std::string hold = runnerGoes ? "runner" : "module";
        auto time = std::make_unique<TimeServerModule>(owner.AddComponent<Runner>(), server.Url("/hold/" + hold));
        time->SetCheckType(TimeCheckType::AllOnline);
        time->SetRequestTimeout(TIMEOUT);
        web.SetTimeoutClock(&rt.clock());
        int calls = 0;
        time->RequestTimeNow([&](bool) { ++calls; });
        // With a period of one second, a routine that outlived its owner would call back during
        // the three seconds stepped below.
        time->RequestTimeAuto(1, [&](bool) { ++calls; });
        ASSERT_EQ(web.openCount(), 1u);
        if (runnerGoes)
            rt.Destroy(&owner);
        else
            time.reset();
        rt.StepFrames(2, FRAME);
        // The held answer is let go only after the owner is gone, so it arrives with nobody left
        // to take it.
        server.Release(hold);
        // Bounds the wait for the connection to close; the check on openCount below reports it if
        // it stays open.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (web.openCount() > 0 && std::chrono::steady_clock::now() < end) {
            web.WaitForAnswer(std::chrono::milliseconds(100));
            rt.Step(FRAME);
        }
        rt.StepSeconds(3, FRAME);
        EXPECT_EQ(web.openCount(), 0u);
        EXPECT_EQ(calls, 0);
        // In the runner's case the module is still alive, so this also covers a module that ends
        // after its runner. In the other case it does nothing.
        time.reset();
        if (!runnerGoes) rt.Destroy(&owner);
        rt.Step(FRAME);
    }
}

TEST_F(TimeServerTest, WithoutAClockOfItsOwnTheLimitIsWallTimeSoAFastVirtualRunDoesNotGiveUp) {
    // Built without Make, which would put the limit on the virtual clock.
    auto time = std::make_unique<TimeServerModule>(*runner, server.Url("/hold/wall"));
    time->SetCheckType(TimeCheckType::AllOnline);
    int calls = 0;
    time->RequestTimeNow([&](bool) { ++calls; });
    // Thirty virtual seconds are three times the limit, but hardly any wall time passes, so the
    // request must still be waiting.
    rt.StepSeconds(3 * TIMEOUT, FRAME);  // microseconds of wall time
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(time->isRequestInFlight());
}

TEST_F(TimeServerTest, ASecondAutomaticStartReplacesTheFirst) {
    auto time = Make(server.Url("/canned/good"), TimeCheckType::AllOffline);
    int first = 0, second = 0;
    time->RequestTimeAuto(60, [&](bool) { ++first; });
    time->RequestTimeAuto(30, [&](bool) { ++second; });
    // The second schedule runs at 0.0625, 30.0625 and 60.0625 s. A first one that was still alive
    // would have reported twice by now.
    rt.StepSeconds(61, FRAME);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 3);  // at the first frame, then 30 and 60 seconds later
}
