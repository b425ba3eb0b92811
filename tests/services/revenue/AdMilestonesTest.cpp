// The ad-count milestones: events at every multiple of a sheet number, each with its class's revenue
// since its own last push.
#include <gtest/gtest.h>

#include <ostream>

#include "services/revenue/AdMilestones.h"
#include "services/revenue/ServiceData.h"
#include "support/LogCapture.h"
#include "tests/services/revenue/RevenueTestSupport.h"

using namespace Zorvo;
using revtest::Pushes;
using revtest::Sheet;

namespace {

// No cent rows in these sheets, so the only events are the ad-count ones.
class AdCountMilestones : public ::testing::Test {
protected:
    void Start(const AdjustAnalyticEventConfig* config) {
        data.Init(config, pushes.Action());
        milestones.InitMilestoneAd(config);
    }
    // One shown ad of the kind with its revenue, then the pipeline's calls for it.
    void Show(AdsEnum kind, float revenue) {
        data.OnAdRevenue(kind, revenue);
        if (kind == AdsEnum::INTERSTITIAL) {
            milestones.PushEventMilestoneAd(RevAdType::INTER, ++inters);
        } else {
            milestones.PushEventMilestoneAd(RevAdType::REWARD, ++rewards);
        }
        milestones.PushEventMilestoneAd(RevAdType::INTER_N_REWARD, inters + rewards);
    }

    ServiceData data;
    AdMilestones milestones{data};
    Pushes pushes;
    support::LogCapture log;
    int32_t inters = 0;
    int32_t rewards = 0;
};

}  // namespace

TEST_F(AdCountMilestones, TheTenthInterstitialPushesFiveThenTenEachWithItsOwnRevenue) {
    const AdjustAnalyticEventConfig sheet = Sheet({"rev_inter_5", "rev_inter_10"});
    Start(&sheet);
    // 0.125 for each of the first five, 0.25 for each of the next five.
    for (int i = 1; i <= 10; ++i) Show(AdsEnum::INTERSTITIAL, i <= 5 ? 0.125f : 0.25f);
    ASSERT_EQ(pushes.Names(), (std::vector<std::string>{"rev_inter_5", "rev_inter_5", "rev_inter_10"}));
    EXPECT_FLOAT_EQ(pushes.list[0].value, 0.625f);
    EXPECT_FLOAT_EQ(pushes.list[1].value, 1.25f);
    EXPECT_FLOAT_EQ(pushes.list[2].value, 1.875f);
    EXPECT_FALSE(pushes.list[2].hasParams);
    EXPECT_FLOAT_EQ(data.dictMilestoneInter.at(5), 1.875f);
    EXPECT_EQ(log.Count(engine::LogType::Log, "rev_inter_5 valueToSum:1.25"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Log, "rev_inter_5 lastRev:0.625"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Log, "rev_inter_10 valueToSum:1.875"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Log, "rev_inter_10 lastRev:0"), 1);
}

TEST_F(AdCountMilestones, RewardedAndCombinedCountsHaveTheirOwnClasses) {
    const AdjustAnalyticEventConfig sheet = Sheet({"rev_reward_2", "rev_inter_n_reward_3", "rev_banner_1"});
    Start(&sheet);
    Show(AdsEnum::REWARD, 0.5f);
    Show(AdsEnum::INTERSTITIAL, 0.25f);
    Show(AdsEnum::REWARD, 0.125f);
    // The 2nd rewarded ad, then the 3rd ad of both; a banner count is never given.
    EXPECT_EQ(pushes.Names(), (std::vector<std::string>{"rev_reward_2", "rev_inter_n_reward_3"}));
    EXPECT_FLOAT_EQ(pushes.list[0].value, 0.625f);
    EXPECT_FLOAT_EQ(pushes.list[1].value, 0.875f);
}

namespace {

struct CountCase {
    int32_t count;
    bool pushes;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << "count " << c.count; }

class AdCountOfTen : public ::testing::TestWithParam<CountCase> {};

const CountCase COUNT_CASES[] = {{10, true}, {11, false}, {9, false}, {20, true}, {0, false}, {-10, false}};

}  // namespace

TEST_P(AdCountOfTen, OnlyMultiplesOfTheNumberPush) {
    const AdjustAnalyticEventConfig sheet = Sheet({"rev_inter_10"});
    ServiceData data;
    Pushes pushes;
    data.Init(&sheet, pushes.Action());
    AdMilestones milestones(data);
    milestones.InitMilestoneAd(&sheet);
    milestones.PushEventMilestoneAd(RevAdType::INTER, GetParam().count);
    EXPECT_EQ(pushes.list.size(), GetParam().pushes ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdCountOfTen, ::testing::ValuesIn(COUNT_CASES));

TEST_F(AdCountMilestones, WithoutASheetNothingIsPushed) {
    Start(nullptr);
    for (int i = 0; i < 10; ++i) Show(AdsEnum::INTERSTITIAL, 0.0009f);
    EXPECT_TRUE(milestones.dictListMilestoneAd().empty());
    EXPECT_TRUE(pushes.list.empty());  // 0.009 in all: below the built-in cent too
}

TEST(AdMilestones, GetMilestoneIsThePowerOfTenAboveTheLeadingDigit) {
    const std::pair<int32_t, int32_t> cases[] = {
        {1, 10},      {9, 10},        {99, 10}, {100, 100}, {999, 100},
        {1000, 1000}, {54321, 10000}, {0, 10},  {-42, 10},  {2147483647, 1000000000}};
    for (const auto& [number, milestone] : cases) EXPECT_EQ(AdMilestones::GetMilestone(number), milestone) << number;
}

TEST_F(AdCountMilestones, SettingTheTotalMovesNoThresholdAndRefusesNoAmount) {
    Start(nullptr);
    milestones.SetRevAllAd(0.5f);
    EXPECT_FLOAT_EQ(milestones.GetRevAllAd(), 0.5f);
    EXPECT_FLOAT_EQ(data.ListRevMilestones[0].value, 0.01f);
    milestones.SetRevAllAd(-1.0f);
    EXPECT_FLOAT_EQ(data.revTotalAd, 0.5f);
    EXPECT_EQ(log.errors.size(), 1u);
}
