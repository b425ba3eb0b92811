// The stand-in ad network as the ad module sees it: its start-up, its seeded fills, full-screen ads
// on the runtime's AdScreen that close themselves on the virtual clock, the banner and the debugger.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/sdk/ads/AdScreen.h"
#include "platform/sdk/ads/StandInAdNetwork.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/LogCapture.h"

using namespace sdk::ads;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Every notice as "<kind>.<notice> <ad unit>[ <error code>]", and the thread it came on.
struct Recorder {
    std::vector<std::string> heard;
    std::vector<std::thread::id> threads;

    auto Note(std::string label) {
        return [this, label](const std::string& unit, const auto&... rest) {
            std::string line = label + " " + unit;
            ((line += Detail(rest)), ...);
            heard.push_back(line);
            threads.push_back(std::this_thread::get_id());
        };
    }
    static std::string Detail(const ErrorInfo& e) { return std::string(" ") + ErrorCodeName(e.code); }
    static std::string Detail(const AdInfo&) { return {}; }
    static std::string Detail(const Reward&) { return {}; }

    AdNotices Notices() {
        AdNotices n;
        for (auto [full, name] : {std::pair{&n.interstitial, "inter"},
                                  std::pair<FullScreenAdNotices*, const char*>{&n.rewarded, "reward"}}) {
            full->loaded = Note(std::string(name) + ".loaded");
            full->loadFailed = Note(std::string(name) + ".loadFailed");
            full->displayFailed = Note(std::string(name) + ".displayFailed");
            full->hidden = Note(std::string(name) + ".hidden");
            full->revenuePaid = Note(std::string(name) + ".revenue");
        }
        n.rewarded.rewardReceived = Note("reward.received");
        n.banner.clicked = Note("banner.clicked");
        n.banner.loaded = Note("banner.loaded");
        n.banner.loadFailed = Note("banner.loadFailed");
        n.banner.collapsed = Note("banner.collapsed");
        n.banner.expanded = Note("banner.expanded");
        n.banner.revenuePaid = Note("banner.revenue");
        return n;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(heard);
        return out;
    }
};

using Lines = std::vector<std::string>;

class StandInNetwork : public ::testing::Test {
protected:
    // A started network (key set, initialised) with the recorder subscribed.
    StandInAdNetwork& Start(StandInAdSettings settings = {}) {
        network = StandInAdNetwork::Attach(rt, std::move(settings));
        network->SetSdkKey("key");
        network->InitializeSdk(nullptr);
        Seconds(network->settings().noticeDelaySeconds);
        EXPECT_TRUE(network->IsInitialized());
        network->Subscribe(recorder.Notices());
        return *network;
    }
    void Seconds(double s) { rt.StepSeconds(s + FRAME / 2, FRAME); }
    AdScreen& screen() { return AdScreen::Of(rt); }

    engine::Runtime rt;
    support::LogCapture log;
    Recorder recorder;
    std::shared_ptr<StandInAdNetwork> network;
};

}  // namespace

TEST_F(StandInNetwork, StartsOnlyWithAKeyAndReportsItsConfigurationFromItsThreadAfterTheDelay) {
    StandInAdSettings settings;
    settings.countryCode = "DE";
    settings.consentDialogState = ConsentDialogState::Applies;
    settings.noticeDelaySeconds = 0.5;
    network = StandInAdNetwork::Attach(rt, settings);
    std::optional<SdkConfiguration> reported;
    std::thread::id on;
    network->InitializeSdk([&](const SdkConfiguration& c) { reported = c; });
    EXPECT_EQ(log.errors, (Lines{"stand-in ad network: InitializeSdk without an SDK key; the SDK does not start"}));
    Seconds(5);
    EXPECT_FALSE(reported);
    EXPECT_FALSE(network->IsInitialized());

    network->SetSdkKey("key");
    network->InitializeSdk([&](const SdkConfiguration& c) {
        reported = c;
        on = std::this_thread::get_id();
    });
    rt.StepSeconds(0.45, FRAME);
    EXPECT_FALSE(reported);
    rt.StepSeconds(0.1, FRAME);
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->countryCode, "DE");
    EXPECT_EQ(reported->consentDialogState, ConsentDialogState::Applies);
    EXPECT_NE(on, std::this_thread::get_id());
    EXPECT_TRUE(network->IsInitialized());
}

