// The network module over an SDK whose notices the test sends: start-up, the state of each kind, the
// reload rule, the rewarded outcome and the revenue path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "services/ads/ApplovinModule.h"
#include "services/hub/MainThreadDispatcher.h"
#include "support/LogCapture.h"
#include "tests/services/ScriptedAdSdk.h"

using namespace Zorvo;
using svctest::ScriptedAdSdk;

namespace {

using Lines = std::vector<std::string>;

// Turns a result into a short name the tests can list. Success is split by isSkip and failure by
// whether a message is present, so two failures with a message get the same name: FAIL_NOT_LOADED
// also reads as FAIL_NO_ID.
std::string NameOf(const AdsEventArgs& r) {
    if (r.isSuccess) return r.isSkip ? "DONE" : "DONE_NO_SKIP";
    return r.message.empty() ? "FAIL" : "FAIL_NO_ID";
}

// Doubles get a leading d, so an expected line shows the parameter's type as well as its value:
// 0.0123 stored as a double reads d0.012300, while a float would read 0.012300.
std::string Text(const ParamValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            // The branches are chosen at compile time because std::to_string does not accept a
            // string. Bool needs its own branch, or it would be printed as 1 or 0.
            if constexpr (std::is_same_v<T, std::string>)
                return x;
            else if constexpr (std::is_same_v<T, double>)
                return "d" + std::to_string(x);
            else if constexpr (std::is_same_v<T, bool>)
                return x ? "true" : "false";
            else
                return std::to_string(x);
        },
        v);
}

class ApplovinTest : public ::testing::Test {
protected:
    // The Android ids carry spaces, tabs and a line break so that trimming can be observed; the
    // iOS ids are already bare. The argument replaces only the Android app id.
    static AdsConfig Ids(std::string app = " key ") {
        AdsConfig c;
        c.android = {app, " inter\t", " banner", "reward \n"};
        c.ios = {"ios-key", "ios-inter", "ios-banner", "ios-reward"};
        return c;
    }
    // Init with `config`; the SDK has not answered yet.
    ApplovinModule& Make(AdsConfig& config) {
        // The configuration is taken by reference because Init writes the trimmed ids back into
        // it. The revenue handler is attached before Init, so it is in place before the SDK can
        // send a notice.
        module = std::make_unique<ApplovinModule>(sdk, adjust);
        module->onAdRevenueAction = [this](AdsEnum kind, float revenue) {
            timeline.push_back(std::string("revenue ") + AdsEnumName(kind) + " " + std::to_string(revenue));
        };
        module->Init(
            config, {}, true, true, [this](bool ok) { timeline.push_back(ok ? "afterInit true" : "afterInit false"); },
            [this](std::string_view name, float value, const ParamMap* param) {
                std::string line = "push " + std::string(name) + " " + std::to_string(value);
                // Keys are joined in the map's own order, so the expected lines fix the order of
                // the parameters too. The map is dereferenced unchecked: a push without parameters
                // has no place in these tests.
                for (const auto& [key, v] : *param) line += " " + key + "=" + Text(v);
                timeline.push_back(line);
            });
        return *module;
    }
    // Init with the test ids and the SDK's initialised notice.
    ApplovinModule& Started() {
        // Starts from fresh ids, since an earlier Init may have trimmed them. Clearing the
        // timeline and the SDK's calls lets a test count from zero; results and log are left
        // alone, so tests that loop clear those themselves.
        config = Ids();
        Make(config);
        sdk->ReportInitialized();
        timeline.clear();
        sdk->calls.clear();
        return *module;
    }
    IAdsService::ResultCallback Note(std::string who) {
        // The label is captured by value because the module may keep the callback long after this
        // function has returned. Labels tell apart which of several requests was answered.
        return [this, who](const AdsEventArgs& r) { results.push_back(who + ":" + NameOf(r)); };
    }
    const sdk::ads::AdNotices& Notices() { return sdk->notices(); }
    static sdk::ads::ErrorInfo NoFill() { return {sdk::ads::ErrorCode::NoFill, "no fill"}; }

