// The revenue record: totals per ad kind, the cumulative milestone events, the Facebook purchase value
// and the record as it is saved.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "core/data/storage/JsonModule.h"
#include "core/data/storage/JsonRecords.h"
#include "core/data/storage/SecurePrefsModule.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "services/revenue/ServiceData.h"
#include "support/LogCapture.h"
#include "support/ShippedAssets.h"
#include "tests/services/revenue/RevenueTestSupport.h"

using namespace Zorvo;
using revtest::Pushes;
using revtest::Sheet;

namespace {

// Feeds known ad revenues and hand-set fields into a ServiceData and checks the totals, the pushed
// events, the log lines and the saved text. Start() hands Init an action that writes into
// `pushes`, so a test that expects events calls it before OnAdRevenue; the tests of ad-count marks
// and purchase values skip it and set the totals directly. Milestones keep two numbers apart: the
// threshold at which the next push happens, and the mark in dictMilestoneCentRev from which the
// pushed amount is measured. The sheet tests check which milestones Init builds, and the last test
// takes a filled record through JSON and the secure store.
class ServiceDataRevenue : public ::testing::Test {
protected:
    // The built-in steps unless a sheet is given.
    void Start(const AdjustAnalyticEventConfig* sheet = nullptr) { data.Init(sheet, pushes.Action()); }
    // at() throws on an index past the end, so a list that is too short fails the test instead of
    // reading outside it.
    float Threshold(size_t i) const { return data.ListRevMilestones.at(i).value; }

    ServiceData data;
    Pushes pushes;
    support::LogCapture log;
};

}  // namespace

TEST_F(ServiceDataRevenue, ThreeRevenuesOfFourTenthsOfACentPushTheCentEventOnceAtTheThird) {
    Start();
    // The total runs over all ad kinds: 0.004 + 0.004 = 0.008 stays under the first threshold of
    // 0.01, and the banner's 0.004 lifts it to 0.012.
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.004f);
    data.OnAdRevenue(AdsEnum::REWARD, 0.004f);
    EXPECT_TRUE(pushes.list.empty());
    data.OnAdRevenue(AdsEnum::BANNER_BOTTOM, 0.004f);
    ASSERT_EQ(pushes.list.size(), 1u);
    EXPECT_EQ(pushes.list[0].name, "rev_all_ad_1_cent");
    EXPECT_FLOAT_EQ(pushes.list[0].value, 0.012f);
    EXPECT_FALSE(pushes.list[0].hasParams);
    // The threshold moves to the next multiple of the step above the total. A total of 0.012 gives
    // 0.02, not 0.012 + 0.01 = 0.022. The 5-cent threshold was not reached and stays where it was.
    EXPECT_FLOAT_EQ(Threshold(0), 0.02f);
    EXPECT_FLOAT_EQ(Threshold(1), 0.05f);
    // The mark is keyed by the step and holds the total at the push, so the next 1-cent event
    // counts from 0.012 and loses nothing of the 0.002 above the cent.
    EXPECT_FLOAT_EQ(data.dictMilestoneCentRev.at(0.01f), 0.012f);
}

TEST_F(ServiceDataRevenue, OneRevenueCrossingSeveralStepsPushesEachInListOrder) {
    Start();
    // 0.12 passes 0.01, 0.05 and 0.1 but not 0.5 or 1. A step fires once per revenue however many
    // multiples it jumps: twelve whole cents still give a single 1-cent event.
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.12f);
    EXPECT_EQ(pushes.Names(),
              (std::vector<std::string>{"rev_all_ad_1_cent", "rev_all_ad_5_cent", "rev_all_ad_10_cent"}));
    // No step has fired before, so the marks are 0 and the three events carry the full 0.12.
    for (const revtest::Pushed& p : pushes.list) EXPECT_FLOAT_EQ(p.value, 0.12f) << p.name;
    // The thresholds that were passed land on the next multiple above 0.12: 0.13, 0.15 and 0.2.
    // The two that were not passed keep their first value.
    EXPECT_FLOAT_EQ(Threshold(0), 0.13f);
    EXPECT_FLOAT_EQ(Threshold(1), 0.15f);
    EXPECT_FLOAT_EQ(Threshold(2), 0.2f);
    EXPECT_FLOAT_EQ(Threshold(3), 0.5f);
    EXPECT_FLOAT_EQ(Threshold(4), 1.0f);
}

