// The location lookup against loopback servers that answer well, with garbage, with 500, too late, or
// not at all, on the virtual clock (which also keeps the request time limit here); and the region
// table's look-up rules.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/storage/JsonModule.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequests.h"
#include "services/location/UserLocationIP.h"
#include "support/LogCapture.h"
#include "tests/support/LoopbackServer.h"

using namespace Zorvo;

namespace {

// A sixteenth is exact in binary, so 16 frames add up to one second without rounding drift.
constexpr float FRAME = 1.0f / 16.0f;
// Taken from the class, so the waiting steps follow its limit; the expected text "no answer within
// 10 s" further down has to agree with it.
constexpr float TIMEOUT = UserLocationIP::REQUEST_TIMEOUT_SECONDS;
// The region "BE" in this answer isn't what GetRegion returns: that is looked up from the country
// code, so DE gives "gdpr".
const std::string GOOD = R"({"ipAddress":"203.0.113.7","countryCode":"DE","countryName":"Germany","region":"BE"})";

// An empty component, there only to give the location module a host on an object of the scene.
struct Runner final : engine::Component {};

class UserLocationTest : public ::testing::Test {
protected:
    // The body runs after every member below has been built, so the server, the runtime and the
    // web requests are ready to use here.
    UserLocationTest() {
        server.SetCanned("good", 200, GOOD);
        web.SetTimeoutClock(&rt.clock());
    }

    // Returned as an owning pointer so that a test can destroy the module while its request is
    // still open.
    std::unique_ptr<UserLocationIP> Make(const std::string& url) {
        return std::make_unique<UserLocationIP>(*runner, json, url);
    }
    // Asks and steps frames until the callback came; what it said.
    std::vector<bool> Ask(UserLocationIP& location) {
        std::vector<bool> calls;
        location.RequestInfo([&](bool ok) { calls.push_back(ok); });
        // The deadline runs on the real clock because the sockets do, while each turn moves the
        // virtual clock by one frame. With full waits of 100 ms, ten real seconds make about 100
        // turns, or 6.25 virtual seconds, which stays under the request's own limit of 10. Running
        // out leaves the list empty, and the caller's comparison fails.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (calls.empty() && std::chrono::steady_clock::now() < end) {
            web.WaitForAnswer(std::chrono::milliseconds(100));
            rt.Step(FRAME);
        }
        // A list and not a single bool, so a missing answer and a double one both differ from the
        // expected one entry.
        return calls;
    }
    // Whichever location answers with this country code.
    std::string RegionOf(const std::string& code) {
        // The raw text is closed and reopened around the code: "DE" gives {"countryCode":"DE"}.
        server.SetCanned("code", 200, R"({"countryCode":")" + code + R"("})");
        // A new module for each code, so no answer held from an earlier code can show through.
        auto location = Make(server.Url("/canned/code"));
        EXPECT_EQ(Ask(*location), std::vector<bool>{true}) << code;
        return location->GetRegion();
    }

    // Declared first: it outlives the runtime, whose end closes the connections to it.
    web_test::LoopbackServer server;
    web_test::RefusingPort refusing;
    support::LogCapture log;
    engine::Runtime rt;
    // Has to stay below rt: members are built in the order of declaration, and this one is looked
    // up from the runtime. The same goes for the runner, which is added to the runtime's active
    // scene.
    engine::WebRequests& web = engine::WebRequests::Of(rt);
    JsonModule json;
    Runner* runner = &rt.activeScene().CreateRoot("Hub").AddComponent<Runner>();
};

}  // namespace

