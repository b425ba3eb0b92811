// The hub's server clock: where it asks, in which mode, how often, and what a good answer sets off.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "core/event/EventList.h"
#include "platform/engine/WebRequests.h"
#include "services/deployment/DeploymentSettings.h"
#include "services/time/TimeServerModule.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/LoopbackServer.h"

using namespace Zorvo;

namespace {

class HubTimeServer : public svctest::HubTest {
protected:
    // The hub with `deployment`; `storedUrl` is put in the protected store before the awake stage.
    ServicesController& Build(DeploymentSettings deployment, std::optional<std::string> storedUrl = {},
                              std::optional<TimeCheckType> savedMode = {}) {
        // The deployment, the stored address and the saved mode are set inside the scene callback,
        // because the awake stage that follows reads them. A value set after LoadScene returned
        // would come too late to choose the address.
        rt.LoadScene("s", [&](engine::Scene& s) {
            engine::GameObject& controllers = AddStaticServices(s, MakeConfig());
            hub->deployment = std::make_shared<const DeploymentSettings>(std::move(deployment));
            // An empty optional leaves the key unwritten, so the hub meets a store without an
            // address rather than one holding an empty string.
            if (storedUrl) hub->DataSecure().SetString(ServicesController::SERVER_URL_KEY, *storedUrl);
            if (savedMode) hub->GetServiceData().timeCheckType = *savedMode;
            probe = &controllers.AddChild("Probe").AddComponent<svctest::EventProbe>();
            s.CreateRoot("EventController").AddComponent<EventController>();
        });
        return *hub;
    }

