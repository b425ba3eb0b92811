// The thresholds of a cumulative milestone: the next multiple of the step, with float totals that read
// as the decimal amounts they add up to.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "services/revenue/RevMilestone.h"
#include "support/LogCapture.h"

using namespace Zorvo;

namespace {

// `saved` is the total carried over from earlier, `threshold` the next amount that should fire.
struct InitCase {
    const char* name;
    float step;
    float saved;
    float threshold;
};
void PrintTo(const InitCase& c, std::ostream* os) { *os << c.name; }

class RevMilestoneInit : public ::testing::TestWithParam<InitCase> {};

// A saved total exactly on a multiple has already fired it, so 0.12 with a step of 0.01 waits for
// 0.13. The tolerance for float noise must stay small: 0.0299 is 2.99 steps and still waits for
// 0.03.
const InitCase INIT_CASES[] = {
    {"FreshStartsAtOneStep", 0.01f, 0, 0.01f},
    {"SavedBetweenMultiples", 0.01f, 0.041f, 0.05f},
    {"SavedOnAMultipleGoesToTheNext", 0.01f, 0.12f, 0.13f},
    {"SavedOnAMultipleOfAWiderStep", 0.05f, 0.1f, 0.15f},
    // 0.13 / 0.01 in floats is 12.9999998: still thirteen steps.
    {"SavedJustUnderAMultipleByFloatNoise", 0.01f, 0.13f, 0.14f},
    {"SavedJustUnderAMultipleForReal", 0.01f, 0.0299f, 0.03f},
    {"WholeDollarStep", 1.0f, 2.5f, 3.0f},
};

}  // namespace

TEST_P(RevMilestoneInit, TheThresholdIsTheFirstMultipleAboveTheSavedTotal) {
    const InitCase& c = GetParam();
    RevMilestone m("rev_all_ad_x_cent", c.step);
    m.InitRev(c.saved);
    EXPECT_FLOAT_EQ(m.value, c.threshold);
}

// The case names end up in the test names, so they need to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, RevMilestoneInit, ::testing::ValuesIn(INIT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RevMilestone, FiveSummedCentsReachTheFiveCentStepAndTheThresholdsLandOnMultiples) {
    // 0.01f added five times is 0.049999997; a plain floor would see four steps and miss the event.
    RevMilestone cent("rev_all_ad_1_cent", 0.01f);
    // Both milestones watch the same running total, so every fifth cent must fire the two
    // together.
    RevMilestone five("rev_all_ad_5_cent", 0.05f);
    cent.InitRev(0);
    five.InitRev(0);
    float total = 0;
    std::vector<int> centFired, fiveFired;
    for (int i = 1; i <= 20; ++i) {
        total += 0.01f;
        if (cent.IsEnoughRev(total)) centFired.push_back(i);
        if (five.IsEnoughRev(total)) fiveFired.push_back(i);
        // The threshold is checked after every cent to catch drift: after 5 cents it must read
        // 0.06, not a sum of rounded steps.
        EXPECT_FLOAT_EQ(cent.value, 0.01f * static_cast<float>(i + 1)) << "after " << i << " cents";
    }
    EXPECT_EQ(centFired.size(), 20u);
    EXPECT_EQ(fiveFired, (std::vector<int>{5, 10, 15, 20}));
}

TEST(RevMilestone, BelowTheThresholdNothingMovesAndAJumpFiresOnceForSeveralMultiples) {
    support::LogCapture log;
    RevMilestone m("rev_all_ad_1_cent", 0.01f);
    m.InitRev(0);
    EXPECT_FALSE(m.IsEnoughRev(0.008f));
    EXPECT_FLOAT_EQ(m.value, 0.01f);
    // 0.057 passes five multiples, 0.01 to 0.05, in one call. It returns true once and the
    // threshold goes straight to 0.06, so 0.059 does not fire again.
    EXPECT_TRUE(m.IsEnoughRev(0.057f));
    EXPECT_FLOAT_EQ(m.value, 0.06f);
    EXPECT_FALSE(m.IsEnoughRev(0.059f));
    EXPECT_EQ(log.Count(engine::LogType::Log, "rev_all_ad_1_cent new milestone: 0.06"), 1);
}

TEST(RevMilestone, InitAndRaiseWriteTheirLines) {
    support::LogCapture log;
    RevMilestone m("rev_all_ad_5_cent", 0.05f);
    // 0.125 is two and a half steps of 0.05, so the next threshold is the third multiple, 0.15.
    m.InitRev(0.125f);
    // The result is the total less the amount at the last push: 0.5 - 0.125.
    EXPECT_FLOAT_EQ(m.RaiseRev(0.5f, 0.125f), 0.375f);
    const std::vector<std::string> expected = {"Init Rev:rev_all_ad_5_cent", "Init Last Rev:0.125",
                                               "Init new milestone:0.15"};
    EXPECT_EQ(log.warnings, expected);
    EXPECT_EQ(log.Count(engine::LogType::Log, "rev_all_ad_5_cent lastRev: 0.125"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Log, "rev_all_ad_5_cent valueToSum: 0.375"), 1);
}

// A zero step has no next multiple, and InitRev would divide by it. The milestone has to stay
// silent even at a total of 100 instead of firing for each amount.
TEST(RevMilestone, AStepOfZeroIsNeverReached) {
    RevMilestone m("rev_all_ad_0_cent", 0);
    m.InitRev(0.5f);
    EXPECT_FALSE(m.IsEnoughRev(100.0f));
}
