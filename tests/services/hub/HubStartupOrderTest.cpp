// The whole start-up of the hub, as one timeline of log lines and events, against the order it must
// keep: log capture first, then the SDK starts, ads, the server clock; queued events at the start
// stage; the SDKs' later answers on the main thread.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <thread>
#include <vector>

#include "core/event/EventList.h"
#include "platform/sdk/analytics/FacebookStandIn.h"
#include "platform/sdk/analytics/FirebaseStandIn.h"
#include "services/deployment/DeploymentSettings.h"
#include "tests/services/HeldSdks.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Zorvo;
using svctest::HeldFacebook;
using svctest::HeldFirebase;

namespace {

// Log lines as "log: ...", events as "event: ... [hub]" (sent by the hub) or "event: ..." (no sender).
class Timeline : public _BaseBehaviour, public IController, public IEventListener {
public:
    std::vector<std::string>* lines = nullptr;
    const ServicesController* hub = nullptr;
    bool IsActive() const override { return gameObject()->activeSelf(); }
    void LocateController() override {}
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override {
        auto* sender = std::any_cast<ServicesController*>(&param.sender);
        lines->push_back("event: " + std::string(gameEvent) + (sender && *sender == hub ? " [hub]" : ""));
    }
};

class StartUpOrder : public svctest::HubTest {
protected:
    StartUpOrder() {
        token = engine::Log::Subscribe([this](const std::string& m, const std::string&, engine::LogType) {
            // The revenue record's milestone lines at binding are its own business (tests/services/revenue).
            if (m.rfind("EventController ", 0) != 0 && m.rfind("Init ", 0) != 0) lines.push_back("log: " + m);
        });
    }
    ~StartUpOrder() override { engine::Log::Unsubscribe(token); }

    void Build(bool heldSdks) {
        // The ad network starts (it answers at the next frame); with no ad units nothing loads.
        UseStandInAdNetwork();
        auto config = MakeConfig();
        config->ApplovinConfig.android.appID = "test-sdk-key";
        rt.LoadScene("s", [&](engine::Scene& s) {
            engine::GameObject& controllers = AddStaticServices(s, config);
            auto d = std::make_shared<DeploymentSettings>();
            d->timeServerHost = "http://time.example";
            hub->deployment = d;
            hub->startLogCapture = [this] {
                lines.push_back("log capture");
                return std::shared_ptr<void>();
            };
            if (heldSdks) {
                hub->firebaseSdk = firebase;
                hub->facebookSdk = facebook;
            } else {
                // The desktop's stand-ins, up as soon as they are started.
                hub->firebaseSdk = std::make_shared<sdk::FirebaseStandIn>();
                hub->facebookSdk = std::make_shared<sdk::FacebookStandIn>();
            }
            hub->adjustSdk = adjust;
            auto& timeline = controllers.AddChild("Timeline").AddComponent<Timeline>();
            timeline.lines = &lines;
            timeline.hub = hub;
            s.CreateRoot("EventController").AddComponent<EventController>();
        });
    }

    std::shared_ptr<HeldFirebase> firebase = std::make_shared<HeldFirebase>();
    std::shared_ptr<HeldFacebook> facebook = std::make_shared<HeldFacebook>();
    std::shared_ptr<svctest::HeldAdjust> adjust = std::make_shared<svctest::HeldAdjust>();
    std::vector<std::string> lines;
    int token = 0;
};

TEST_F(StartUpOrder, SdksAnsweringLaterReachListenersOnTheMainThreadAfterTheStartStage) {
    Build(true);
    rt.time().timeScale = 0;
    rt.Step(0.02f);
    // The SDKs answer on their own thread, Facebook first.
    std::thread sdk([&] {
        facebook->initialized = true;
        facebook->pending();
        firebase->pending("Available");
    });
    sdk.join();
    rt.Step(0.02f);
    rt.StepSeconds(1.0);
    const std::vector<std::string> expected = {
        // awake stage
        "log capture",
        "log: Firebase Analytic SDK Version: ",
        "log: Adjust AppID: null",
        "log: Adjust enable third party sharing",
        "log: Adjust Version:4.38.0",
        "log: Applovin App ID:test-sdk-key",
        "log: Applovin Banner ID:",
        "log: Applovin Inter ID:",
        "log: Applovin Reward ID:",
        "log: Ads:ApplovinModule",
        // the advertising id, read at the end of the ads start (no data folder for it in this test)
        "log: Advertising id: there is no data folder to keep it in",
        "log: Set server url: http://time.example/helper/get_time_utc",
        // first frame: the start stage releases the (empty) queue, the ad network reports in; the
        // first time request answers from the device clock (offline mode)
        "event: Service.INIT_AD_DONE [hub]",
        "event: Service.UPDATE_TIME_SERVER",
        // next frame: the SDKs' answers, in the order they came
        "log: Facebook init done",
        "log: Facebook SDK Version: 17.0",
        "log: Facebook AppID: 42",
        "event: Service.FACEBOOK_LOADED [hub]",
        "log: Firebase App ID:1:app",
        "event: Service.FIREBASE_LOADED [hub]",
        // one real second after the awake stage
        "event: Service.COUNT_ONE_SEC [hub]",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(facebook->tracking);
    EXPECT_TRUE(facebook->idCollection);
}

TEST_F(StartUpOrder, SdksAnsweringDuringTheAwakeStageAreHeldForTheStartStageInTheirOrder) {
    Build(false);
    rt.time().timeScale = 0;
    rt.Step(0.02f);
    const std::vector<std::string> expected = {
        "log capture",
        "log: Firebase App ID:desktop",
        "log: Firebase Analytic SDK Version: ",
        "log: Adjust AppID: null",
        "log: Adjust enable third party sharing",
        "log: Adjust Version:4.38.0",
        "log: Facebook init done",
        "log: Facebook SDK Version: desktop",
        "log: Facebook AppID: null",
        "log: Applovin App ID:test-sdk-key",
        "log: Applovin Banner ID:",
        "log: Applovin Inter ID:",
        "log: Applovin Reward ID:",
        "log: Ads:ApplovinModule",
        // the advertising id, read at the end of the ads start (no data folder for it in this test)
        "log: Advertising id: there is no data folder to keep it in",
        "log: Set server url: http://time.example/helper/get_time_utc",
        "event: Service.FIREBASE_LOADED [hub]",
        "event: Service.FACEBOOK_LOADED [hub]",
        // the ad network answers at the first frame, after the queue
        "event: Service.INIT_AD_DONE [hub]",
        "event: Service.UPDATE_TIME_SERVER",
        // end of the frame: the stand-in's lines (the app's activation) have no data folder to go to
        "log: Analytics stand-in facebook: no data folder, so its lines are not kept",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
