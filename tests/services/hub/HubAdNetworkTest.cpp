// The hub with the ad network bound on a device: its start, the loading loop under the no-ads switch,
// the shipped ids, full-screen ads that close themselves on the virtual clock, and the SDK's notices
// arriving from its own thread while frames run.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/event/EventList.h"
#include "platform/sdk/ads/AdScreen.h"
#include "services/ads/ApplovinModule.h"
#include "services/hub/MainThreadDispatcher.h"
#include "services/hub/ServicesConfigLoader.h"
#include "tests/services/ScriptedAdSdk.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Zorvo;

namespace {

using Lines = std::vector<std::string>;
constexpr float FRAME = 1.0f / 60.0f;

class HubAdNetwork : public svctest::HubTest {
protected:
    std::shared_ptr<ServicesConfig> Shipped() {
        ServicesConfigLoadResult r = LoadServicesConfigFile(svctest::AssetPath("services_config.json"));
        EXPECT_TRUE(r.ok());
        return r.config;
    }
    // The hub over the scripted SDK, its network started.
    ServicesController& StartScripted() {
        BuildScene(MakeConfigWithAdIds());
        rt.Step(FRAME);
        return *hub;
    }
    IServicesHub::Action Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }

    std::shared_ptr<svctest::ScriptedAdSdk> scripted = std::make_shared<svctest::ScriptedAdSdk>();
    std::shared_ptr<svctest::RecordingAdjust> adjust = std::make_shared<svctest::RecordingAdjust>();
    Lines calls;
};

}  // namespace

TEST_F(HubAdNetwork, TheShippedConfigNamesEveryAdUnitSoAFreshInstallShowsAds) {
    auto config = Shipped();
    for (const AdsPlatformConfig* p : {&config->ApplovinConfig.android, &config->ApplovinConfig.ios})
        for (const std::string* id : {&p->appID, &p->bannerID, &p->interstitialID, &p->rewardID})
            EXPECT_FALSE(id->empty());
    BuildScene(config);
    rt.StepSeconds(2.0, FRAME);
    ASSERT_EQ(probe->Count(EventList::Service::INIT_AD_DONE), 1);
    const sdk::ads::AdScreen& screen = sdk::ads::AdScreen::Of(rt);
    EXPECT_TRUE(screen.banner.visible);
    EXPECT_TRUE(screen.banner.loaded);
    EXPECT_EQ(screen.banner.adUnitId, config->ApplovinConfig.android.bannerID);
    EXPECT_TRUE(hub->IsCanShowFullAds());
    EXPECT_TRUE(hub->IsRewardLoaded());
}

TEST_F(HubAdNetwork, AnEmptyAppIdMeansTheNetworkNeverStarts) {
    auto config = Shipped();
    config->ApplovinConfig.android.appID = " ";
    sdk::ads::StandInAdNetwork& network = UseStandInAdNetwork();
    BuildScene(config);
    rt.StepSeconds(10.0, FRAME);
    EXPECT_FALSE(network.IsInitialized());
    EXPECT_EQ(probe->Count(EventList::Service::INIT_AD_DONE), 0);
    EXPECT_FALSE(sdk::ads::AdScreen::Of(rt).banner.visible);
    EXPECT_FALSE(hub->IsCanShowFullAds());
    hub->ShowFullAds(Note("close"), Note("canShow"), Note("cantShow"), "end_level");
    EXPECT_EQ(calls, (Lines{"cantShow", "close"}));
    EXPECT_EQ(network.Counts(config->ApplovinConfig.android.interstitialID).loads, 0);
}

// The no-ads purchase: rewarded ads still load, interstitials do not, the banner never shows.
TEST_F(HubAdNetwork, WithNoAdsTheLoopLoadsRewardedAdsOnlyAndTheBannerStaysHidden) {
    adNetwork = nullptr;
    rt.LoadScene("s", [&](engine::Scene& s) {
        AddStaticServices(s, MakeConfigWithAdIds());
        hub->adNetworkSdk = scripted;
        s.CreateRoot("EventController").AddComponent<EventController>();
    });
    hub->GetServiceData().isNoAds = true;
    rt.Step(FRAME);
    scripted->ReportInitialized();
    rt.StepSeconds(7, FRAME);
    EXPECT_EQ(scripted->Count("LoadRewardedAd test-reward"), 1);  // one load at a time: the SDK has not answered
    EXPECT_EQ(scripted->Count("LoadInterstitial test-inter"), 0);
    EXPECT_EQ(scripted->Count("ShowBanner test-banner"), 0);
    scripted->notices().rewarded.loadFailed("test-reward", {sdk::ads::ErrorCode::NoFill, ""});
    rt.StepSeconds(3, FRAME);
    EXPECT_GE(scripted->Count("LoadRewardedAd test-reward"), 2);
    EXPECT_EQ(scripted->Count("LoadInterstitial test-inter"), 0);
}

