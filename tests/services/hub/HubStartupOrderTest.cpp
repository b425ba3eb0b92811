// The whole start-up of the hub, as one timeline of log lines and events, against the order it must
// keep: log capture first, then the SDK starts, ads, the server clock; queued events at the start
// stage; the SDKs' later answers on the main thread.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <thread>
#include <vector>

#include "core/event/EventList.h"
#include "services/deployment/DeploymentSettings.h"
#include "services/sdk/OutsideSdks.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Zorvo;

namespace {

class HeldFirebase final : public IFirebaseSdk {
public:
    void CheckAndFixDependencies(DependencyCallback callback) override { pending = std::move(callback); }
    std::string AppId() const override { return "1:app"; }
    DependencyCallback pending;
};

class HeldFacebook final : public IFacebookSdk {
public:
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> done) override { pending = std::move(done); }
    void ActivateApp() override {}
    std::string SdkVersion() const override { return "17.0"; }
    std::string AppId() const override { return "42"; }
    void SetAdvertiserTrackingEnabled(bool enabled) override { tracking = enabled; }
    void SetAdvertiserIdCollectionEnabled(bool enabled) override { idCollection = enabled; }
    bool initialized = false, tracking = false, idCollection = false;
    std::function<void()> pending;
};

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
            if (m.rfind("EventController ", 0) != 0) lines.push_back("log: " + m);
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
            }
            auto& timeline = controllers.AddChild("Timeline").AddComponent<Timeline>();
            timeline.lines = &lines;
            timeline.hub = hub;
            s.CreateRoot("EventController").AddComponent<EventController>();
        });
    }

    std::shared_ptr<HeldFirebase> firebase = std::make_shared<HeldFirebase>();
    std::shared_ptr<HeldFacebook> facebook = std::make_shared<HeldFacebook>();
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
        "log: Applovin App ID:test-sdk-key",
        "log: Applovin Banner ID:",
        "log: Applovin Inter ID:",
        "log: Applovin Reward ID:",
        "log: Ads:ApplovinModule",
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
        "log: Facebook init done",
        "log: Facebook SDK Version: desktop",
        "log: Facebook AppID: null",
        "log: Applovin App ID:test-sdk-key",
        "log: Applovin Banner ID:",
        "log: Applovin Inter ID:",
        "log: Applovin Reward ID:",
        "log: Ads:ApplovinModule",
        "log: Set server url: http://time.example/helper/get_time_utc",
        "event: Service.FIREBASE_LOADED [hub]",
        "event: Service.FACEBOOK_LOADED [hub]",
        // the ad network answers at the first frame, after the queue
        "event: Service.INIT_AD_DONE [hub]",
        "event: Service.UPDATE_TIME_SERVER",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
