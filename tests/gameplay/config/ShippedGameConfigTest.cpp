/*
 * Checks the game_config.json that ships with the game rather than made-up data, so a careless
 * edit of the asset fails here. Each test loads the file anew and stops if loading failed, because
 * the config is dereferenced right after. From there the animation values, the level table and the
 * colour palette are checked against the design rules they must keep, such as difficulty that
 * eases after the hardest rows and colours that can be told apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "gameplay/config/GameConfigLoader.h"

using namespace Zorvo;

namespace {

constexpr int TRAY_SLOTS_UNLOCKED = 6;  // seven slots, the last one locked

// UNWIND_ASSETS_DIR must be defined by the build as a string literal.
GameConfigLoadResult LoadShipped() { return LoadGameConfigFile(std::string(UNWIND_ASSETS_DIR) + "/game_config.json"); }

TEST(ShippedGameConfig, LoadsWithoutErrorsOrWarnings) {
    GameConfigLoadResult result = LoadShipped();
    ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.errors);
    EXPECT_TRUE(result.warnings.empty()) << ::testing::PrintToString(result.warnings);

    const AnimationConfig& a = result.config->animationConfig;
    EXPECT_FLOAT_EQ(a.durationRotateRoll, 0.3f);
    EXPECT_FLOAT_EQ(a.durationScaleOneToZero, 0.15f);
    EXPECT_FLOAT_EQ(a.durationScaleZeroToOne, 0.4f);
    EXPECT_FLOAT_EQ(a.durationRotateAroundX, 0.4f);
    EXPECT_FLOAT_EQ(a.durationMoveToPosition, 0.15f);
    // The grow overshoots a little before settling; the shrink starts slowly.
    EXPECT_GT(a.curveScaleZeroToOne.Evaluate(0.7f), 1.0f);
    EXPECT_FLOAT_EQ(a.curveScaleZeroToOne.Evaluate(1.0f), 1.0f);
    // Halfway through, a linear curve would stand at 0.5.
    EXPECT_LT(a.curveScaleOneToZero.Evaluate(0.5f), 0.5f);
}

TEST(ShippedGameConfig, LevelTableIsARampWithBreathers) {
    GameConfigLoadResult result = LoadShipped();
    ASSERT_TRUE(result.ok());
    const LevelConfig& levels = result.config->levelConfig;
    for (int key = 1; key <= 20; ++key) {
        const LevelData* row = levels.GetLevelData(key);
        ASSERT_NE(row, nullptr) << key;
        EXPECT_EQ(row->index, key);
        char board[16];
        // Two digits with a leading zero: row 7 must name board_07.
        std::snprintf(board, sizeof board, "board_%02d", key);
        EXPECT_EQ(row->board, board);
        // Each row is checked against its own roll count, so changing rollCount alone can make a
        // row unbuildable or push a roll past its layer limit.
        LevelRowCheck check = CheckLevelRow(*row, row->rollCount);
        EXPECT_TRUE(check.problem.empty()) << key << ": " << check.problem;
        EXPECT_FALSE(check.exceedsLayerBound) << key;
        EXPECT_LE(row->rollCount, 15) << key;
    }
    // Layers come in threes: total = colours * sets of each * 3. With 2 colours, the limit of 6
    // layers leaves room for one set of each, 2 * 1 * 3 = 6.
    const LevelData& first = *levels.GetLevelData(1);
    EXPECT_EQ(first.numberOfColors, 2);
    // Level 1 cannot be lost: all its layers fit in the open tray slots at once.
    EXPECT_LE(first.TotalLayers(), TRAY_SLOTS_UNLOCKED);

    int maxColors = 0;
    // Runs over the whole list, so a row outside keys 1 to 20 counts too.
    for (const LevelData& row : levels.listLevelDatas) maxColors = std::max(maxColors, row.numberOfColors);
    EXPECT_EQ(maxColors, 10);
    const LevelData& last = *levels.GetLevelData(20);
    EXPECT_EQ(last.numberOfColors, 10);
    EXPECT_EQ(last.numberOfEachColors, 2);

    // After each of the hardest rows the next row (in the cycle) is easier.
    for (int key = 11; key <= 20; ++key) {
        const LevelData& row = *levels.GetLevelData(key);
        // Levels above 20 cycle through rows 11 to 20, so adding 10 reaches the same row one cycle
        // on and the extra 1 its successor: 15 looks up level 26 and gets row 16.
        const LevelData& next = *levels.GetLevelData(key + 10 + 1);  // 20 wraps to 11
        if (row.numberOfColors >= 9) {
            EXPECT_LT(next.numberOfColors, row.numberOfColors) << key;
        }
    }
}

// CIE76 distance of two sRGB colours.
double DeltaE(engine::Color a, engine::Color b) {
    // Converts sRGB to linear light, then to XYZ relative to the D65 white point, then to Lab,
    // where plain distance roughly follows perceived difference. Channels are expected in 0 to 1.
    // Black and white come out about 100 apart, which gives the limit of 30 used below its scale.
    auto lab = [](engine::Color c) {
        auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        double r = lin(c.r), g = lin(c.g), bl = lin(c.b);
        double x = (0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047;
        double y = 0.2126 * r + 0.7152 * g + 0.0722 * bl;
        double z = (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883;
        // Near black the cube root becomes too steep, so Lab uses a straight line there.
        auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    auto la = lab(a), lb = lab(b);
    return std::sqrt(std::pow(la[0] - lb[0], 2) + std::pow(la[1] - lb[1], 2) + std::pow(la[2] - lb[2], 2));
}

TEST(ShippedGameConfig, PaletteIsTwelveDistinctMarkedPapers) {
    GameConfigLoadResult result = LoadShipped();
    ASSERT_TRUE(result.ok());
    const ColorConfig& colors = result.config->colorConfig;
    // The sizes are asserted first, because the loop uses one index for all three lists.
    ASSERT_EQ(colors.listMaterials.size(), 12u);
    ASSERT_EQ(colors.listParticleMaterials.size(), 12u);
    ASSERT_EQ(colors.listColorDatas.size(), 12u);
    std::set<std::string> marks, names;
    for (size_t i = 0; i < 12; ++i) {
        const engine::Material& paper = *colors.listMaterials[i];
        // Index i ties the lists together: the paper, its particle material and its colour entry
        // must agree on mark, colour and ID. Reordering one list alone breaks this.
        EXPECT_EQ(colors.listParticleMaterials[i]->mark, paper.mark) << i;
        EXPECT_EQ(colors.listColorDatas[i].colorID, static_cast<int>(i));
        EXPECT_EQ(colors.listColorDatas[i].color, paper.color) << i;
        marks.insert(paper.mark);
        names.insert(paper.name);
        EXPECT_GT(DeltaE(paper.color, colors.materialBase->color), 30) << paper.name;
        // Comparing only with earlier papers covers each pair once.
        for (size_t k = 0; k < i; ++k)
            EXPECT_GT(DeltaE(paper.color, colors.listMaterials[k]->color), 30)
                << paper.name << " vs " << colors.listMaterials[k]->name;
    }
    // A set drops duplicates, so fewer than 12 entries means two papers share a mark.
    EXPECT_EQ(marks.size(), 12u);
    EXPECT_EQ(names.size(), 12u);
}

}  // namespace