TEST_F(ServiceDataRevenue, EachEventCarriesTheRevenueSinceItsOwnLastPush) {
    Start();
    for (int i = 0; i < 10; ++i) data.OnAdRevenue(AdsEnum::REWARD, 0.01f);
    // Every cent, the 5-cent step at the 5th and 10th, the 10-cent step at the 10th.
    std::vector<std::string> expected;
    // Within one revenue the events come in list order, so at the 5th and 10th cent the 1-cent
    // event stands before the 5-cent one.
    for (int i = 1; i <= 10; ++i) {
        expected.push_back("rev_all_ad_1_cent");
        if (i % 5 == 0) expected.push_back("rev_all_ad_5_cent");
    }
    // The 10-cent step is reached by the last revenue alone and comes after the 5-cent step in the
    // list, so its event closes the sequence.
    expected.push_back("rev_all_ad_10_cent");
    EXPECT_EQ(pushes.Names(), expected);
    for (const revtest::Pushed& p : pushes.list) {
        // The expected value is what came in since the same event's previous push: one revenue for
        // the 1-cent step, five for the 5-cent step, ten for the 10-cent step.
        const float since = p.name == "rev_all_ad_1_cent" ? 0.01f : p.name == "rev_all_ad_5_cent" ? 0.05f : 0.1f;
        // Ten float additions of 0.01 collect rounding error, so the values are compared within a
        // tolerance.
        EXPECT_NEAR(p.value, since, 1e-6) << p.name;
    }
}

TEST_F(ServiceDataRevenue, ARestartTakesTheThresholdsFromTheSavedMarks) {
    // This is the state a loaded record would have: the 1-cent event last fired at a total of
    // 0.041 and the other steps have no mark yet.
    data.dictMilestoneCentRev[0.01f] = 0.041f;
    data.revTotalAd = 0.041f;
    data.ListRevMilestones = {RevMilestone("stale", 7.0f)};  // never read back
    Start();
    // Init replaces the stale row with the five built-in steps; a list that was merely extended
    // would have six.
    ASSERT_EQ(data.ListRevMilestones.size(), 5u);
    // The threshold is worked out from the mark: the next multiple of 0.01 above 0.041 is 0.05.
    EXPECT_FLOAT_EQ(Threshold(0), 0.05f);
    EXPECT_FLOAT_EQ(data.dictMilestoneCentRev.at(0.05f), 0.0f);  // a new step starts from 0
    // 0.041 + 0.008 = 0.049 is still below 0.05. The next 0.002 makes 0.051, which passes the
    // 1-cent and the 5-cent threshold together, since both stand at 0.05.
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.008f);
    EXPECT_TRUE(pushes.list.empty());
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.002f);
    EXPECT_EQ(pushes.Names(), (std::vector<std::string>{"rev_all_ad_1_cent", "rev_all_ad_5_cent"}));
    EXPECT_NEAR(pushes.list[0].value, 0.01f, 1e-6);   // since 0.041
    EXPECT_NEAR(pushes.list[1].value, 0.051f, 1e-6);  // all of it: that step never fired
}