// The same seed gives the same fills; no network, no fill.
TEST_F(StandInNetwork, FillsAreDrawnFromTheSeedAndNothingFillsWithoutANetwork) {
    StandInAdSettings settings;
    settings.fillRate = 0.5;
    settings.seed = 7;
    auto run = [&](engine::Runtime& runtime) {
        auto n = StandInAdNetwork::Attach(runtime, settings);
        n->SetSdkKey("key");
        n->InitializeSdk(nullptr);
        runtime.StepSeconds(1, FRAME);
        Recorder r;
        n->Subscribe(r.Notices());
        for (int i = 0; i < 12; ++i) {
            n->LoadInterstitial("inter");
            runtime.StepSeconds(1, FRAME);
            if (n->IsInterstitialReady("inter")) {
                n->ShowInterstitial("inter");
                runtime.StepSeconds(6, FRAME);
            }
        }
        Lines loads;
        for (const std::string& l : r.heard)
            if (l.rfind("inter.load", 0) == 0) loads.push_back(l);
        return loads;
    };
    const Lines first = run(rt);
    Lines second;
    {
        engine::Runtime other;
        second = run(other);
    }
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(first, second);
    EXPECT_NE(std::find(first.begin(), first.end(), "inter.loaded inter"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "inter.loadFailed inter NoFill"), first.end());

    rt.application().internetReachability = engine::NetworkReachability::NotReachable;
    StandInAdNetwork& n = Start();
    n.LoadRewardedAd("reward");
    Seconds(0.5);
    EXPECT_EQ(recorder.Take(), (Lines{"reward.loadFailed reward NoNetwork"}));
    EXPECT_FALSE(n.IsRewardedAdReady("reward"));
}

// Headless nobody presses: the ad is on screen for its countdown, then closes itself.
TEST_F(StandInNetwork, AShownAdIsPaidAtDisplayAndClosesItselfWhenItsCountdownEnds) {
    StandInAdSettings settings;
    settings.interstitialRevenue = 0.0123;
    settings.rewardedCountdownSeconds = 15;
    StandInAdNetwork& n = Start(settings);
    n.LoadInterstitial("inter");
    n.LoadRewardedAd("reward");
    EXPECT_FALSE(n.IsInterstitialReady("inter"));
    Seconds(0.5);
    EXPECT_EQ(recorder.Take(), (Lines{"inter.loaded inter", "reward.loaded reward"}));
    ASSERT_TRUE(n.IsInterstitialReady("inter"));

    n.ShowInterstitial("inter", "end_level");
    ASSERT_TRUE(screen().fullScreen.isShowing());
    EXPECT_EQ(screen().fullScreen.ad().placement, "end_level");
    EXPECT_FALSE(n.IsInterstitialReady("inter"));
    n.ShowRewardedAd("reward");  // one full-screen ad at a time
    rt.Step(FRAME);
    EXPECT_EQ(recorder.Take(),
              (Lines{"inter.revenue inter", "reward.displayFailed reward FullscreenAdAlreadyShowing"}));
    rt.StepSeconds(4.9, FRAME);
    EXPECT_TRUE(screen().fullScreen.isShowing());
    EXPECT_TRUE(recorder.heard.empty());
    Seconds(0.1);
    EXPECT_FALSE(screen().fullScreen.isShowing());
    EXPECT_EQ(recorder.Take(), (Lines{"inter.hidden inter"}));
    EXPECT_EQ(n.Counts("inter").impressions, 1);
    EXPECT_DOUBLE_EQ(n.Counts("inter").revenue, 0.0123);

    n.ShowRewardedAd("reward");
    Seconds(15);
    EXPECT_EQ(recorder.Take(), (Lines{"reward.revenue reward", "reward.received reward", "reward.hidden reward"}));
    n.ShowRewardedAd("reward");  // used: not ready until loaded again
    rt.Step(FRAME);
    EXPECT_EQ(recorder.Take(), (Lines{"reward.displayFailed reward FullscreenAdNotReady"}));
    for (std::thread::id t : recorder.threads) EXPECT_NE(t, std::this_thread::get_id());
}

// A player closing a rewarded ad early: closed, not rewarded.
TEST_F(StandInNetwork, ARewardedAdClosedBeforeItsCountdownEndsSendsNoReward) {
    StandInAdNetwork& n = Start();
    screen().fullScreen.SetClosesItself(false);
    n.LoadRewardedAd("reward");
    Seconds(0.5);
    n.ShowRewardedAd("reward");
    Seconds(3);
    ASSERT_TRUE(screen().fullScreen.Close());
    rt.Step(FRAME);
    EXPECT_EQ(recorder.Take(), (Lines{"reward.loaded reward", "reward.revenue reward", "reward.hidden reward"}));
}