    // Casting to a reference throws when the hub hands out another kind of time server, so a wrong
    // binding fails the test instead of giving a null pointer.
    TimeServerModule& Module() { return dynamic_cast<TimeServerModule&>(hub->TimeServer()); }
};

DeploymentSettings Hosts() {
    DeploymentSettings d;
    d.timeServerHost = "http://time.example";
    return d;
}

// UseBackend is called on settings that already name a time host, so a case built from this shows
// that the backend replaces that host as well as the mode.
DeploymentSettings Backend() {
    DeploymentSettings d = Hosts();
    d.UseBackend("http://127.0.0.1:9");
    return d;
}

// The first members are what the hub is given; `url` and `mode` are what its time module must end
// up with.
struct AddressCase {
    const char* name;
    DeploymentSettings deployment;
    std::optional<std::string> storedUrl;
    std::optional<TimeCheckType> savedMode;
    std::string url;
    TimeCheckType mode;
};

// One hub per case: the run-long controllers of a runtime are its first scene's.
class HubTimeServerAddress : public HubTimeServer, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(HubTimeServerAddress, AddressAndModeComeFromTheStoreTheDeploymentOrTheSavedRecord) {
    const AddressCase& c = GetParam();
    Build(c.deployment, c.storedUrl, c.savedMode);
    EXPECT_EQ(Module().serverURL(), c.url);
    EXPECT_EQ(Module().checkType(), c.mode);
}

// A stored address is used whole, without the helper path that is added to a deployment's host.
// With a backend both kept values lose: the address becomes the backend's host plus that path, and
// the saved AllOffline becomes Mix. The case names become part of the test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, HubTimeServerAddress,
    ::testing::Values(
        AddressCase{
            "NothingStored", Hosts(), {}, {}, "http://time.example/helper/get_time_utc", TimeCheckType::AllOffline},
        AddressCase{"StoredAddress", Hosts(), "http://kept.example/t", TimeCheckType::AllOnline,
                    "http://kept.example/t", TimeCheckType::AllOnline},
        AddressCase{"BackendBeatsTheStore", Backend(), "http://kept.example/t", TimeCheckType::AllOffline,
                    "http://127.0.0.1:9/helper/get_time_utc", TimeCheckType::Mix}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTimeServer, EverySixtyRealSecondsAGoodAnswerRaisesTheUpdateDirectly) {
    // Offline mode answers at once from the device clock, so no request leaves the process.
    Build(Hosts());
    // Stopping scaled time shows that the 60 s period runs on real time.
    rt.time().timeScale = 0;
    rt.Step(0.02f);
    ASSERT_EQ(probe->Count(EventList::Service::UPDATE_TIME_SERVER), 1);
    for (const auto& h : probe->heard) {
        if (h.name == EventList::Service::UPDATE_TIME_SERVER) {
            // An empty sender tells an event raised directly from one the hub sends under its own
            // name.
            EXPECT_FALSE(h.param.sender.has_value());
        }
    }
    // The first answer came in the first frame. 0.02 + 59.5 = 59.52 s is still inside the period,
    // and one more second makes 60.52 s, which brings the second answer.
    rt.StepSeconds(59.5);
    EXPECT_EQ(probe->Count(EventList::Service::UPDATE_TIME_SERVER), 1);
    rt.StepSeconds(1.0);
    EXPECT_EQ(probe->Count(EventList::Service::UPDATE_TIME_SERVER), 2);
    // On demand it asks at once, outside the period.
    hub->RequestTimeServer();
    // No frame is stepped before this check: in offline mode the answer and its event come within
    // the call itself.
    EXPECT_EQ(probe->Count(EventList::Service::UPDATE_TIME_SERVER), 3);
}

// `updates` serves as the expected number both of update events and of log lines saying that the
// time is used.
struct AnswerCase {
    const char* name;
    const char* canned;  // none: the port refuses
    int updates;
};

class HubTimeServerAnswer : public HubTimeServer, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(HubTimeServerAnswer, OnlineTheServersAnswerDecidesWhetherTheUpdateIsRaised) {
    web_test::LoopbackServer server;
    web_test::RefusingPort refusing;
    // The good body ends with a line break, as a plain text answer may, and must still be read as
    // a number.
    server.SetCanned("good", 200, "1700000000\n");
    server.SetCanned("word", 200, "abc");
    const AnswerCase& c = GetParam();
    DeploymentSettings d = Hosts();
    // Offline mode would answer from the device clock without reaching the server, and all three
    // cases would then look good.
    d.timeCheckType = TimeCheckType::AllOnline;
    // The kept address is where the hub asks.
    Build(d, c.canned ? server.Url(std::string("/canned/") + c.canned) : refusing.Url("/helper/get_time_utc"));
    Module().SetRequestTimeout(5);
    // The request timeout is measured on the runtime's clock, which the steps below move, and not
    // on the time the machine spends waiting.
    engine::WebRequests::Of(rt).SetTimeoutClock(&rt.clock());
    rt.Step(0.02f);
    // Waiting lets the answer arrive and the step lets the module handle it, so both are needed in
    // each round. The bound of 100 rounds of up to 100 ms makes a request that stays open fail the
    // check below after about 10 s instead of hanging the run.
    for (int i = 0; i < 100 && Module().isRequestInFlight(); ++i) {
        engine::WebRequests::Of(rt).WaitForAnswer(std::chrono::milliseconds(100));
        rt.Step(0.02f);
    }
    EXPECT_FALSE(Module().isRequestInFlight());
    EXPECT_EQ(probe->Count(EventList::Service::UPDATE_TIME_SERVER), c.updates);
    int used = 0;
    // rfind with position 0 tests for a prefix, and its true or false result is added as 1 or 0.
    for (const auto& line : log.lines) used += line.message.rfind("The server time is used: ", 0) == 0;
    // The event and the log line must agree: a refused or unreadable answer gives neither.
    EXPECT_EQ(used, c.updates);
}

INSTANTIATE_TEST_SUITE_P(Cases, HubTimeServerAnswer,
                         ::testing::Values(AnswerCase{"GoodAnswer", "good", 1}, AnswerCase{"Garbage", "word", 0},
                                           AnswerCase{"Refused", nullptr, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