    // Members are destroyed in reverse order, so the module goes while the SDK, the attribution
    // recorder, the log and the runtime still exist.
    engine::Runtime rt;
    support::LogCapture log;
    std::shared_ptr<ScriptedAdSdk> sdk = std::make_shared<ScriptedAdSdk>();
    std::shared_ptr<svctest::RecordingAdjust> adjust = std::make_shared<svctest::RecordingAdjust>();
    AdsConfig config;
    std::unique_ptr<ApplovinModule> module;
    Lines timeline;
    Lines results;
};

}  // namespace

TEST_F(ApplovinTest, InitTrimsThisPlatformsIdsInPlaceAndNothingWorksUntilTheSdkHasStarted) {
    // Desktop uses the Android ids and iOS its own. The expected calls also fix the order: the key
    // comes first, then verbose logging if it is switched on, and initialisation last.
    struct Case {
        engine::RuntimePlatform platform;
        int verbose;
        Lines calls;
        std::string inter;
    } cases[] = {
        {engine::RuntimePlatform::Desktop, 0, {"SetSdkKey key", "InitializeSdk"}, "inter"},
        {engine::RuntimePlatform::Android, 1, {"SetSdkKey key", "SetVerboseLogging 1", "InitializeSdk"}, "inter"},
        {engine::RuntimePlatform::IPhonePlayer, 0, {"SetSdkKey ios-key", "InitializeSdk"}, "ios-inter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::RuntimePlatformName(c.platform));
        rt.application().platform = c.platform;
        // Written before Make because Init reads it; the value 1 adds the SetVerboseLogging call,
        // and 0 adds none.
        engine::PlayerPrefs::Instance().SetInt(ApplovinModule::APPLOVIN_VERBOSE_LOGGING, c.verbose);
        sdk = std::make_shared<ScriptedAdSdk>();
        log.Clear();
        timeline.clear();
        results.clear();
        // The previous round left trimmed ids behind, so the untrimmed ones are put back to give
        // Init something to trim.
        config = Ids();
        ApplovinModule& m = Make(config);
        EXPECT_EQ(sdk->calls, c.calls);
        EXPECT_EQ(m.GetInfo(AdsEnum::INTERSTITIAL), c.inter);
        if (c.platform != engine::RuntimePlatform::IPhonePlayer) {
            EXPECT_EQ(config.android.interstitialID, "inter");  // written back
            EXPECT_EQ(config.android.rewardID, "reward");
            EXPECT_EQ(log.warnings, (Lines{"Applovin App ID:key", "Applovin Banner ID:banner",
                                           "Applovin Inter ID:inter", "Applovin Reward ID:reward"}));
        }
        // Before the SDK has started, each request is answered at once with a plain failure.
        // Nothing is queued: the initialised notice further down brings only afterInit, and these
        // callers get no second answer.
        m.Load(AdsEnum::INTERSTITIAL, Note("load"));
        m.Show(AdsEnum::REWARD, Note("show"));
        m.Load(AdsEnum::BANNER_BOTTOM, Note("banner"));
        EXPECT_EQ(results, (Lines{"load:FAIL", "show:FAIL", "banner:FAIL"}));
        // A banner counts as not loaded at this stage, although after start-up it is reported as
        // loaded even without a network.
        EXPECT_FALSE(m.IsLoaded(AdsEnum::BANNER_BOTTOM));
        EXPECT_TRUE(timeline.empty());

        sdk->ReportInitialized();
        EXPECT_TRUE(m.isInit());
        EXPECT_EQ(timeline, (Lines{"afterInit true"}));
        EXPECT_EQ(sdk->Count("SetHasUserConsent 1"), 1);
        EXPECT_TRUE(sdk->subscribed());
    }
    module.reset();
    EXPECT_FALSE(sdk->subscribed());  // the module's end ends its subscription
}

TEST_F(ApplovinTest, AnEmptyAppIdNeverStartsTheSdk) {
    // Two spaces are trimmed to an empty id, so this covers a blank entry as well as a missing
    // one.
    config = Ids("  ");
    ApplovinModule& m = Make(config);
    EXPECT_TRUE(sdk->calls.empty());
    sdk->ReportInitialized();  // nobody asked: nothing hears it
    EXPECT_FALSE(m.isInit());
    m.Load(AdsEnum::REWARD, Note("load"));
    // The caller still gets an answer, so code waiting for the load is not left hanging by a
    // network that never starts.
    EXPECT_EQ(results, (Lines{"load:FAIL"}));
    EXPECT_TRUE(timeline.empty());
}

// The flags of each kind through its states, and what the SDK was asked (auto-reload on).
TEST_F(ApplovinTest, EachKindsFlagsFollowItsNotices) {
    enum Step { LOAD, LOADED, FAILED, SHOW, HIDDEN, DISPLAY_FAILED };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool isLoading, isLoaded;
        int sdkLoads;  // loads the SDK was asked for
    } cases[] = {
        {"idle", {}, false, false, 0},
        {"loading", {LOAD}, true, false, 1},
        {"loaded", {LOAD, LOADED}, false, true, 1},
        {"load failed: reloading at once", {LOAD, FAILED}, true, false, 2},
        {"shown and closed: reloading", {LOAD, LOADED, SHOW, HIDDEN}, true, false, 2},
        {"display failed: an interstitial reloads, a rewarded ad waits for the hub's loop",
         {LOAD, LOADED, SHOW, DISPLAY_FAILED},
         true,
         false,
         2},
    };
    for (AdsEnum kind : {AdsEnum::INTERSTITIAL, AdsEnum::REWARD}) {
        // The table is written for interstitials and adjusted for rewarded ads in one place. After
        // a failed display a rewarded ad does not reload, so the expected loading flag turns false
        // and the two SDK loads become 2 - 1 = 1.
        const bool reward = kind == AdsEnum::REWARD;
        const std::string unit = reward ? "reward" : "inter";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(AdsEnumName(kind)) + ": " + c.what);
            // A fresh SDK per case resets readiness and the notices; otherwise a unit left ready
            // by one case would make the next case's load finish without asking the SDK.
            sdk = std::make_shared<ScriptedAdSdk>();
            Started();
            // Taken only after Started, because the reference points into the SDK that was just
            // created and holds the notices of the new module.
            const sdk::ads::FullScreenAdNotices& n = reward ? Notices().rewarded : Notices().interstitial;
            const auto info = ScriptedAdSdk::Info(unit);
            for (Step step : c.steps) {
                switch (step) {
                    case LOAD: module->Load(kind, nullptr); break;
                    case LOADED:
                        // The SDK's own readiness is set along with the notice because the module
                        // consults it: a show needs a ready unit.
                        sdk->SetReady(unit, true);
                        n.loaded(unit, info);
                        break;
                    case FAILED: n.loadFailed(unit, NoFill()); break;
                    case SHOW: module->Show(kind, nullptr); break;
                    case HIDDEN:
                        // Readiness has to drop before the notice. The notice triggers the reload,
                        // and a unit still marked ready would count as loaded, so no second
                        // request would reach the SDK.
                        sdk->SetReady(unit, false);
                        n.hidden(unit, info);
                        break;
                    case DISPLAY_FAILED:
                        sdk->SetReady(unit, false);
                        n.displayFailed(unit, {sdk::ads::ErrorCode::AdDisplayFailed, ""}, info);
                        break;
                }
            }
            const AdsStateData& state = reward ? module->rewardAdsState() : module->fullAdsState();
            const bool waits = reward && !c.steps.empty() && c.steps.back() == DISPLAY_FAILED;
            EXPECT_EQ(state.isLoading, c.isLoading && !waits);
            EXPECT_EQ(state.isLoaded, c.isLoaded);
            EXPECT_EQ(sdk->Count(reward ? "LoadRewardedAd reward" : "LoadInterstitial inter"), c.sdkLoads - waits);
        }
    }
    // Asking to show an interstitial marks it awaited; the next load that goes to the SDK clears that.
    module->Show(AdsEnum::INTERSTITIAL, nullptr);
    // The last round was a rewarded one, so the inter unit was never made ready here. The show
    // cannot open an ad, yet the flag is set. The hidden notice then causes a reload that does
    // reach the SDK, and that clears it.
    EXPECT_TRUE(module->fullAdsState().isWaitToShow);
    Notices().interstitial.hidden("inter", ScriptedAdSdk::Info("inter"));
    EXPECT_FALSE(module->fullAdsState().isWaitToShow);
}