namespace {

// One sheet with the milestones expected from it; `milestones` and `steps` run in parallel, one
// pair per expected row.
struct SheetCase {
    const char* name;
    AdjustAnalyticEventConfig sheet;
    std::vector<std::string> milestones;
    std::vector<float> steps;
};
// GoogleTest finds this function by argument lookup and prints the case's name in failure messages
// instead of the bytes of the struct.
void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class ServiceDataSheet : public ::testing::TestWithParam<SheetCase> {};

// The number in the event name gives the step in cents, so 2 becomes 0.02 and 100 becomes 1.0. The
// name is formed from that number again, which is why 05 comes back as 5. Rows of other events,
// rows whose number cannot be read and a step of 0 give no milestone.
const SheetCase SHEET_CASES[] = {
    {"TwoCents", Sheet({"rev_all_ad_2_cent"}), {"rev_all_ad_2_cent"}, {0.02f}},
    {"LeadingZeroIsDropped", Sheet({"rev_all_ad_05_cent", "play_level_3"}), {"rev_all_ad_5_cent"}, {0.05f}},
    {"NoCentRowsMeansNone", Sheet({"rev_inter_5", "play_level_3", "rev_all_ad_x_cent"}), {}, {}},
    {"ZeroIsSkipped", Sheet({"rev_all_ad_0_cent", "rev_all_ad_100_cent"}), {"rev_all_ad_100_cent"}, {1.0f}},
};

}  // namespace

TEST_P(ServiceDataSheet, TheCumulativeMilestonesComeFromTheSheet) {
    const SheetCase& c = GetParam();
    ServiceData data;
    // The push action may be null here because the test books no revenue and so reaches no push.
    data.Init(&c.sheet, nullptr);
    std::vector<std::string> names;
    std::vector<float> steps;
    for (const RevMilestone& m : data.ListRevMilestones) {
        names.push_back(m.eventName);
        steps.push_back(m.step);
    }
    EXPECT_EQ(names, c.milestones);
    // The vectors compare floats exactly, so a step has to be the same float as its literal; a
    // calculation that rounds differently fails here.
    EXPECT_EQ(steps, c.steps);
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ServiceDataSheet, ::testing::ValuesIn(SHEET_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceDataRevenue, ASheetWithoutCentRowsPushesNoCumulativeEventAndNoSheetUsesTheBuiltInSteps) {
    const AdjustAnalyticEventConfig sheet = Sheet({"rev_inter_5"});
    Start(&sheet);
    // 5.0 would pass all five built-in steps. Nothing is pushed, so a sheet without cent rows
    // means no milestones and does not fall back to the built-in ones; a null sheet does. The
    // rev_inter_5 row is not pushed from here either.
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 5.0f);
    EXPECT_TRUE(pushes.list.empty());

    ServiceData builtIn;
    builtIn.Init(nullptr, nullptr);
    std::vector<std::string> names;
    for (const RevMilestone& m : builtIn.ListRevMilestones) names.push_back(m.eventName);
    EXPECT_EQ(names, (std::vector<std::string>{"rev_all_ad_1_cent", "rev_all_ad_5_cent", "rev_all_ad_10_cent",
                                               "rev_all_ad_50_cent", "rev_all_ad_100_cent"}));
}

TEST_F(ServiceDataRevenue, EachKindAddsToItsClassAndSaysSo) {
    // An empty sheet gives no milestones, which leaves the totals and their log lines as the
    // subject of the test.
    const AdjustAnalyticEventConfig noMilestones;
    Start(&noMilestones);
    log.Clear();
    // The amounts are sums of powers of two, exact in a float, so the logged text has no rounding
    // digits. Both banner positions add to one total: 0.25 + 0.0625 = 0.3125. An interstitial or a
    // reward also raises the combined total, so it logs three lines where a banner logs two.
    data.OnAdRevenue(AdsEnum::BANNER_TOP, 0.25f);
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.5f);
    data.OnAdRevenue(AdsEnum::REWARD, 0.125f);
    data.OnAdRevenue(AdsEnum::BANNER_BOTTOM, 0.0625f);
    std::vector<std::string> lines;
    for (const support::LogLine& l : log.lines) lines.push_back(l.message);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Rev Banner:0.25", "Total Rev:0.25", "Rev Inter:0.5", "Rev Reward & Inter:0.5",
                                        "Total Rev:0.75", "Rev Reward:0.125", "Rev Reward & Inter:0.625",
                                        "Total Rev:0.875", "Rev Banner:0.3125", "Total Rev:0.9375"}));
    EXPECT_FLOAT_EQ(data.revBannerAd, 0.3125f);
    EXPECT_FLOAT_EQ(data.revInterAd, 0.5f);
    EXPECT_FLOAT_EQ(data.revRewardAd, 0.125f);
    EXPECT_FLOAT_EQ(data.revInterNReward, 0.625f);
    EXPECT_FLOAT_EQ(data.revTotalAd, 0.9375f);
}

