/*
 * Checks what the hub does when the game asks for an interstitial or rewarded ad: which callbacks
 * run and in what order, which ads are shown, which events are counted and pushed, and when a time
 * limit or a no-ads setting stops the ad. Start builds the scene, runs a frame and then binds the
 * fake ad service and the push recorder. A test sets readiness and the show result on the fake,
 * calls the hub and compares the shared lists, clearing them between steps.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/event/EventList.h"
#include "services/revenue/ServiceData.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Zorvo;
using svctest::FakeAds;

namespace {

class HubAds : public svctest::HubTest {
protected:
    // The hub past its first frame, with the fake ad service bound and the pushed names recorded.
    FakeAds& Start(bool isNoAds = false) {
        BuildScene(MakeConfig(isNoAds));
        rt.Step(0.02f);
        FakeAds& ads = UseFakeAds();
        // Set after the first frame, so events pushed during start-up stay out of the list and
        // tests can compare it whole.
        hub->onPushEvent = [this](std::string_view name) { pushed.emplace_back(name); };
        return ads;
    }
    // What each callback did, in call order.
    std::vector<std::string> calls;
    std::vector<std::string> pushed;
    IServicesHub::Action Note(std::string what) {
        // The text is captured by copy because a held ad runs the callback long after Note has
        // returned.
        return [this, what] { calls.push_back(what); };
    }
    // Compares the text as well as visibility, so some other toast does not count. The group is
    // dereferenced unchecked, so the scene must have been built with one.
    bool ToastShowing() const {
        ToastNotify* n = Pool::Get<ToastGroup>()->Notify();
        return n->IsShowing() && n->TxtContent()->text == "The ads is not ready";
    }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(HubAds, ConfigNoAdsGrantsRewardsAtOnceAndLetsInterstitialsOnlyClose) {
    FakeAds& ads = Start(true);
    // Every kind is ready, so an ad that is not shown below was stopped by the config switch and
    // not by readiness.
    ads.loaded.fill(true);
    hub->ShowRewardAds(Note("reward"), Note("skip"), true);
    hub->ShowFullAds(Note("close"), Note("canShow"), Note("cantShow"), "end_level");
    // An interval of 0 rules out the time limit as the cause of the false result.
    EXPECT_FALSE(hub->ShowFullAdsWithTime(0, Note("closeTimed"), Note("canShowTimed"), "end_level"));
    EXPECT_EQ(calls, (Calls{"reward", "close", "closeTimed"}));
    EXPECT_TRUE(ads.shows.empty());
    EXPECT_TRUE(pushed.empty());
    EXPECT_TRUE(hub->IsConfigNoAds());
    EXPECT_EQ(log.Count(engine::LogType::Log, "config:ServicesConfig"), 1);
}

TEST_F(HubAds, InterstitialOutcomeCallsItsCallbacksInOrderAndCountsOnlySuccess) {
    FakeAds& ads = Start();
    ads.SetLoaded(AdsEnum::INTERSTITIAL, true);
    EXPECT_TRUE(hub->IsCanShowFullAds());
    EXPECT_TRUE(hub->IsCanShowFullAdsWithTime(30));  // nothing shown yet: no time condition
    hub->ShowFullAds(Note("close"), Note("canShow"), Note("cantShow"), "end_level");
    EXPECT_EQ(calls, (Calls{"canShow", "close"}));
    EXPECT_EQ(pushed, (std::vector<std::string>{"show_full_ad"}));
    EXPECT_EQ(hub->GetEventCount("show_full_ad"), 1);
    ASSERT_EQ(probe->Count(EventList::Service::PUSH_SHOW_INTER), 1);
    // The event carries the count with this ad included. any_cast throws unless the stored type is
    // exactly int64_t.
    EXPECT_EQ(std::any_cast<int64_t>(probe->heard.back().param.p0), 1);
    // No time has been stepped since the ad closed, so 30 seconds cannot have passed.
    EXPECT_FALSE(hub->IsCanShowFullAdsWithTime(30));

    calls.clear();
    ads.showResult = AdsEventArgs::FAIL;
    hub->ShowFullAds(Note("close"), Note("canShow"), Note("cantShow"), "end_level");
    EXPECT_EQ(calls, (Calls{"cantShow", "close"}));
    EXPECT_EQ(hub->GetEventCount("show_full_ad"), 1);

    // The player's own no-ads switch closes at once like the config's, and hides the banner.
    calls.clear();
    hub->ActiveNoAds(true);
    EXPECT_EQ(ads.hides, (std::vector<AdsEnum>{AdsEnum::BANNER_BOTTOM}));
    hub->ShowFullAds("end_level", Note("close"));
    EXPECT_EQ(calls, (Calls{"close"}));
    // Two shows: the success and the failure. The call made under the player's no-ads switch did
    // not reach the ad service.
    EXPECT_EQ(ads.Count(AdsEnum::INTERSTITIAL), 2);
}

TEST_F(HubAds, InterstitialRightAfterAResettingRewardOnlyClosesUntilTheTimeHasPassed) {
    FakeAds& ads = Start();
    ads.loaded.fill(true);
    // The last argument makes the reward restart the interstitial timer, which is what blocks the
    // next call.
    hub->ShowRewardAds(Note("reward"), Note("skip"), true);
    EXPECT_FALSE(hub->ShowFullAdsWithTime(30, Note("close"), Note("canShow"), "end_level"));
    EXPECT_EQ(calls, (Calls{"reward", "close"}));
    EXPECT_EQ(ads.Count(AdsEnum::INTERSTITIAL), 0);

    rt.StepSeconds(29.5);
    EXPECT_FALSE(hub->ShowFullAdsWithTime(30, "end_level", Note("close")));
    // 29.5 + 0.6 = 30.1 seconds since the reward, just past the limit of 30.
    rt.StepSeconds(0.6);
    calls.clear();
    EXPECT_TRUE(hub->ShowFullAdsWithTime(30, Note("close"), Note("canShow"), "end_level"));
    EXPECT_EQ(calls, (Calls{"canShow", "close"}));

    // A reward that does not reset the timer leaves the next interstitial free to show.
    rt.StepSeconds(31);
    hub->ShowRewardAds(Note("reward"), Note("skip"), false);
    EXPECT_TRUE(hub->IsCanShowFullAdsWithTime(30));
}

TEST_F(HubAds, HundredthInterstitialRaisesNoCountEvent) {
    FakeAds& ads = Start();
    ads.SetLoaded(AdsEnum::INTERSTITIAL, true);
    // Seeds the stored counter that GetEventCount reads. From 98 the next two ads make it 99,
    // which raises the event, and 100, which does not.
    hub->DataNormal().SetInt("EventCount.show_full_ad", 98);
    hub->ShowFullAds("a", nullptr);
    ASSERT_EQ(probe->Count(EventList::Service::PUSH_SHOW_INTER), 1);
    EXPECT_EQ(std::any_cast<int64_t>(probe->heard.back().param.p0), 99);
    hub->ShowFullAds("a", nullptr);
    EXPECT_EQ(hub->GetEventCount("show_full_ad"), 100);
    EXPECT_EQ(probe->Count(EventList::Service::PUSH_SHOW_INTER), 1);
}

TEST_F(HubAds, EveryFifthRewardBelowAHundredPushesItsNumberedEvent) {
    FakeAds& ads = Start();
    ads.SetLoaded(AdsEnum::REWARD, true);
    for (int i = 0; i < 10; ++i) hub->ShowRewardAds(Note("reward"), Note("skip"), false);
    std::vector<std::string> numbered;
    for (auto& p : pushed)
        if (p.rfind("reward_", 0) == 0) numbered.push_back(p);
    EXPECT_EQ(numbered, (std::vector<std::string>{"reward_5", "reward_10"}));
    // Ten "show_reward_ad" plus the two numbered events. Indexes 0 to 4 hold the first five shows,
    // so "reward_5" sits at index 5.
    EXPECT_EQ(pushed.size(), 12u);
    EXPECT_EQ(pushed[5], "reward_5");  // right after the fifth "show_reward_ad"
    EXPECT_EQ(calls.size(), 10u);

    // From 94 the first reward makes 95 and pushes its numbered event, and the second makes 96 and
    // pushes none. Null callbacks must be accepted here.
    hub->DataNormal().SetInt("EventCount.show_reward_ad", 94);
    pushed.clear();
    hub->ShowRewardAds(nullptr, nullptr, false);
    hub->ShowRewardAds(nullptr, nullptr, false);
    EXPECT_EQ(pushed, (std::vector<std::string>{"show_reward_ad", "reward_95", "show_reward_ad"}));
    // Takes the count from 96 to 101, so it passes 100 without a "reward_100".
    for (int i = 0; i < 5; ++i) hub->ShowRewardAds(nullptr, nullptr, false);
    EXPECT_EQ(hub->GetEventCount("reward_100"), 0);
}

TEST_F(HubAds, RewardIsGrantedOnlyForAnAdWatchedToTheEnd) {
    FakeAds& ads = Start();
    ads.SetLoaded(AdsEnum::REWARD, true);
    struct Case {
        AdsEventArgs result;
        const char* expected;
        int countAfter;
    };
    // The rows share one counter, so countAfter is a running total and the row order matters. A
    // skipped ad was still shown and raises it to 2, while the two failures leave it there.
    const Case cases[] = {{AdsEventArgs::DONE_NO_SKIP, "reward", 1},
                          {AdsEventArgs::DONE_SKIP, "skip", 2},
                          {AdsEventArgs::FAIL, "skip", 2},
                          {AdsEventArgs::FAIL_NOT_LOADED, "skip", 2}};
    for (const Case& c : cases) {
        calls.clear();
        ads.showResult = c.result;
        hub->ShowRewardAds(Note("reward"), Note("skip"), false);
        EXPECT_EQ(calls, (Calls{c.expected}));
        EXPECT_EQ(hub->GetEventCount("show_reward_ad"), c.countAfter);
    }
    // Callbacks wait for the ad to close.
    calls.clear();
    ads.showResult = AdsEventArgs::DONE_NO_SKIP;
    // Keeps the result back until DeliverShow, so the test can look at the callbacks while the ad
    // is still open.
    ads.holdShow = true;
    hub->ShowRewardAds(Note("reward"), Note("skip"), false);
    EXPECT_TRUE(calls.empty());
    ads.DeliverShow();
    EXPECT_EQ(calls, (Calls{"reward"}));
}

TEST_F(HubAds, NoRewardReadyShowsTheToastAndCallsNothing) {
    FakeAds& ads = Start();
    ads.SetLoaded(AdsEnum::INTERSTITIAL, true);  // no fallback allowed: an interstitial does not help
    EXPECT_FALSE(hub->IsRewardLoaded());
    hub->ShowRewardAds(Note("reward"), Note("skip"), true);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ads.shows.empty());
    EXPECT_TRUE(ToastShowing());
    // The refused call asked for a timer reset, yet the time stays below zero, the state before
    // any ad. A refusal must not delay the next interstitial.
    EXPECT_LT(hub->lastFullAdsTime(), 0);
}

TEST_F(HubAds, WithoutAToastGroupTheRefusalIsALogLine) {
    // Builds the scene directly because Start would include the toast group.
    BuildScene(MakeConfig(), false);
    rt.Step(0.02f);
    UseFakeAds();
    hub->ShowRewardAds(Note("reward"), Note("skip"), false);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Count(engine::LogType::Warning, "The ads is not ready (no toast to show it)"), 1);
}

TEST_F(HubAds, InterstitialStandsInForAMissingRewardWhenThePlayerRecordAllowsIt) {
    FakeAds& ads = Start();
    hub->GetServiceData().isInterFallbackForReward = true;
    ads.SetLoaded(AdsEnum::INTERSTITIAL, true);
    hub->ShowRewardAds(Note("reward"), Note("skip"), false);
    EXPECT_EQ(calls, (Calls{"reward"}));
    EXPECT_EQ(ads.shows, (std::vector<AdsEnum>{AdsEnum::INTERSTITIAL}));
    EXPECT_EQ(pushed, (std::vector<std::string>{"show_full_ad"}));
    EXPECT_FALSE(ToastShowing());

    // The stand-in fails to show: no reward.
    calls.clear();
    ads.showResult = AdsEventArgs::FAIL;
    hub->ShowRewardAds(Note("reward"), Note("skip"), false);
    EXPECT_EQ(calls, (Calls{"skip"}));

    // Neither kind ready: the notice, and nothing called.
    calls.clear();
    ads.SetLoaded(AdsEnum::INTERSTITIAL, false);
    hub->ShowRewardAds(Note("reward"), Note("skip"), false);
    // A refusal differs from a failed show: the failure above ran skip, while here neither
    // callback runs.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ToastShowing());
}

TEST_F(HubAds, RecordNoAdsRewardGrantsWithoutShowing) {
    FakeAds& ads = Start();
    // The pool hands out the hub's own record, so this write takes effect without a save or
    // reload.
    Pool::Get<ServiceData>()->isNoAdsReward = true;
    hub->ShowRewardAds(Note("reward"), Note("skip"), false);
    EXPECT_EQ(calls, (Calls{"reward"}));
    EXPECT_TRUE(ads.shows.empty());
}

TEST_F(HubAds, InsideTheEditorRewardsAreGrantedAndReadinessIsTheAuthoredValue) {
    rt.application().isEditor = true;
    FakeAds& ads = Start();
    // No ad was marked loaded in the fake, so the change from false to true comes from
    // SetEditorRewardLoaded alone.
    EXPECT_FALSE(hub->IsRewardLoaded());
    hub->SetEditorRewardLoaded(true);
    EXPECT_TRUE(hub->IsRewardLoaded());
    hub->ShowRewardAds(Note("reward"), Note("skip"), false);
    EXPECT_EQ(calls, (Calls{"reward"}));
    EXPECT_TRUE(ads.shows.empty());
}
