#pragma once
// A services hub in a real scene (bus, static container, listener, toast) on the virtual clock, over
// a memory-only preference store, plus an ad service whose readiness and results the test decides.
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Controllers.h"
#include "core/base/Pool.h"
#include "core/data/storage/JsonModule.h"
#include "core/data/storage/PrefsModule.h"
#include "core/data/storage/SecureStoreParams.h"
#include "core/event/EventController.h"
#include "core/event/StaticObjectsContainer.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/ads/StandInAdNetwork.h"
#include "services/ads/AdsStateData.h"
#include "services/ads/IAdsService.h"
#include "services/hub/ServicesConfig.h"
#include "services/hub/ServicesController.h"
#include "support/LogCapture.h"
#include "support/ShippedAssets.h"
#include "ui/toast/ToastGroup.h"
#include "ui/toast/ToastNotify.h"

namespace svctest {

using namespace Zorvo;

using support::AssetPath;
using support::ShippedParams;

// Readiness per kind is set by the test; a show answers with `showResult`, at once or when the test
// calls DeliverShow (an ad on screen until it closes).
class FakeAds final : public IAdsService {
public:
    std::array<bool, 4> loaded{};
    AdsEventArgs showResult = AdsEventArgs::DONE_NO_SKIP;
    bool holdShow = false;
    std::vector<AdsEnum> shows, loads, hides;

    void SetLoaded(AdsEnum kind, bool v) { loaded[static_cast<size_t>(kind)] = v; }

    std::string GetInfo(AdsEnum) const override { return "FakeAds"; }
    bool IsAcceptGDPR() const override { return true; }
    void Load(AdsEnum kind, ResultCallback cb) override {
        loads.push_back(kind);
        AdsStateData::SafeInvoke(std::move(cb), IsLoaded(kind) ? AdsEventArgs::DONE : AdsEventArgs::FAIL);
    }
    void Show(AdsEnum kind, ResultCallback cb) override {
        shows.push_back(kind);
        if (holdShow) {
            m_pending = std::move(cb);
            return;
        }
        AdsStateData::SafeInvoke(std::move(cb), showResult);
    }
    void DeliverShow() { m_pending = AdsStateData::SafeInvoke(std::move(m_pending), showResult); }
    void SetOnClick(AdsEnum, ClickCallback) override {}
    bool IsLoaded(AdsEnum kind) const override { return loaded[static_cast<size_t>(kind)]; }
    void Hide(AdsEnum kind) override { hides.push_back(kind); }
    double GetEcpm(AdsEnum) const override { return 0; }
    float GetBannerHeight() const override { return 0; }
    int Count(AdsEnum kind) const {
        int n = 0;
        for (AdsEnum k : shows) n += k == kind;
        return n;
    }

private:
    ResultCallback m_pending;
};

// Hears every event on the bus.
class EventProbe : public _BaseBehaviour, public IController, public IEventListener {
public:
    struct Heard {
        std::string name;
        EventParam param;
    };
    std::vector<Heard> heard;
    bool IsActive() const override { return gameObject()->activeSelf(); }
    void LocateController() override {}
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override {
        heard.push_back({std::string(gameEvent), param});
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (auto& h : heard) n += h.name == name;
        return n;
    }
};

// Each test's runtime is a clean slate: its own registries and its own memory-only game store.
class HubTest : public ::testing::Test {
protected:
    std::shared_ptr<ServicesConfig> MakeConfig(bool isNoAds = false) {
        auto c = std::make_shared<ServicesConfig>();
        c->IsNoAds = isNoAds;
        return c;
    }
    // A config with an id for every ad unit on both platforms, so the ad network starts on a device.
    std::shared_ptr<ServicesConfig> MakeConfigWithAdIds() {
        auto c = MakeConfig();
        c->ApplovinConfig.android = {"test-sdk-key", "test-inter", "test-banner", "test-reward"};
        c->ApplovinConfig.ios = c->ApplovinConfig.android;
        return c;
    }
    // The ad network the hub binds on a device: the stand-in on this test's runtime, answering at the
    // next frame unless the settings say otherwise. Call before building the scene.
    sdk::ads::StandInAdNetwork& UseStandInAdNetwork(sdk::ads::StandInAdSettings settings = NextFrameAds()) {
        adNetwork = sdk::ads::StandInAdNetwork::Attach(rt, std::move(settings));
        return *adNetwork;
    }
    static sdk::ads::StandInAdSettings NextFrameAds() {
        sdk::ads::StandInAdSettings s;
        s.noticeDelaySeconds = 0;
        return s;
    }

    // StaticObjects/Controllers/Services: the hub with `config` and the shipped store parameters.
    // Returns the Controllers object, for the controllers a test puts beside the hub.
    engine::GameObject& AddStaticServices(engine::Scene& s, std::shared_ptr<ServicesConfig> config) {
        engine::GameObject& statics = s.CreateRoot("StaticObjects");
        engine::GameObject& controllers = statics.AddChild("Controllers");
        statics.AddComponent<StaticObjectsContainer>().staticControllersParent = &controllers;
        hub = &controllers.AddChild("Services").AddComponent<ServicesController>();
        hub->config = std::move(config);
        hub->secureStoreParams = ShippedParams();
        if (adNetwork) hub->adNetworkSdk = adNetwork;
        return controllers;
    }

    // StaticObjects/Controllers/{Services, Probe}, Toasts/Notify, EventController. Stages run as the
    // bus dispatches them: awake now, start at the first frame.
    ServicesController& BuildScene(std::shared_ptr<ServicesConfig> config, bool withToast = true) {
        rt.LoadScene("s", [&](engine::Scene& s) {
            engine::GameObject& controllers = AddStaticServices(s, std::move(config));
            probe = &controllers.AddChild("Probe").AddComponent<EventProbe>();
            if (withToast) {
                engine::GameObject& toasts = s.CreateRoot("Toasts");
                toasts.AddComponent<ToastGroup>();
                engine::GameObject& notify = toasts.AddChild("Notify");
                notify.AddComponent<ToastNotify>();
                notify.AddComponent<engine::ui::Text>();
            }
            s.CreateRoot("EventController").AddComponent<EventController>();
        });
        return *hub;
    }

    FakeAds& UseFakeAds() {
        auto ads = std::make_unique<FakeAds>();
        FakeAds* raw = ads.get();
        hub->SetAdsService(std::move(ads));
        return *raw;
    }

    engine::Runtime rt;
    support::LogCapture log;
    std::shared_ptr<sdk::ads::StandInAdNetwork> adNetwork;
    ServicesController* hub = nullptr;
    EventProbe* probe = nullptr;
};

}  // namespace svctest