TEST_F(ApplovinTest, ASecondLoadWhileOneRunsReplacesThePendingCallback) {
    ApplovinModule& m = Started();
    m.Load(AdsEnum::INTERSTITIAL, Note("cb1"));
    m.Load(AdsEnum::INTERSTITIAL, Note("cb2"));
    // The second call joins the load already running, so the SDK sees one request. Its callback
    // takes the place of cb1, which is never answered; a caller must not count on hearing back if
    // another load may follow.
    EXPECT_EQ(sdk->Count("LoadInterstitial inter"), 1);
    Notices().interstitial.loaded("inter", ScriptedAdSdk::Info("inter"));
    EXPECT_EQ(results, (Lines{"cb2:DONE"}));
}

TEST_F(ApplovinTest, ALoadWhileAnAdIsReadyAnswersDoneForAnInterstitialAndNothingForARewardedAd) {
    ApplovinModule& m = Started();
    // Readiness is set without any loaded notice, which shows that Load asks the SDK and does not
    // rely on the module's own flags. With both units ready, neither call reaches the SDK.
    sdk->SetReady("inter", true);
    sdk->SetReady("reward", true);
    m.Load(AdsEnum::REWARD, Note("reward"));
    m.Load(AdsEnum::INTERSTITIAL, Note("inter"));
    EXPECT_EQ(results, (Lines{"inter:DONE"}));
    EXPECT_TRUE(sdk->calls.empty());
}