TEST_F(ServiceDataRevenue, ARevenueThatIsNoAmountIsRefusedAndTheRecordStaysSavable) {
    Start();
    // A good amount goes in first, so the checks below show that refused amounts leave an existing
    // total alone. The events it pushed are cleared before the bad amounts follow.
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.25f);
    pushes.list.clear();
    log.Clear();
    // A NaN or an infinity added once would stay in the total for good, and a negative amount
    // would pull the total back below marks already set.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -0.01f})
        data.OnAdRevenue(AdsEnum::INTERSTITIAL, bad);
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_TRUE(pushes.list.empty());
    EXPECT_FLOAT_EQ(data.revTotalAd, 0.25f);
    EXPECT_FLOAT_EQ(data.revInterNReward, 0.25f);
    // A NaN total would be written as null, and the whole record would then read as damaged.
    JsonModule json;
    std::optional<ServiceData> back = json.FromJson<ServiceData>(json.ToJson(data));
    ASSERT_TRUE(back.has_value());
    EXPECT_FLOAT_EQ(back->revTotalAd, 0.25f);
}

TEST_F(ServiceDataRevenue, AdCountMarksArePerClassAndMilestone) {
    // The marks work on the class totals alone, so these are set by hand and Init is not needed.
    data.revInterAd = 0.75f;
    data.revRewardAd = 0.5f;
    data.revInterNReward = 1.25f;
    data.dictMilestoneInter[5] = 0.25f;
    // The value is the class total less the mark for that ad count: 0.75 - 0.25 = 0.5.
    EXPECT_FLOAT_EQ(data.GetValueToSumRevAd(RevAdType::INTER, 5), 0.5f);
    EXPECT_FLOAT_EQ(data.GetValueToSumRevAd(RevAdType::INTER, 10), 0.75f);  // never pushed: mark 0 added
    EXPECT_FLOAT_EQ(data.dictMilestoneInter.at(10), 0.0f);
    // Setting stores the class's present total as the mark, here the combined 1.25.
    data.SetValueToSumRevAd(RevAdType::INTER_N_REWARD, 10);
    EXPECT_FLOAT_EQ(data.dictMilestoneRewardNInter.at(10), 1.25f);
    // The combined class has a mark of 1.25 at the same count of 10. The reward class does not see
    // it and still returns its whole 0.5.
    EXPECT_FLOAT_EQ(data.GetValueToSumRevAd(RevAdType::REWARD, 10), 0.5f);
    EXPECT_TRUE(data.dictMilestoneBanner.empty());
    EXPECT_EQ(ServiceData::GetPrefixEvent(RevAdType::BANNER), "rev_banner_");
    EXPECT_EQ(ServiceData::GetPrefixEvent(RevAdType::INTER), "rev_inter_");
    EXPECT_EQ(ServiceData::GetPrefixEvent(RevAdType::REWARD), "rev_reward_");
    EXPECT_EQ(ServiceData::GetPrefixEvent(RevAdType::INTER_N_REWARD), "rev_inter_n_reward_");
}

