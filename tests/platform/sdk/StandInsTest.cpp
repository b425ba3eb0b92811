// The analytics stand-ins: readiness on the runtime's clock, what each writes (read back as JSON), when
// it reaches the file, and a file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/sdk/analytics/AdjustStandIn.h"
#include "platform/sdk/analytics/AnalyticsLogStandIn.h"
#include "platform/sdk/analytics/FacebookStandIn.h"
#include "platform/sdk/analytics/FirebaseStandIn.h"
#include "support/CountingAllocator.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "tests/platform/sdk/StandInLines.h"

using sdktest::Line;
using sdktest::OfKind;
using sdktest::ReadLines;

namespace {

constexpr float FRAME = 0.25f;

class StandIns : public ::testing::Test {
protected:
    sdk::StandInOptions Options(double delay, bool neverReady = false) {
        sdk::StandInOptions o;
        o.readyDelaySeconds = delay;
        o.neverReady = neverReady;
        o.folder = folder.path;
        return o;
    }
    // Reads the file afresh at each call. A missing file gives an empty list, so an empty result
    // does not tell whether the file was created.
    std::vector<Line> Lines(const char* service) { return ReadLines(folder / (std::string(service) + ".jsonl")); }

    engine::Runtime rt;
    support::TempFolder folder;
    support::LogCapture log;
};

// The delay runs from CheckAndFixDependencies, not from construction: the call comes at 0.25 s, so
// the answer is due at 1.25 s, on the fourth step after it.
TEST_F(StandIns, FirebaseAnswersOnceItsDelayHasPassedAndWritesEventsWithTheirParametersInOrder) {
    auto firebase = std::make_shared<sdk::FirebaseStandIn>(Options(1.0));
    std::vector<std::string> answers;
    rt.Step(FRAME);
    firebase->CheckAndFixDependencies([&](std::string status) { answers.push_back(status); });
    rt.Step(FRAME);
    rt.Step(FRAME);
    rt.Step(FRAME);
    EXPECT_TRUE(answers.empty()) << "answered before its second had passed";
    rt.Step(FRAME);
    EXPECT_EQ(answers, std::vector<std::string>{"Available"});

    // The names are out of alphabetical order: the dump below matches only if the file keeps the
    // order given. It must also write 12.0 with its decimal point, since a plain 12 would parse as
    // an integer.
    const std::vector<sdk::FirebaseParameter> params = {
        {"value", 12.0}, {"currency", std::string_view("USD")}, {"zeta", int64_t{3}}, {"alpha", std::string_view("x")}};
    firebase->LogEvent("play_level", params);
    firebase->SetUserProperty("Level", "3");
    // Setting a property again adds a line of its own, which makes the six lines below: session,
    // ready, event, two property lines, event.
    firebase->SetUserProperty("Level", "4");
    firebase->LogEvent("win", std::span<const sdk::FirebaseParameter>());
    // Taken before the step that writes the lines: an event carries the time it was logged, not
    // the time it reached the file.
    const double now = rt.time().realtimeSinceStartup;
    EXPECT_TRUE(OfKind(Lines("firebase"), "event").empty()) << "written before the end of the frame";
    rt.Step(FRAME);

    const std::vector<Line> lines = Lines("firebase");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["kind"], "session");
    EXPECT_EQ(lines[1]["kind"], "ready");
    EXPECT_DOUBLE_EQ(lines[1]["t"].get<double>(), 1.25);
    const Line& event = lines[2];
    EXPECT_EQ(event["kind"], "event");
    EXPECT_EQ(event["name"], "play_level");
    EXPECT_DOUBLE_EQ(event["t"].get<double>(), now);
    EXPECT_EQ(event["params"].dump(), R"({"value":12.0,"currency":"USD","zeta":3,"alpha":"x"})");
    // This event came before either property was set, so the key is absent rather than an empty
    // object.
    EXPECT_FALSE(event.contains("user_properties"));
    EXPECT_EQ(lines[4]["name"], "Level");
    EXPECT_EQ(lines[4]["value"], "4");
    // The properties set so far ride on each event, the last value of each.
    EXPECT_EQ(lines[5]["user_properties"].dump(), R"({"Level":"4"})");
}

TEST_F(StandIns, NeverReadyNeverAnswersAndRefusesWhatItIsGiven) {
    // A delay of 0 would be over at once, so only the neverReady flag can hold the answer back
    // through the steps below.
    auto firebase = std::make_shared<sdk::FirebaseStandIn>(Options(0, true));
    bool answered = false;
    firebase->CheckAndFixDependencies([&](std::string) { answered = true; });
    rt.StepSeconds(100, 1.0f);
    EXPECT_FALSE(answered);
    firebase->LogEvent("play_level", {});
    rt.Step(FRAME);
    EXPECT_EQ(log.errors,
              std::vector<std::string>{"Firebase stand-in: event play_level before the SDK is ready; not taken"});
    EXPECT_TRUE(OfKind(Lines("firebase"), "event").empty());
}

