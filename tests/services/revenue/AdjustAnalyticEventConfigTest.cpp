// The event sheet's reads: numbers out of event names, the milestone lists, the token map and the rows
// of a downloaded sheet.
#include <gtest/gtest.h>

#include <ostream>

#include "services/revenue/AdjustAnalyticEventConfig.h"
#include "support/LogCapture.h"
#include "tests/services/revenue/RevenueTestSupport.h"

using namespace Zorvo;
using revtest::Sheet;

namespace {

// One call of TryGetValueEvent: `origin` is the event name, `first` the prefix and `end` the
// suffix, empty when the number runs to the end of the name. `value` counts only when `parses` is
// true.
struct ValueCase {
    const char* name;
    const char* origin;
    const char* first;
    const char* end;
    bool parses;
    int32_t value;
};
// Found by GoogleTest through argument-dependent lookup, so a failure prints the case's name
// instead of the struct's bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class EventNameNumber : public ::testing::TestWithParam<ValueCase> {};

// Everything between the first occurrence of the prefix and the suffix must be one int32 number;
// blanks around it and a single sign are allowed. So "play_level_3_play_level_4" leaves
// "3_play_level_4" and fails, and 2147483648 fails for being one past the largest int32. The
// prefix may stand anywhere in the name, not just at its start.
const ValueCase VALUE_CASES[] = {
    {"Plain", "play_level_12", "play_level_", "", true, 12},
    {"BetweenPrefixAndEnd", "rev_all_ad_10_cent", "rev_all_ad_", "_cent", true, 10},
    {"LeadingZero", "rev_all_ad_05_cent", "rev_all_ad_", "_cent", true, 5},
    {"SpacesAround", "rev_all_ad_ 7 _cent", "rev_all_ad_", "_cent", true, 7},
    {"TabAndPlusSign", "play_level_\t+7", "play_level_", "", true, 7},
    {"MinusSign", "play_level_-3", "play_level_", "", true, -3},
    {"PrefixInside", "my_play_level_4", "play_level_", "", true, 4},
    {"Largest", "inter_2147483647", "inter_", "", true, 2147483647},
    {"TooLarge", "inter_2147483648", "inter_", "", false, 0},
    {"TailIsNoNumber", "play_level_first_time_5", "play_level_", "", false, 0},
    {"CombinedIsNoInterNumber", "rev_inter_n_reward_10", "rev_inter_", "", false, 0},
    {"NoPrefix", "inter_5", "rev_all_ad_", "_cent", false, 0},
    {"NoEnd", "rev_all_ad_5", "rev_all_ad_", "_cent", false, 0},
    {"NothingBetween", "play_level_", "play_level_", "", false, 0},
    {"SpaceInside", "play_level_1 2", "play_level_", "", false, 0},
    {"TwoSigns", "play_level_+-2", "play_level_", "", false, 0},
    {"CaseMatters", "Play_Level_3", "play_level_", "", false, 0},
    {"FirstOccurrenceOfThePrefix", "play_level_3_play_level_4", "play_level_", "", false, 0},
};

}  // namespace