TEST_F(ServiceDataRevenue, ThePurchaseValueIsTheTotalSinceTheLastReport) {
    data.revTotalAd = 0.75f;
    data.lastRevFBPurchase = 0.25f;
    // This getter changes the record: it returns 0.75 - 0.25 = 0.5 and moves the mark to 0.75. A
    // caller must keep the result, because asking again with no new revenue gives 0.
    EXPECT_FLOAT_EQ(data.GetRevFBPurchaseValueToSum(), 0.5f);
    EXPECT_FLOAT_EQ(data.lastRevFBPurchase, 0.75f);
    EXPECT_EQ(log.Count(engine::LogType::Log, "Last Rev For Purchase:0.25"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Log, "Value to sum purchase:0.5"), 1);
    EXPECT_FLOAT_EQ(data.GetRevFBPurchaseValueToSum(), 0.0f);
}

TEST_F(ServiceDataRevenue, TheOldRawPreferenceMovesIntoTheRecordOnceAndIsDeleted) {
    engine::PlayerPrefs prefs;
    prefs.SetFloat(ServiceData::LAST_TOTAL_REV, 0.25f);
    data.revTotalAd = 1.0f;
    data.lastRevFBPurchase = 0.5f;  // older than the preference's mark
    // While the preference exists its mark wins over the record's: 1.0 - 0.25 = 0.75, where the
    // record's own 0.5 would give 0.5.
    EXPECT_FLOAT_EQ(data.GetValueToSum(prefs), 0.75f);
    EXPECT_FALSE(prefs.HasKey(ServiceData::LAST_TOTAL_REV));
    data.revTotalAd = 1.5f;
    // The first call left the mark at the total of 1.0, so 1.5 - 1.0 = 0.5 is new.
    EXPECT_FLOAT_EQ(data.GetValueToSum(prefs), 0.5f);

    // Without the preference the record's own mark counts.
    ServiceData fresh;
    fresh.revTotalAd = 0.5f;
    fresh.lastRevFBPurchase = 0.125f;
    EXPECT_FLOAT_EQ(fresh.GetValueToSum(prefs), 0.375f);
}

TEST(ServiceDataRecord, SavedAndLoadedWithMapsAsObjectsKeyedByDecimalText) {
    engine::Runtime rt;  // a memory-only store of its own
    ServiceData data;
    data.isNoAds = true;
    data.timeCheckType = TimeCheckType::Mix;
    data.Init(nullptr, nullptr);
    // 0.012 passes the 1-cent step, so the saved text holds a mark of 0.012 and a moved threshold
    // of 0.02 beside steps that have not fired.
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.012f);
    data.dictMilestoneInter = {{5, 0.25f}, {10, 0.5f}};
    data.dictMilestoneRewardNInter = {{20, 1.5f}};
    data.lastRevFBPurchase = 0.125f;

    JsonModule json;
    const std::string text = json.ToJson(data);
    EXPECT_NE(text.find(R"("dictMilestoneInter":{"5":0.25,"10":0.5})"), std::string::npos) << text;
    // Float keys are written as short decimal text, so the step 1.0 appears as "1", while float
    // values keep their decimal point.
    EXPECT_NE(text.find(R"("dictMilestoneCentRev":{"0.01":0.012,"0.05":0.0,"0.1":0.0,"0.5":0.0,"1":0.0})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"({"step":0.01,"value":0.02,"eventName":"rev_all_ad_1_cent"})"), std::string::npos) << text;

    SecurePrefsModule store(json, support::ShippedParams());
    store.SetObject("ServiceData", data);
    const ServiceData back = store.GetObject("ServiceData", ServiceData{});
    // Comparing the written text covers all the fields that are saved, including those the checks
    // below do not name.
    EXPECT_EQ(json.ToJson(back), text);
    EXPECT_EQ(back.dictMilestoneInter, data.dictMilestoneInter);
    // The float keys must read back as exactly the same floats; otherwise a lookup by step would
    // miss its mark and count from 0 again.
    EXPECT_EQ(back.dictMilestoneCentRev, data.dictMilestoneCentRev);
    EXPECT_TRUE(back.isNoAds);
}
