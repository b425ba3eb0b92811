// The hub's revenue milestones: bound from its config's event sheet, pushed through its own PushEvent.
#include <gtest/gtest.h>

#include "services/revenue/ServiceData.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Zorvo;
using svctest::HubTest;

namespace {

// Builds one sheet entry per name with a single token made from it, so "rev_inter_2" gets the
// token list {"t_rev_inter_2"}. The entries keep the order of the arguments.
std::shared_ptr<AdjustAnalyticEventConfig> SheetOf(std::initializer_list<const char*> names) {
    auto sheet = std::make_shared<AdjustAnalyticEventConfig>();
    for (const char* name : names) sheet->listData.push_back({name, {std::string("t_") + name}, {}});
    return sheet;
}

class HubRevenueMilestones : public HubTest {
protected:
    // A null sheet is accepted and stands for a config without one. The listener is attached after
    // the scene is built, so names pushed during the awake stage are not recorded.
    ServicesController& Build(std::shared_ptr<AdjustAnalyticEventConfig> sheet) {
        auto config = MakeConfig();
        config->adjustEventConfig = std::move(sheet);
        ServicesController& services = BuildScene(config);
        // The name arrives as a view, so it is copied into a string that stays valid after the
        // push.
        services.onPushEvent = [this](std::string_view name) { pushed.emplace_back(name); };
        return services;
    }

    std::vector<std::string> pushed;
};

}  // namespace

TEST_F(HubRevenueMilestones, TheSheetsMilestonesArePushedThroughTheHub) {
    ServicesController& services = Build(SheetOf({"rev_inter_2", "rev_all_ad_50_cent", "play_level_3"}));
    ServiceData& data = services.GetServiceData();
    // Of the three names, "rev_all_ad_50_cent" alone is a revenue step; "rev_inter_2" is a count
    // milestone and "play_level_3" is neither.
    ASSERT_EQ(data.ListRevMilestones.size(), 1u);
    // Revenue is reported before the shown count. In the second round the total reaches 0.25 +
    // 0.25 = 0.50, which fires the 50 cent event inside OnAdRevenue, and then the count of 2 fires
    // "rev_inter_2". That gives the order expected below.
    for (int32_t shown = 1; shown <= 2; ++shown) {
        data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.25f);
        services.PushEventMilestoneAd(RevAdType::INTER, shown);
    }
    EXPECT_EQ(pushed, (std::vector<std::string>{"rev_all_ad_50_cent", "rev_inter_2"}));
    EXPECT_EQ(services.GetEventCount("rev_inter_2"), 1);
    // The entry under count 2 holds the revenue gathered when that milestone fired: 0.25 + 0.25.
    EXPECT_FLOAT_EQ(data.dictMilestoneInter.at(2), 0.5f);

    // The facade's list adder changes nothing: the numbers come from the sheet alone.
    services.AddListMilestoneAd(RevAdType::INTER, {1});
    services.PushEventMilestoneAd(RevAdType::INTER, 3);
    EXPECT_EQ(pushed.size(), 2u);
}

TEST_F(HubRevenueMilestones, WithoutASheetTheBuiltInStepsServeAndNoCountEventFires) {
    ServicesController& services = Build(nullptr);
    // 0.012 is 1.2 cents, enough to pass the 1 cent step and no other of the five built-in ones.
    // The ten rewarded counts that follow add nothing, since count milestones are bound from a
    // sheet.
    services.GetServiceData().OnAdRevenue(AdsEnum::REWARD, 0.012f);
    for (int32_t shown = 1; shown <= 10; ++shown) services.PushEventMilestoneAd(RevAdType::REWARD, shown);
    EXPECT_EQ(pushed, (std::vector<std::string>{"rev_all_ad_1_cent"}));
    EXPECT_EQ(services.GetServiceData().ListRevMilestones.size(), 5u);
}

TEST_F(HubRevenueMilestones, TheTotalAndThePurchaseValueWithTheOldPreferenceMovedIn) {
    // Written before the scene is built, so the hub finds it as a preference left by an earlier
    // run.
    engine::PlayerPrefs::Instance().SetFloat(ServicesController::LAST_TOTAL_REV, 0.25f);
    ServicesController& services = Build(nullptr);
    services.SetRevAllAd(1.0f);
    EXPECT_FLOAT_EQ(services.GetRevAllAd(), 1.0f);
    // The value is the growth since the last purchase mark: 1.0 minus the 0.25 carried over from
    // the preference. The mark then stands at 1.0, as checked below.
    EXPECT_FLOAT_EQ(services.GetValueToSum(), 0.75f);
    EXPECT_FALSE(engine::PlayerPrefs::Instance().HasKey(ServicesController::LAST_TOTAL_REV));
    EXPECT_FLOAT_EQ(services.GetServiceData().lastRevFBPurchase, 1.0f);
    // A value between two steps gives the lower one: 150 answers 100.
    EXPECT_EQ(ServicesController::GetMilestone(150), 100);
}

// The pipeline itself runs the count milestones: pushing the shown-ad events is all a caller does.
TEST_F(HubRevenueMilestones, ShownAdEventsPushedThroughTheHubFireTheCountMilestones) {
    // Two interstitials reach "rev_inter_2", one rewarded ad reaches "rev_reward_1", and the three
    // together reach "rev_inter_n_reward_3".
    ServicesController& services = Build(SheetOf({"rev_inter_2", "rev_reward_1", "rev_inter_n_reward_3"}));
    ServiceData& data = services.GetServiceData();
    // The revenue of an ad is reported before its shown event, because the milestone fired inside
    // that push records the revenue so far. Reported afterwards, the second 0.25 would be absent
    // from the 0.5 checked at the end.
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.25f);
    services.PushEvent("show_full_ad", 1.0f);
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.25f);
    services.PushEvent("show_full_ad", 1.0f);
    data.OnAdRevenue(AdsEnum::REWARD, 0.5f);
    services.PushEvent("show_reward_ad", 1.0f);
    // The listener hears a name once its push is over, so a milestone fired inside comes first.
    EXPECT_EQ(pushed, (std::vector<std::string>{"show_full_ad", "rev_inter_2", "show_full_ad", "rev_reward_1",
                                                "rev_inter_n_reward_3", "show_reward_ad"}));
    EXPECT_FLOAT_EQ(data.dictMilestoneInter.at(2), 0.5f);
    // The combined milestone records both kinds of ad: 0.25 + 0.25 + 0.5 = 1.0.
    EXPECT_FLOAT_EQ(data.dictMilestoneRewardNInter.at(3), 1.0f);
}