TEST_F(UserLocationTest, AnAnswerIsHeldAndItsMissingMembersStayEmpty) {
    auto location = Make(server.Url("/canned/good"));
    // Before the first answer the getters give empty values, and an unknown region doesn't count
    // as GDPR.
    EXPECT_FALSE(location->IsHasInfo());
    EXPECT_EQ(location->GetRegion(), "");
    EXPECT_FALSE(location->IsRegionGDPR());

    EXPECT_EQ(Ask(*location), std::vector<bool>{true});
    EXPECT_TRUE(location->IsHasInfo());
    EXPECT_EQ(location->GetAddressInfo(), "203.0.113.7");
    EXPECT_EQ(location->GetCountryCode(), "DE");
    EXPECT_EQ(location->GetCountryName(), "Germany");
    EXPECT_EQ(location->GetRegion(), "gdpr");
    EXPECT_TRUE(location->IsRegionGDPR());
    EXPECT_EQ(log.Count(engine::LogType::Log, GOOD), 1) << "the answer is logged";
    EXPECT_TRUE(log.errors.empty());

    // A later answer replaces the whole of the held one; members it lacks are empty.
    server.SetCanned("good", 200, R"({"countryCode":"NO","extra":[1,2]})");
    // The same module asks again at the same address; only the canned answer has changed.
    EXPECT_EQ(Ask(*location), std::vector<bool>{true});
    EXPECT_EQ(location->GetCountryCode(), "NO");
    EXPECT_EQ(location->GetAddressInfo(), "");
    EXPECT_EQ(location->GetCountryName(), "");
    EXPECT_EQ(location->GetRegion(), "europe");
    EXPECT_FALSE(location->IsRegionGDPR());

    // A member of the wrong kind stays empty too, with a warning naming it.
    server.SetCanned("good", 200, R"({"countryCode":5,"countryName":"Norway"})");
    EXPECT_EQ(Ask(*location), std::vector<bool>{true});
    EXPECT_EQ(location->GetCountryCode(), "");
    EXPECT_EQ(location->GetCountryName(), "Norway");
    // Exactly one in the whole test, so the missing members and the unknown "extra" of the earlier
    // answers gave no warning.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("countryCode"), std::string::npos) << log.warnings[0];
}