TEST_P(EventNameNumber, ReadsTheNumberBetweenPrefixAndEnd) {
    const ValueCase& c = GetParam();
    // No case expects -99, so a successful parse that forgot to write the value would show.
    int32_t value = -99;
    EXPECT_EQ(AdjustAnalyticEventConfig::TryGetValueEvent(c.origin, c.first, c.end, value), c.parses);
    if (c.parses) {
        EXPECT_EQ(value, c.value);
    }
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, EventNameNumber, ::testing::ValuesIn(VALUE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Lists keep the order of the sheet and are not sorted: rev_inter_10 stands before rev_inter_5,
// giving 10, 5. Names without a readable number, such as "play_level" and "inter_x", are left out.
TEST(EventSheet, TheLevelListsAndTheAdCountMilestonesInSheetOrder) {
    support::LogCapture log;
    const AdjustAnalyticEventConfig sheet =
        Sheet({"play_level", "play_level_1", "play_level_first_time_1", "play_level_20", "inter_5", "rev_inter_10",
               "rev_inter_5", "rev_inter_n_reward_10", "rev_reward_3", "rev_banner_7", "rev_all_ad_1_cent", "inter_x",
               "play_level_first_time_3", "inter_1"});
    EXPECT_EQ(sheet.GetListPlayLevel(), (std::vector<int32_t>{1, 20}));
    EXPECT_EQ(sheet.GetListPlayLevelFirstTime(), (std::vector<int32_t>{1, 3}));
    // The text "inter_" also occurs inside "rev_inter_10" and "rev_inter_5", and a prefix may
    // match in mid-name, so this list has to keep the revenue events out by a further check.
    EXPECT_EQ(sheet.GetListInter(), (std::vector<int32_t>{5, 1}));

    const auto milestones = sheet.GetListMilestone();
    EXPECT_EQ(milestones.at(RevAdType::INTER), (std::vector<int32_t>{10, 5}));
    EXPECT_EQ(milestones.at(RevAdType::BANNER), (std::vector<int32_t>{7}));
    EXPECT_EQ(milestones.at(RevAdType::REWARD), (std::vector<int32_t>{3}));
    EXPECT_EQ(milestones.at(RevAdType::INTER_N_REWARD), (std::vector<int32_t>{10}));
    // One line for each ad class, in a fixed order that differs from the sheet's, where the banner
    // row comes last. The exact comparison also shows that the level and inter lists above log no
    // warnings.
    EXPECT_EQ(log.warnings, (std::vector<std::string>{"INTER:10,5", "BANNER:7", "REWARD:3", "INTER_N_REWARD:10"}));
}

// Zero and negative numbers do parse, as the MinusSign case shows, so the milestone lists must
// refuse them separately.
TEST(EventSheet, MilestoneNumbersOfZeroOrBelowAreSkippedWithAWarning) {
    support::LogCapture log;
    const AdjustAnalyticEventConfig sheet =
        Sheet({"rev_inter_0", "rev_inter_5", "rev_reward_-5", "rev_all_ad_0_cent", "rev_all_ad_-1_cent"});
    const auto milestones = sheet.GetListMilestone();
    EXPECT_EQ(milestones.at(RevAdType::INTER), (std::vector<int32_t>{5}));
    // at() throws on a missing key, so this also requires a class whose rows were all refused to
    // keep an entry with an empty list.
    EXPECT_TRUE(milestones.at(RevAdType::REWARD).empty());
    EXPECT_TRUE(sheet.GetListRevAllAdCentMilestone().empty());
    for (const char* name : {"rev_inter_0", "rev_reward_-5", "rev_all_ad_0_cent", "rev_all_ad_-1_cent"}) {
        bool named = false;
        // Searching with the quotes included matches the whole event name, not a longer name that
        // contains it.
        for (const std::string& w : log.warnings) named |= w.find(std::string("\"") + name + "\"") != std::string::npos;
        EXPECT_TRUE(named) << name;
    }
}

TEST(EventSheet, CentMilestonesAreNamedByTheirNumberAndLogged) {
    support::LogCapture log;
    const AdjustAnalyticEventConfig sheet = Sheet({"rev_all_ad_2_cent", "rev_all_ad_05_cent", "rev_all_ad_100_cent"});
    const std::vector<RevMilestone> cents = sheet.GetListRevAllAdCentMilestone();
    ASSERT_EQ(cents.size(), 3u);
    // The name is rebuilt from the parsed number, so the zero of "05" is gone and the event no
    // longer matches the sheet's spelling.
    EXPECT_EQ(cents[1].eventName, "rev_all_ad_5_cent");
    // The step is the cents divided by 100, and the threshold begins at one step until a saved
    // total is given.
    EXPECT_FLOAT_EQ(cents[1].step, 0.05f);
    EXPECT_FLOAT_EQ(cents[1].value, 0.05f);
    EXPECT_EQ(log.warnings,
              (std::vector<std::string>{"rev_all_ad_2_cent:0.02", "rev_all_ad_5_cent:0.05", "rev_all_ad_100_cent:1"}));
}

TEST(EventSheet, TheTokenMapTakesTheAndroidTokenAndTheLaterEntry) {
    AdjustAnalyticEventConfig sheet = Sheet({"play_level", "show_full_ad", "play_level"});
    sheet.listData[0].android.adjustEventId = "first";
    sheet.listData[2].android.adjustEventId = "later";
    // A row without an Android token gets no entry, even though its iOS token is set.
    sheet.listData[1].android.adjustEventId = "";
    sheet.listData[1].iOS.adjustEventId = "ios_only";
    const auto tokens = sheet.GetDictEvent();
    EXPECT_EQ(tokens, (std::map<std::string, std::string, std::less<>>{{"play_level", "later"}}));
}

TEST(EventSheet, LoadRowsReplacesTheListAndKeepsWhatCameBeforeARowWithNoCells) {
    support::LogCapture log;
    AdjustAnalyticEventConfig sheet = Sheet({"old"});
    // The first row is the header. Below it, a row with an empty name is skipped and reading goes
    // on, while a row with no cells at all ends the read.
    const SheetTextRows rows = {{"Event", "Adjust Android", "Firebase Android", "Adjust in app revenue Android"},
                                {" rev_inter_5 ", " a1b2c3 ", "TRUE", "true"},
                                {"", "x"},
                                {"play_level", "d4e5f6"},
                                {},
                                {"never_read", "z"}};
    // False reports the broken row, yet "old" is already gone and the two good rows before the
    // break are kept.
    EXPECT_FALSE(sheet.LoadRows(rows));
    ASSERT_EQ(sheet.listData.size(), 2u);
    EXPECT_EQ(sheet.listData[0].gameEvent, "rev_inter_5");
    EXPECT_EQ(sheet.listData[0].android.adjustEventId, "a1b2c3");
    EXPECT_TRUE(sheet.listData[0].android.isPushEventFirebase);
    EXPECT_FALSE(sheet.listData[0].android.isAdjustRev);  // only "TRUE" is on
    EXPECT_EQ(sheet.listData[1].gameEvent, "play_level");
    ASSERT_EQ(log.errors.size(), 1u);
    // The message counts rows from 1 with the header included, so the empty row at index 4 is
    // called row 5.
    EXPECT_NE(log.errors[0].find("row 5"), std::string::npos) << log.errors[0];

    // No rows at all is a success and still clears the list, so a caller cannot take true to mean
    // that events were loaded.
    EXPECT_TRUE(sheet.LoadRows({}));
    EXPECT_TRUE(sheet.listData.empty());
}