// Three immediate reloads per kind and run; the fourth failure waits for the hub's loop.
TEST_F(ApplovinTest, AfterTheThirdReloadAFailureMakesNoImmediateReload) {
    struct Case {
        AdsEnum kind;
        std::string call;
        std::string reloadLog;
        std::string failLog;
    } cases[] = {{AdsEnum::INTERSTITIAL, "LoadInterstitial inter",
                  "Reload full ad after failed to load:", "InterstitialAd_OnAdFailedToLoad : NoFill"},
                 {AdsEnum::REWARD, "LoadRewardedAd reward",
                  "Reload reward after failed to load:", "RewardedAdsView_OnAdFailedToLoad : NoFill"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(AdsEnumName(c.kind));
        // Replaces the module and clears the recorded calls, so each kind begins with its three
        // reloads unused.
        Started();
        log.Clear();
        results.clear();
        const auto& notices = c.kind == AdsEnum::REWARD ? Notices().rewarded : Notices().interstitial;
        module->Load(c.kind, Note("first"));
        // Failures 1 to 3 each start a reload, and the fourth starts none, which gives 1 + 3 = 4
        // loads. The first failure answers the callback; the reloads carry none, so it is not
        // answered again. The unit name u matches no configured id: the group of notices decides
        // the kind here.
        for (int failure = 1; failure <= 4; ++failure) notices.loadFailed("u", NoFill());
        EXPECT_EQ(sdk->Count(c.call), 4);  // the first load and three reloads
        EXPECT_EQ(results, (Lines{"first:FAIL"}));
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(log.Count(engine::LogType::Log, c.reloadLog + std::to_string(n)), 1);
        EXPECT_EQ(log.Count(engine::LogType::Log, c.reloadLog + "4"), 0);
        EXPECT_EQ(log.Count(engine::LogType::Log, c.failLog), 4);
        module->Load(c.kind, nullptr);  // the hub's loop still asks
        // The limit applies to the automatic reloads alone. After the fourth failure nothing is
        // loading, so an explicit Load goes through as the fifth request.
        EXPECT_EQ(sdk->Count(c.call), 5);
    }
}

TEST_F(ApplovinTest, ARewardedAdPaysOnceOnItsRewardAndAClosedOneWithoutItAnswersNothing) {
    ApplovinModule& m = Started();
    const auto& n = Notices().rewarded;
    const auto info = ScriptedAdSdk::Info("reward");
    sdk->SetReady("reward", true);
    m.Show(AdsEnum::REWARD, Note("watched"));
    EXPECT_EQ(sdk->Count("ShowRewardedAd reward"), 1);
    // The reward is what answers the caller. The close that follows adds no second answer, so the
    // player cannot be paid twice for one ad.
    n.rewardReceived("reward", {"coins", 1}, info);
    sdk->SetReady("reward", false);
    n.hidden("reward", info);
    EXPECT_EQ(results, (Lines{"watched:DONE_NO_SKIP"}));
    EXPECT_EQ(sdk->Count("LoadRewardedAd reward"), 1);  // auto-reload

    results.clear();
    sdk->SetReady("reward", true);
    m.Show(AdsEnum::REWARD, Note("skipped"));
    n.hidden("reward", info);
    // Closing without a reward gives no result at all, not even a failure. The callback stays
    // pending, which is what lets the late reward below still reach it.
    EXPECT_TRUE(results.empty());
    // Some networks send the reward after the close: it still pays.
    n.rewardReceived("reward", {"coins", 1}, info);
    EXPECT_EQ(results, (Lines{"skipped:DONE_NO_SKIP"}));

    results.clear();
    sdk->SetReady("reward", false);
    m.Show(AdsEnum::REWARD, Note("none"));
    EXPECT_EQ(results, (Lines{"none:FAIL_NO_ID"}));  // FAIL_NOT_LOADED carries the same text
}

TEST_F(ApplovinTest, AnInterstitialAnswersWhenItClosesOrFailsToShow) {
    ApplovinModule& m = Started();
    const auto& n = Notices().interstitial;
    m.Show(AdsEnum::INTERSTITIAL, Note("not ready"));
    sdk->SetReady("inter", true);
    m.Show(AdsEnum::INTERSTITIAL, Note("closed"));
    // The second show has opened its ad but has no answer yet, so the list holds just the refusal
    // of the unready one. Here that refusal carries no text, unlike the one for a rewarded ad.
    EXPECT_EQ(results, (Lines{"not ready:FAIL"}));
    n.hidden("inter", ScriptedAdSdk::Info("inter"));
    // The unit was never marked unready, so this show passes the readiness check and its failure
    // comes from the SDK's notice.
    m.Show(AdsEnum::INTERSTITIAL, Note("refused"));
    n.displayFailed("inter", {sdk::ads::ErrorCode::FullscreenAdAlreadyShowing, ""}, ScriptedAdSdk::Info("inter"));
    EXPECT_EQ(results, (Lines{"not ready:FAIL", "closed:DONE", "refused:FAIL"}));
    EXPECT_EQ(log.Count(engine::LogType::Log, "InterstitialAd_OnAdClosed"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Log, "InterstitialAd_OnAdFailedToDisplay"), 1);
}

TEST_F(ApplovinTest, ReadinessAlsoNeedsANetwork) {
    ApplovinModule& m = Started();
    sdk->SetReady("inter", true);
    sdk->SetReady("reward", true);
    EXPECT_TRUE(m.IsLoaded(AdsEnum::INTERSTITIAL));
    EXPECT_TRUE(m.IsLoaded(AdsEnum::REWARD));
    // The SDK keeps both units ready throughout; only the reachability changes. The answers
    // therefore show that the network is checked at the time of the question, and that a mobile
    // data connection is enough.
    rt.application().internetReachability = engine::NetworkReachability::NotReachable;
    EXPECT_FALSE(m.IsLoaded(AdsEnum::INTERSTITIAL));
    EXPECT_FALSE(m.IsLoaded(AdsEnum::REWARD));
    EXPECT_TRUE(m.IsLoaded(AdsEnum::BANNER_BOTTOM));
    rt.application().internetReachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    EXPECT_TRUE(m.IsLoaded(AdsEnum::REWARD));
}

TEST_F(ApplovinTest, TheBannerIsMadeAtItsPositionShownAndHiddenWithAWhiteBackground) {
    ApplovinModule& m = Started();
    m.Load(AdsEnum::BANNER_TOP, Note("load"));
    m.Show(AdsEnum::BANNER_TOP, Note("show"));
    m.Hide(AdsEnum::BANNER_TOP);
    // The background is set once after creation and again after the banner is shown. The position
    // comes from the kind that was loaded and is passed on at creation.
    EXPECT_EQ(sdk->calls, (Lines{"CreateBanner banner top", "SetBannerBackgroundColor banner white",
                                 "ShowBanner banner", "SetBannerBackgroundColor banner white", "HideBanner banner"}));
    // The test sends no banner notice, so both answers come from the calls themselves and say
    // nothing about an ad having arrived.
    EXPECT_EQ(results, (Lines{"load:DONE", "show:DONE"}));

    // No banner unit: neither a load nor a show is reported done.
    config = Ids();
    // Only the banner id is emptied, so the SDK still starts. The failures then come from the
    // missing unit and carry a message, unlike the plain failure of a module that has not started.
    config.android.bannerID = "";
    Make(config);
    sdk->ReportInitialized();
    sdk->calls.clear();
    results.clear();
    module->Load(AdsEnum::BANNER_BOTTOM, Note("load"));
    module->Show(AdsEnum::BANNER_BOTTOM, Note("show"));
    EXPECT_EQ(results, (Lines{"load:FAIL_NO_ID", "show:FAIL_NO_ID"}));
    EXPECT_TRUE(sdk->calls.empty());
}

TEST_F(ApplovinTest, TheBannerHeightIsTheAdaptiveHeightTimesTheScreenDensity) {
    ApplovinModule& m = Started();
    EXPECT_FLOAT_EQ(m.GetBannerHeight(), 100);  // 50 dp at the SDK's 2 px a dp
    rt.application().platform = engine::RuntimePlatform::Android;
    rt.application().dpi = 480;  // Android: the display's own density, 3
    EXPECT_FLOAT_EQ(m.GetBannerHeight(), 150);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "GetAdaptiveBannerHeight: 50"), 2);
    // Logged once because only the Android call works with a density of 3: 480/160 = 3, and 50 * 3
    // = 150 pixels. The adaptive height of 50 is logged by both calls.
    EXPECT_EQ(log.Count(engine::LogType::Warning, "GetScreenDensity: 3"), 1);
}