TEST_F(UserLocationTest, EachKindOfFailureCallsBackFalseAndSaysWhy) {
    // All three come with status 200, so these failures have to be found in the body and not in
    // the status.
    server.SetCanned("array", 200, "[1,2,3]");
    server.SetCanned("null", 200, "null");
    server.SetCanned("empty", 200, "");
    struct Failure {
        const char* name;
        std::string url;
        bool slow;
        std::string line;  // the error line, exactly; a trailing '*' makes it a start
    };
    const Failure failures[] = {
        {"garbage", server.Url("/garbage"), false, "Error get location info: the location answer is not valid JSON*"},
        {"an array", server.Url("/canned/array"), false,
         "Error get location info: the location answer holds a JSON array of the wrong shape; read as nothing"},
        {"null", server.Url("/canned/null"), false,
         "Error get location info: the answer holds nothing (empty or null)"},
        {"an empty body", server.Url("/canned/empty"), false,
         "Error get location info: the answer holds nothing (empty or null)"},
        {"500", server.Url("/fail"), false, "Error get location info: HTTP 500"},
        {"refused", refusing.Url("/json/"), false, "Error get location info: Failed to connect*"},
        {"no answer in time", server.Url("/hold/slow"), true, "Error get location info: no answer within 10 s"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        // Clears the lines of earlier cases, so the last error read below belongs to this one.
        log.Clear();
        auto failing = Make(f.url);
        std::vector<bool> calls;
        // The slow case can't use Ask, which stops at the first answer and would not show that
        // nothing came early. Here 9.5 virtual seconds must pass in silence, and one more second
        // crosses the limit of 10.
        if (f.slow) {
            failing->RequestInfo([&](bool ok) { calls.push_back(ok); });
            rt.StepSeconds(TIMEOUT - 0.5, FRAME);
            EXPECT_TRUE(calls.empty()) << "answered before its time limit";
            rt.StepSeconds(1, FRAME);
        } else {
            calls = Ask(*failing);
        }
        EXPECT_EQ(calls, std::vector<bool>{false});
        EXPECT_FALSE(failing->IsHasInfo());
        // Fatal, since back() on an empty list is undefined.
        ASSERT_FALSE(log.errors.empty());
        const std::string& line = log.errors.back();
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the line begins with the text before the star.
        if (f.line.back() == '*')
            EXPECT_EQ(line.rfind(f.line.substr(0, f.line.size() - 1), 0), 0u) << line;
        else
            EXPECT_EQ(line, f.line);
    }
}

TEST_F(UserLocationTest, AFailureAfterAnAnswerKeepsThatAnswer) {
    auto location = Make(server.Url("/canned/good"));
    ASSERT_EQ(Ask(*location), std::vector<bool>{true});
    // Two failures in a row, one by status and one by unreadable body; neither may wipe the answer
    // already held.
    server.SetCanned("good", 500, "down");
    EXPECT_EQ(Ask(*location), std::vector<bool>{false});
    server.SetCanned("good", 200, "not json");
    EXPECT_EQ(Ask(*location), std::vector<bool>{false});
    EXPECT_TRUE(location->IsHasInfo());
    EXPECT_EQ(location->GetAddressInfo(), "203.0.113.7");
    EXPECT_EQ(location->GetCountryCode(), "DE");
    EXPECT_EQ(location->GetRegion(), "gdpr");
}

TEST_F(UserLocationTest, TheFirstRegionInTableOrderThatHoldsTheCodeAnswers) {
    struct Case {
        const char* code;
        const char* region;
    };
    // Codes match in either case, and an unknown code gives an empty region. "D" checks that the
    // start of a code isn't enough to match.
    const Case cases[] = {
        {"DE", "gdpr"},
        {"de", "gdpr"},
        {"GB", "gdpr"},  // also in "europe", which comes later
        {"NO", "europe"},
        {"GE", "europe"},
        {"AM", "europe"},  // also in "asia"
        {"NR", "oceania"},
        {"NA", "africa"},
        {"JP", "asia"},
        {"US", "north america"},
        {"BR", "south america"},
        {"AE", "middle east"},
        {"ZZ", ""},
        {"", ""},
        {"D", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RegionOf(c.code), c.region) << '"' << c.code << '"';
}

TEST_F(UserLocationTest, TheRegionTableHoldsEightRegionsInOrder) {
    auto location = Make(server.Url("/canned/good"));
    const std::vector<std::pair<std::string, size_t>> expected = {
        {"gdpr", 29}, {"europe", 43},        {"oceania", 15},       {"africa", 53},
        {"asia", 37}, {"north america", 30}, {"south america", 15}, {"middle east", 13},
    };
    std::vector<std::pair<std::string, size_t>> parsed;
    // Reduces each region to its name and number of countries, so one comparison covers the names,
    // the sizes and the order.
    for (const RegionCountries& r : location->regions()) parsed.emplace_back(r.region, r.countries.size());
    EXPECT_EQ(parsed, expected);
    const auto& gdpr = location->regions()[0].countries;
    const auto& europe = location->regions()[1].countries;
    // The table's keys are lower case, so an answer's "GB" has to be folded before it is looked
    // up.
    EXPECT_EQ(gdpr.at("gb"), "united kingdom");
    EXPECT_EQ(gdpr.at("cz"), "czech republic");
    // Each gdpr country is also in europe, with the same name. That is why the order of the table
    // matters: with europe first, the gdpr entry would never be reached.
    for (const auto& [code, name] : gdpr) {
        // Fatal, because at() below throws for a missing code.
        ASSERT_TRUE(europe.count(code)) << code;
        EXPECT_EQ(europe.at(code), name);
    }
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(UserLocationTest, InsideTheEditorTheRegionCountsAsGdprWithoutALookup) {
    rt.application().isEditor = true;
    auto location = Make(refusing.Url("/json/"));
    EXPECT_TRUE(location->IsRegionGDPR());
    // No answer is held, so the GDPR result above comes from the editor flag and not from a
    // lookup.
    EXPECT_FALSE(location->IsHasInfo());
    EXPECT_EQ(server.arrivals().size(), 0u);
}

TEST_F(UserLocationTest, AModuleGoneBeforeItsAnswerCallsNobody) {
    auto location = Make(server.Url("/hold/late"));
    std::vector<bool> calls;
    location->RequestInfo([&](bool ok) { calls.push_back(ok); });
    // Makes sure the request has reached the server before the module goes; without the wait, the
    // module could be destroyed before anything was sent.
    ASSERT_TRUE(server.WaitForArrivals(1));
    // The module goes first and the answer is released afterwards; the other order could deliver
    // the answer while the module is still alive.
    location.reset();
    server.Release("late");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (web.openCount() > 0 && std::chrono::steady_clock::now() < end) {
        web.WaitForAnswer(std::chrono::milliseconds(100));
        rt.Step(FRAME);
    }
    // Two more frames after the connection has closed, so a callback put off to a later frame
    // would still be caught.
    rt.StepFrames(2, FRAME);
    EXPECT_EQ(web.openCount(), 0u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(UserLocationTest, AMissingCallbackIsRefusedAndNothingIsSent) {
    auto location = Make(server.Url("/canned/good"));
    location->RequestInfo(nullptr);
    // Gives a request that was queued for a later frame the chance to show up before the counts
    // are read.
    rt.StepFrames(2, FRAME);
    EXPECT_EQ(web.openCount(), 0u);
    EXPECT_EQ(server.arrivals().size(), 0u);
    EXPECT_EQ(log.errors, std::vector<std::string>{"UserLocationIP: RequestInfo needs a callback; nothing is sent"});
}