TEST_F(StandIns, FacebookIsInitializedAfterItsDelayAndLogsEventsAndPurchases) {
    auto facebook = std::make_shared<sdk::FacebookStandIn>(Options(0.5));
    int completions = 0;
    facebook->Init([&] { ++completions; });
    const std::vector<sdk::EventParameter> params = {{"level", int32_t{7}}, {"won", true}, {"rev", 0.25f}};
    // Refused, not held: it costs one error line and does not turn up in the file later, where
    // level_win is the only event.
    facebook->LogAppEvent("too_early", 1.0f, params);
    EXPECT_EQ(log.errors.size(), 1u);
    rt.Step(FRAME);
    EXPECT_FALSE(facebook->IsInitialized());
    rt.Step(FRAME);
    EXPECT_TRUE(facebook->IsInitialized());
    EXPECT_EQ(completions, 1);
    facebook->LogAppEvent("level_win", 2.0f, params);
    facebook->LogPurchase(0.041f, "USD");
    rt.Step(FRAME);

    const std::vector<Line> events = OfKind(Lines("facebook"), "event");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "level_win");
    EXPECT_EQ(events[0]["value"], 2.0);
    EXPECT_EQ(events[0]["params"].dump(), R"({"level":7,"won":true,"rev":0.25})");
    const std::vector<Line> purchases = OfKind(Lines("facebook"), "purchase");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0]["name"], "fb_mobile_purchase");
    EXPECT_FLOAT_EQ(purchases[0]["value"].get<float>(), 0.041f);
    EXPECT_EQ(purchases[0]["currency"], "USD");
}

TEST_F(StandIns, AdjustHoldsWhatIsTrackedUntilItIsUpThenWritesItInOrder) {
    auto adjust = std::make_shared<sdk::AdjustStandIn>(Options(0.5));
    sdk::AdjustConfig config;
    config.appToken = "app123";
    config.environment = sdk::AdjustEnvironment::Sandbox;
    adjust->Start(config);
    adjust->TrackThirdPartySharing(true);
    adjust->TrackEvent({"tok1", std::nullopt, {}});
    adjust->TrackEvent({"tok2", 0.02, "USD"});
    rt.Step(FRAME);
    EXPECT_TRUE(Lines("adjust").empty()) << "sent before the SDK was up";
    rt.Step(FRAME);
    adjust->TrackAdRevenue("applovin_max_sdk", 0.004, "USD", "AppLovin", "inter_1", "level_end");
    rt.Step(FRAME);

    const std::vector<Line> lines = Lines("adjust");
    std::vector<std::string> kinds;
    for (const Line& l : lines) kinds.push_back(l["kind"]);
    EXPECT_EQ(kinds, (std::vector<std::string>{"session", "start", "third_party_sharing", "event", "event", "ready",
                                               "ad_revenue"}));
    EXPECT_EQ(lines[1]["environment"], "sandbox");
    EXPECT_EQ(lines[1]["token"], "app123");
    // With no revenue given the key is left out altogether, not written as null or 0.
    EXPECT_EQ(lines[3].dump().find("revenue"), std::string::npos);
    EXPECT_EQ(lines[4]["token"], "tok2");
    EXPECT_EQ(lines[4]["revenue"], 0.02);
    EXPECT_EQ(lines[6]["ad_unit"], "inter_1");
    EXPECT_EQ(lines[6]["placement"], "level_end");

    // A blank token leaves the SDK unstarted: nothing it is given goes anywhere.
    auto blank = std::make_shared<sdk::AdjustStandIn>(sdk::StandInOptions{0, false, folder / "blank"});
    // With no delay and neverReady false, the blank token is the only reason not to start. Even
    // the session line is missing, so no file is created.
    blank->Start(sdk::AdjustConfig{});
    blank->TrackEvent({"tok1", std::nullopt, {}});
    rt.Step(FRAME);
    EXPECT_FALSE(std::filesystem::exists(folder / "blank/adjust.jsonl"));
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "Adjust stand-in: no app token, so the SDK does not start and sends nothing"),
              1);
}