// Revenue of each kind, an unknown unit's as banner revenue; the interstitial case in full.
TEST_F(ApplovinTest, RevenueIsCountedByItsUnitThenPushedInOrderThenReportedToAttribution) {
    ApplovinModule& m = Started();
    // Removes the id warnings written by Init, so the complete list of warnings can be compared
    // further down.
    log.Clear();
    Notices().interstitial.revenuePaid("inter", ScriptedAdSdk::Info("inter", 0.0123));
    const float r = 0.0123f;
    // The handler and the pushes carry the amount as a float, so the expected text is made from
    // the same float. The parameters and the attribution report keep the double.
    const std::string v = std::to_string(r);
    // The revenue handler runs first, followed by the event of the ad's own kind, the event for
    // all ads and the impression. The all-ads event names the first event in ad_type, so the two
    // have to stay in step.
    EXPECT_EQ(timeline, (Lines{"revenue INTERSTITIAL " + v,
                               "push rev_full_ad " + v + " revenue=d0.012300 ad_unit_id=inter network_name=Net",
                               "push rev_all_ad " + v + " ad_type=rev_full_ad network_name=Net",
                               "push ad_impression " + v +
                                   " ad_platform=AppLovin ad_source=Net ad_unit_name=inter ad_format=INTER "
                                   "value=d0.012300 currency=USD"}));
    ASSERT_EQ(adjust->reports.size(), 1u);
    const sdk::ads::AdRevenueReport& report = adjust->reports[0];
    EXPECT_EQ(report.source, "applovin_max_sdk");
    EXPECT_DOUBLE_EQ(report.amount, 0.0123);
    EXPECT_EQ(report.currency, "USD");
    EXPECT_EQ(report.network, "Net");
    EXPECT_EQ(report.adUnit, "inter");
    EXPECT_EQ(report.placement, "place");
    EXPECT_EQ(log.warnings, (Lines{"Ads Revenue Event:inter", "rev:0.0123", "country code:US", "network name:Net",
                                   "ad unit identifier:inter", "placement:place",
                                   "[Adjust ad track] revenue: 0.0123-USD | network: Net | adUnit: inter"}));

    // All three cases are sent through the banner's notice, so the unit id must decide the kind:
    // the reward unit is still counted as rewarded revenue. An unknown id is counted as a banner
    // but pushed under the bare name rev.
    struct Case {
        std::string unit;
        std::string event;
        const char* kind;
    } cases[] = {{"banner", "rev_banner_ad", "BANNER_BOTTOM"},
                 {"reward", "rev_reward_ad", "REWARD"},
                 {"someone-else", "rev", "BANNER_BOTTOM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        timeline.clear();
        Notices().banner.revenuePaid(c.unit, ScriptedAdSdk::Info(c.unit, 0.5, "BANNER"));
        // Stops here if a line is missing, because the checks below index into the timeline.
        ASSERT_EQ(timeline.size(), 4u);
        EXPECT_EQ(timeline[0], std::string("revenue ") + c.kind + " " + std::to_string(0.5f));
        // A result of 0 from rfind with start position 0 means the line begins with this text. The
        // trailing space keeps rev from matching rev_banner_ad.
        EXPECT_EQ(timeline[1].rfind("push " + c.event + " ", 0), 0u) << timeline[1];
        EXPECT_NE(timeline[2].find("ad_type=" + c.event + " "), std::string::npos) << timeline[2];
    }
    (void)m;
}

// A notice still on its way to the main thread when the module goes finds it gone.
TEST_F(ApplovinTest, NoticesArrivingAfterTheModuleHasGoneDoNothing) {
    Started();
    // A copy, so the thread works on notices of its own and does not read the SDK's while the
    // module is being taken down.
    const sdk::ads::AdNotices notices = Notices();
    module->Load(AdsEnum::INTERSTITIAL, Note("load"));
    // Sent from another thread, the notices are queued for the main thread; sent from the test's
    // own thread, as elsewhere here, they take effect at once.
    std::thread sdkThread([&] {
        notices.interstitial.loaded("inter", ScriptedAdSdk::Info("inter"));
        notices.interstitial.revenuePaid("inter", ScriptedAdSdk::Info("inter", 1));
    });
    // Joining first makes the count of 2 certain: both notices are queued and neither has run.
    sdkThread.join();
    EXPECT_EQ(MainThreadDispatcher::Instance().pendingCount(), 2u);
    // The module has to go before the queue is drained. The queued work then finds no module, so
    // the pending load callback stays silent and no revenue is pushed.
    module.reset();
    MainThreadDispatcher::Instance().Drain();
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(timeline.empty());
}
