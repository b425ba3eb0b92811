/*
 * Starts the hub in a runtime whose frames are stepped by hand and checks what is ready at which
 * stage: the ads, the one-second tick and work posted from other threads. Building the scene runs
 * the awake stage, so a check made before the first step sees that stage alone, and the first step
 * adds the start stage. Events are read from the fixture's probe and messages from its log. The
 * last test uses bare runtimes without a hub, to show which dispatcher a thread reaches when
 * runtimes are nested.
 */
#include <gtest/gtest.h>

#include <any>
#include <thread>

#include "core/event/EventList.h"
#include "platform/sdk/ads/AdScreen.h"
#include "services/hub/MainThreadDispatcher.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Zorvo;

namespace {

// The pointer form of any_cast gives null for an empty sender or one of another type instead of
// throwing, so an event without a sender simply answers false.
bool SentByHub(const svctest::EventProbe::Heard& h, const ServicesController* hub) {
    auto* sender = std::any_cast<ServicesController*>(&h.param.sender);
    return sender && *sender == hub;
}

using StartUp = svctest::HubTest;

}  // namespace

TEST_F(StartUp, OnADeviceTheAdStartWaitsForTheStartStageThenStartsTheBannerAndLoading) {
    // Has to come before the scene is built, since the awake stage already picks and logs the ad
    // module.
    sdk::ads::StandInAdNetwork& network = UseStandInAdNetwork();
    auto& services = BuildScene(MakeConfigWithAdIds());
    EXPECT_TRUE(services.isInitializing());
    EXPECT_EQ(probe->Count(EventList::Service::INIT_AD_DONE), 0);
    EXPECT_EQ(log.Count(engine::LogType::Log, "Ads:ApplovinModule"), 1);

    // The network reports in at the first frame, after the start stage.
    rt.Step(0.02f);
    EXPECT_FALSE(services.isInitializing());
    ASSERT_EQ(probe->Count(EventList::Service::INIT_AD_DONE), 1);
    for (const auto& h : probe->heard)
        if (h.name == EventList::Service::INIT_AD_DONE) EXPECT_TRUE(SentByHub(h, &services));
    EXPECT_EQ(network.Counts("test-banner").loads, 1);
    EXPECT_EQ(network.Counts("test-reward").loads, 1);
    EXPECT_EQ(network.Counts("test-inter").loads, 1);
    rt.Step(0.02f);
    EXPECT_TRUE(sdk::ads::AdScreen::Of(rt).banner.visible);

    // The loading loop asks for a rewarded ad and an interstitial every 3 s of real time.
    svctest::FakeAds& ads = UseFakeAds();
    // The fake took over after the first loads, so its list starts empty. The extra 0.05 s carries
    // the clock past the 3 s mark instead of stopping right on it.
    rt.StepSeconds(3.05);
    EXPECT_EQ(ads.loads, (std::vector<AdsEnum>{AdsEnum::REWARD, AdsEnum::INTERSTITIAL}));
    services.GetServiceData().isNoAds = true;
    // With no-ads set, the next round skips the interstitial but still asks for the rewarded ad,
    // so the list grows from 2 to 3.
    rt.StepSeconds(3.0);
    EXPECT_EQ(ads.loads.back(), AdsEnum::REWARD);
    EXPECT_EQ(ads.loads.size(), 3u);
}

TEST_F(StartUp, InsideTheEditorTheAdStartIsAnnouncedDuringTheAwakeStage) {
    rt.application().isEditor = true;
    auto config = MakeConfig();
    config->IsEditorAdsLoaded = true;
    auto& services = BuildScene(config);
    ASSERT_EQ(probe->Count(EventList::Service::INIT_AD_DONE), 1);
    // Inside the editor the event is raised without a sender, unlike on a device, where it comes
    // from the hub. It is also the first event the probe hears.
    EXPECT_FALSE(probe->heard.front().param.sender.has_value());
    // The announcement does not end the initializing state: no frame has run yet.
    EXPECT_TRUE(services.isInitializing());
    EXPECT_TRUE(services.IsCanShowFullAds());
}

TEST_F(StartUp, OneSecondTickFollowsRealTimeWhateverTheTimeScale) {
    BuildScene(MakeConfig());
    // With scaled time stopped, a tick has to come from real time. The steps add up to 0.95, 1.05
    // and 3.05 s, which gives 0, 1 and 3 ticks.
    rt.time().timeScale = 0;
    rt.StepSeconds(0.95);
    EXPECT_EQ(probe->Count(EventList::Service::COUNT_ONE_SEC), 0);
    rt.StepSeconds(0.1);
    EXPECT_EQ(probe->Count(EventList::Service::COUNT_ONE_SEC), 1);
    rt.StepSeconds(2.0);
    EXPECT_EQ(probe->Count(EventList::Service::COUNT_ONE_SEC), 3);
    EXPECT_TRUE(SentByHub(probe->heard.back(), hub));
}

TEST_F(StartUp, ResultsFromAnotherThreadRunOnTheNextFrameInOrder) {
    BuildScene(MakeConfig());
    rt.Step(0.02f);
    std::vector<int> ran;
    std::thread sdk([&] {
        // The index is captured by value because the closures run after the loop has ended. The
        // list is captured by reference, which works without a lock since the closures run on the
        // main thread after the join.
        for (int i = 0; i < 3; ++i) MainThreadDispatcher::Instance().Post([&ran, i] { ran.push_back(i); });
    });
    sdk.join();
    EXPECT_TRUE(ran.empty());
    // A post from the main thread itself runs at once.
    MainThreadDispatcher::Instance().Post([&ran] { ran.push_back(9); });
    EXPECT_EQ(ran, (std::vector<int>{9}));
    rt.Step(0.02f);
    EXPECT_EQ(ran, (std::vector<int>{9, 0, 1, 2}));
    EXPECT_EQ(MainThreadDispatcher::Instance().pendingCount(), 0u);
}

TEST(MainThreadDispatcher, BelongsToItsRuntimeAndOtherThreadsReachTheLiveOne) {
    // Declared before both runtimes, so it outlives a closure still queued in either of them.
    bool ran = false;
    engine::Runtime outer;
    MainThreadDispatcher& outerDispatcher = MainThreadDispatcher::Instance();
    {
        engine::Runtime inner;
        MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
        EXPECT_NE(&dispatcher, &outerDispatcher);
        MainThreadDispatcher* seen = nullptr;
        std::thread sdk([&] {
            seen = &MainThreadDispatcher::Instance();
            seen->Post([&ran] { ran = true; });
        });
        sdk.join();
        EXPECT_EQ(seen, &dispatcher);
        // The inner runtime is not stepped, so the post is still waiting when the scope ends and
        // its dispatcher goes away.
        EXPECT_EQ(dispatcher.pendingCount(), 1u);
    }
    MainThreadDispatcher* seenAfter = nullptr;
    std::thread later([&] { seenAfter = &MainThreadDispatcher::Instance(); });
    later.join();
    EXPECT_EQ(seenAfter, &outerDispatcher);
    EXPECT_EQ(&MainThreadDispatcher::Instance(), &outerDispatcher);
    EXPECT_EQ(outerDispatcher.pendingCount(), 0u);
    // Draining the outer queue shows that the inner runtime's post was dropped and not handed on
    // to the outer one.
    outerDispatcher.Drain();
    EXPECT_FALSE(ran);  // what the ended runtime still had queued went with it
}
