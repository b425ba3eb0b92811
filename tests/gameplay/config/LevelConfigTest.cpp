#include <gtest/gtest.h>

#include <climits>

#include "gameplay/config/LevelConfig.h"

using namespace Zorvo;

namespace {

LevelConfig TableOneToTwenty() {
    LevelConfig config;
    for (int i = 1; i <= 20; ++i) {
        LevelData row;
        row.index = i;
        row.numberOfColors = i;  // marks the row so a test can tell which one came back
        config.listLevelDatas.push_back(row);
    }
    return config;
}

TEST(LevelConfig, LookupMapsLevelsOntoRows) {
    LevelConfig config = TableOneToTwenty();
    struct Case {
        int level;
        int row;  // 0: no row
    } cases[] = {{1, 1},    {10, 10},   {11, 11},   {19, 19},      {20, 20}, {21, 11}, {30, 20}, {100, 20},   {101, 11},
                 {105, 15}, {1000, 20}, {1001, 11}, {INT_MAX, 17}, {0, 0},   {-1, 0},  {-20, 0}, {INT_MIN, 0}};
    for (const Case& c : cases) {
        const LevelData* row = config.GetLevelData(c.level);
        if (c.row == 0) {
            EXPECT_EQ(row, nullptr) << "level " << c.level;
        } else {
            ASSERT_NE(row, nullptr) << "level " << c.level;
            EXPECT_EQ(row->index, c.row) << "level " << c.level;
        }
    }
}

TEST(LevelConfig, FirstMatchingRowWinsAndMissingKeyGivesNone) {
    LevelConfig config = TableOneToTwenty();
    LevelData duplicate;
    duplicate.index = 11;
    duplicate.numberOfColors = 99;
    config.listLevelDatas.insert(config.listLevelDatas.begin() + 3, duplicate);
    ASSERT_NE(config.GetLevelData(21), nullptr);
    EXPECT_EQ(config.GetLevelData(21)->numberOfColors, 99);

    // Row 15 gone: every level of its cycle has no row, the others still do.
    std::erase_if(config.listLevelDatas, [](const LevelData& r) { return r.index == 15; });
    EXPECT_EQ(config.GetLevelData(15), nullptr);
    EXPECT_EQ(config.GetLevelData(105), nullptr);
    EXPECT_NE(config.GetLevelData(106), nullptr);

    // A row keyed 0 is what a level 0 would find, as the rule says.
    LevelData zero;
    zero.index = 0;
    config.listLevelDatas.push_back(zero);
    EXPECT_EQ(config.GetLevelData(0), &config.listLevelDatas.back());
}

LevelData Row(int maxLayers, int colors, int each) {
    LevelData row;
    row.index = 1;
    row.numberMaxLayersPerRoll = maxLayers;
    row.numberOfColors = colors;
    row.numberOfEachColors = each;
    return row;
}

TEST(LevelConfig, RowCheckFollowsTheRemainderStep) {
    struct Case {
        LevelData row;
        int rolls;
        bool buildable;
        bool exceeds;
    } cases[] = {
        // 18 layers on 4 rolls: base 4, remainder 2 -> needs max >= 4.
        {Row(5, 3, 2), 4, true, false},
        {Row(4, 3, 2), 4, true, true},  // draws 1 extra: one roll ends at 5
        {Row(3, 3, 2), 4, false, false},
        // No remainder: the bound is never consulted.
        {Row(1, 4, 2), 8, true, false},
        // 10 x 2 on 14 rolls: 60 layers, base 4, remainder 4.
        {Row(3, 10, 2), 14, false, false},
        {Row(5, 10, 2), 14, true, false},
        // Fewer layers than rolls: base 0, every leading roll draws.
        {Row(1, 1, 1), 5, true, false},
        {Row(3, 0, 2), 4, false, false},
        {Row(3, 2, 0), 4, false, false},
        {Row(0, 2, 2), 4, false, false},
        {Row(3, 2, 2), 0, false, false},
        {Row(INT_MAX, 1, 1), 5, false, false},        // the draw's range would overflow
        {Row(3, INT_MAX, INT_MAX), 4, false, false},  // layer count overflows
        // Each count within its limit, 960 layers in all: the largest row allowed builds.
        {Row(100, 64, 5), 100, true, false},
        {Row(100, 65, 1), 4, false, false},
        {Row(100, 2, 51), 4, false, false},
        {Row(101, 2, 2), 4, false, false},
        {Row(5, 2, 2), 101, false, false},
        {Row(100, 20, 17), 100, false, false},  // 1020 layers
    };
    for (const Case& c : cases) {
        LevelRowCheck check = CheckLevelRow(c.row, c.rolls);
        SCOPED_TRACE(::testing::Message() << c.row.numberOfColors << "x" << c.row.numberOfEachColors << " max "
                                          << c.row.numberMaxLayersPerRoll << " on " << c.rolls);
        EXPECT_EQ(check.problem.empty(), c.buildable) << check.problem;
        EXPECT_EQ(check.exceedsLayerBound, c.exceeds);
    }
}

}  // namespace

TEST(LevelConfig, TotalLayersOfAnyTwoCountsSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(Row(5, 10, 2).TotalLayers(), 60);
    EXPECT_EQ(Row(5, INT_MAX, INT_MAX).TotalLayers(), INT64_MAX);
    EXPECT_EQ(Row(5, INT_MIN, INT_MAX).TotalLayers(), INT64_MIN);
    EXPECT_EQ(Row(5, -2, 3).TotalLayers(), -18);
}