TEST_F(StandIns, AFileThatCannotBeWrittenIsOneErrorAndItsLinesWaitForALaterFrame) {
    // A plain file where the folder should be.
    const std::string blocked = folder / "blocked";
    std::ofstream(blocked) << "x";
    auto logSink = std::make_shared<sdk::AnalyticsLogStandIn>(sdk::StandInOptions{0, false, blocked});
    logSink->LogEvent("a", 1.0f, {});
    rt.Step(FRAME);
    logSink->LogEvent("b", 1.0f, {});
    rt.Step(FRAME);
    // Two frames have failed by now, yet there is one error, not one a frame.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Analytics stand-in log: cannot open " + blocked + "/log.jsonl"), std::string::npos)
        << log.errors[0];
    // Frees the path. The next frame needs no new event to try again: it creates the folder and
    // writes both held lines in the order they were logged.
    std::filesystem::remove(blocked);
    rt.Step(FRAME);
    const std::vector<Line> events = OfKind(ReadLines(blocked + "/log.jsonl"), "event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "a");
    EXPECT_EQ(events[1]["name"], "b");
    EXPECT_EQ(log.Count(engine::LogType::Log, "Analytics stand-in log: lines are written again"), 1);
}

TEST_F(StandIns, WithoutADataFolderNothingIsWrittenAndOneLineSaysSo) {
    auto logSink = std::make_shared<sdk::AnalyticsLogStandIn>();
    // Three frames with something to write, to show that the notice comes once and not once a
    // frame.
    for (int i = 0; i < 3; ++i) {
        logSink->LogEvent("a", 1.0f, {});
        rt.Step(FRAME);
    }
    EXPECT_EQ(logSink->sink().FilePath(), "");
    EXPECT_EQ(log.Count(engine::LogType::Log, "Analytics stand-in log: no data folder, so its lines are not kept"), 1);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(StandIns, TheRuntimesEndWritesWhatIsPendingEvenWhileTheSinkLivesOn) {
    const std::string path = folder / "log.jsonl";
    std::shared_ptr<sdk::AnalyticsLogStandIn> logSink;
    {
        engine::Runtime own;
        logSink = std::make_shared<sdk::AnalyticsLogStandIn>(Options(0));
        logSink->LogEvent("in_a_frame", 1.0f, {});
        own.Step(FRAME);
        // Said after the last frame, as on quit.
        logSink->LogEvent("after_last_frame", 1.0f, {});
    }
    // No step follows the second event, so only the end of the runtime can have written it.
    const std::vector<Line> events = OfKind(ReadLines(path), "event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["name"], "after_last_frame");
}

TEST(JsonLine, TextIsEscapedBadUtf8IsReplacedAndNonNumbersAreNull) {
    std::string out;
    sdk::JsonLine line(out);
    // The key needs escaping as well as the value. Of the last two bytes, \xff cannot occur in
    // UTF-8 and \xc3 is a lead byte with nothing after it, so each becomes one U+FFFD, the bytes
    // ef bf bd below.
    line.Text("q\"", "a\"b\\c\n\x01 caf\xc3\xa9 \xff\xc3").Double("nan", std::nan("")).Float("f", 0.1f);
    line.BeginObject("o").Int("i", -5).Bool("b", false);
    // Closes the object still open from BeginObject as well as the line's own, then adds the
    // newline.
    line.Finish();
    ASSERT_EQ(out.back(), '\n');
    const Line parsed = Line::parse(out);
    EXPECT_EQ(parsed["q\""], "a\"b\\c\n\x01 caf\xc3\xa9 \xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_TRUE(parsed["nan"].is_null());
    // Checked on the raw text, since parsing would hide how the float was spelled: 0.1f comes out
    // as 0.1, not as the longer digits of its double value.
    EXPECT_NE(out.find(R"("nan":null,"f":0.1,)"), std::string::npos) << out;
    EXPECT_EQ(parsed["o"].dump(), R"({"i":-5,"b":false})");
}

TEST_F(StandIns, AWarmEventAndTheFrameThatWritesItAllocateNothing) {
    // A count of 0 proves nothing unless the counting allocator is really at work in this binary.
    ASSERT_TRUE(test_support::AllocationCounter::IsLive());
    auto firebase = std::make_shared<sdk::FirebaseStandIn>(Options(0));
    firebase->CheckAndFixDependencies(nullptr);
    const std::vector<sdk::FirebaseParameter> params = {
        {"value", 1.0}, {"currency", std::string_view("USD")}, {"level", int64_t{12}}};
    // Buffers may still grow during these three events, so only the fourth is held to zero
    // allocations.
    for (int i = 0; i < 3; ++i) {
        firebase->LogEvent("play_level", params);
        rt.Step(FRAME);
    }
    test_support::CountedAllocations counted;
    firebase->LogEvent("play_level", params);
    rt.Step(FRAME);
    rt.Step(FRAME);
    // Stops before the checks, because reading the file back allocates.
    counted.Stop();
    EXPECT_EQ(counted.count(), 0) << counted.Describe();
    EXPECT_EQ(OfKind(Lines("firebase"), "event").size(), 4u);
}

}  // namespace