TEST_F(StandInNetwork, TheBannerIsPaidOncePerAdWhileShownAndRefreshesOnItsOwn) {
    StandInAdSettings settings;
    settings.bannerRefreshSeconds = 60;
    rt.application().dpi = 480;  // a phone: 1080 px are 360 dp
    StandInAdNetwork& n = Start(settings);
    n.CreateBanner("banner", BannerPosition::BottomCenter);
    Seconds(0.5);
    EXPECT_EQ(recorder.Take(), (Lines{"banner.loaded banner"}));  // hidden: not paid
    EXPECT_FALSE(screen().banner.visible);
    n.ShowBanner("banner");
    n.ShowBanner("banner");
    rt.Step(FRAME);
    EXPECT_EQ(recorder.Take(), (Lines{"banner.revenue banner"}));
    EXPECT_TRUE(screen().banner.visible);
    EXPECT_TRUE(screen().banner.loaded);
    EXPECT_FLOAT_EQ(screen().banner.HeightPixels(1080), 150);  // 50 dp at 3 px a dp
    EXPECT_FLOAT_EQ(screen().banner.HeightPixels(2400), 270);  // 800 dp wide: a tablet's 90 dp

    Seconds(60.5);  // the next ad is asked for 60 s after the last came
    EXPECT_EQ(recorder.Take(), (Lines{"banner.loaded banner", "banner.revenue banner"}));
    EXPECT_EQ(n.Counts("banner").impressions, 2);

    // A press on the banner is its click; the landing page closes a second later.
    const ScreenRect r = screen().BannerRect(1080, 1920);
    EXPECT_TRUE(screen().Press({540, r.y + r.height / 2}, 1080, 1920));
    EXPECT_FALSE(screen().Press({540, 960}, 1080, 1920));
    rt.Step(FRAME);
    EXPECT_EQ(recorder.Take(), (Lines{"banner.clicked banner", "banner.expanded banner"}));
    Seconds(1);
    EXPECT_EQ(recorder.Take(), (Lines{"banner.collapsed banner"}));

    n.HideBanner("banner");
    rt.Step(FRAME);
    EXPECT_FALSE(screen().banner.visible);
}

TEST_F(StandInNetwork, TheMediationDebuggerListsEveryUnitWithItsStateAndClosesOnAPress) {
    StandInAdSettings settings;
    settings.fillRate = 0;
    StandInAdNetwork& n = Start(settings);
    n.SetHasUserConsent(true);
    n.LoadInterstitial("inter");
    Seconds(0.5);
    n.ShowMediationDebugger();
    const Lines expected = {
        "Mediation debugger: StandIn Exchange (stand-in)",
        "SDK key: key | initialised: yes | user consent: given | verbose: off",
        "country: US | consent dialog: DoesNotApply | fill rate: 0% | network: reachable",
        "INTER inter: failed, loads 1, fills 0, failures 1, impressions 0, revenue $0.0000",
    };
    EXPECT_EQ(screen().debuggerLines, expected);
    for (const std::string& line : expected) EXPECT_EQ(log.Count(engine::LogType::Log, line), 1) << line;
    EXPECT_TRUE(screen().Press({1, 1}, 1080, 1920));
    EXPECT_TRUE(screen().debuggerLines.empty());
}

TEST_F(StandInNetwork, AfterUnsubscribingNoHandlerRuns) {
    StandInAdNetwork& n = Start();
    Recorder other;
    const auto id = n.Subscribe(other.Notices());
    n.LoadInterstitial("inter");
    n.Unsubscribe(id);
    Seconds(0.5);
    EXPECT_TRUE(other.heard.empty());
    EXPECT_EQ(recorder.Take(), (Lines{"inter.loaded inter"}));
}

// Frames with an ad on screen and a banner shown but nothing due: no allocation.
TEST_F(StandInNetwork, SteadyFramesAllocateNothing) {
    StandInAdSettings settings;
    settings.interstitialCountdownSeconds = 30;
    StandInAdNetwork& n = Start(settings);
    n.CreateBanner("banner", BannerPosition::BottomCenter);
    n.ShowBanner("banner");
    n.LoadInterstitial("inter");
    Seconds(0.5);
    n.ShowInterstitial("inter");
    Seconds(1);
    test_support::AllocationCounter::Prime();
    ASSERT_TRUE(test_support::AllocationCounter::IsLive());
    test_support::CountedAllocations counted;
    for (int i = 0; i < 600; ++i) rt.Step(FRAME);
    counted.Stop();
    EXPECT_EQ(counted.count(), 0) << counted.Describe();
    EXPECT_TRUE(screen().fullScreen.isShowing());
}