// Headless nobody presses a close button: the ad closes itself when its countdown ends, and only then
// do the game's callbacks run.
TEST_F(HubAdNetwork, AShownAdHoldsTheGameUntilItClosesItselfOnTheVirtualClock) {
    sdk::ads::StandInAdNetwork& network = UseStandInAdNetwork();
    BuildScene(MakeConfigWithAdIds());
    hub->onPushEvent = [this](std::string_view name) {
        if (name == "show_full_ad" || name == "show_reward_ad" || name == "rev_full_ad") calls.emplace_back(name);
    };
    rt.StepSeconds(1.0, FRAME);
    ASSERT_TRUE(hub->IsCanShowFullAds());
    const sdk::ads::AdPresentation& shown = sdk::ads::AdScreen::Of(rt).fullScreen;

    hub->ShowFullAds(Note("close"), Note("canShow"), Note("cantShow"), "end_level");
    EXPECT_TRUE(shown.isShowing());
    rt.StepSeconds(network.settings().interstitialCountdownSeconds - 0.1, FRAME);
    EXPECT_TRUE(shown.isShowing());
    EXPECT_EQ(calls, (Lines{"rev_full_ad"}));  // paid at display
    rt.StepSeconds(0.2, FRAME);
    EXPECT_FALSE(shown.isShowing());
    EXPECT_EQ(calls, (Lines{"rev_full_ad", "show_full_ad", "canShow", "close"}));

    calls.clear();
    hub->ShowRewardAds(Note("reward"), Note("skip"), false);
    rt.StepSeconds(network.settings().rewardedCountdownSeconds + 0.1, FRAME);
    EXPECT_EQ(calls, (Lines{"show_reward_ad", "reward"}));
}

// The fix this guards: the SDK's revenue and per-kind notices used to be handled on its own thread,
// where the revenue record and the preferences store behind the pushes must not be touched.
TEST_F(HubAdNetwork, NoticesSentFromTheSdksThreadWhileFramesRunTakeEffectOnTheMainThread) {
    rt.LoadScene("s", [&](engine::Scene& s) {
        engine::GameObject& controllers = AddStaticServices(s, MakeConfigWithAdIds());
        hub->adNetworkSdk = scripted;
        hub->adjustAdRevenue = adjust;
        probe = &controllers.AddChild("Probe").AddComponent<svctest::EventProbe>();
        s.CreateRoot("EventController").AddComponent<EventController>();
    });
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> effects;
    auto* module = dynamic_cast<ApplovinModule*>(&hub->Ads());
    ASSERT_NE(module, nullptr);
    module->onAdRevenueAction = [&](AdsEnum, float) { effects.push_back(std::this_thread::get_id()); };
    hub->onPushEvent = [&](std::string_view) { effects.push_back(std::this_thread::get_id()); };
    rt.Step(FRAME);

    std::atomic<bool> done{false};
    std::thread sdkThread([&] {
        scripted->ReportInitialized();
        while (!scripted->subscribed()) std::this_thread::yield();
        const sdk::ads::AdNotices& n = scripted->notices();
        for (int i = 0; i < 20; ++i) {
            scripted->SetReady("test-inter", true);
            n.interstitial.loaded("test-inter", svctest::ScriptedAdSdk::Info("test-inter"));
            n.interstitial.revenuePaid("test-inter", svctest::ScriptedAdSdk::Info("test-inter", 0.01));
            n.rewarded.loadFailed("test-reward", {sdk::ads::ErrorCode::NoFill, ""});
            n.banner.revenuePaid("test-banner", svctest::ScriptedAdSdk::Info("test-banner", 0.001, "BANNER"));
        }
        done = true;
    });
    int frames = 0;
    while (!done || MainThreadDispatcher::Instance().pendingCount() > 0) {
        rt.Step(FRAME);
        ++frames;
    }
    sdkThread.join();
    rt.Step(FRAME);

    EXPECT_EQ(probe->Count(EventList::Service::INIT_AD_DONE), 1);
    EXPECT_EQ(hub->GetEventCount("rev_full_ad"), 20);
    EXPECT_EQ(hub->GetEventCount("rev_banner_ad"), 20);
    EXPECT_EQ(hub->GetEventCount("rev_all_ad"), 40);
    EXPECT_EQ(adjust->reports.size(), 40u);
    EXPECT_EQ(module->loadRewardCount(), 3);
    EXPECT_GE(effects.size(), 40u * 4);  // the revenue action and three pushes for each paid impression
    for (std::thread::id t : effects) ASSERT_EQ(t, mainThread);
    for (std::thread::id t : adjust->threads) ASSERT_EQ(t, mainThread);
    EXPECT_GT(frames, 0);
}
