#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "LevelFixture.h"
#include "platform/tween/Tweens.h"

namespace Zorvo {
// The private weight list, for the one test that checks it entry by entry.
struct LevelGeneratorProbe {
    static void WeightsV2(LevelGenerator& gen, int colorID, std::vector<float>& out) {
        out = gen.GetRandomGroupV2(colorID);
    }
};
}  // namespace Zorvo

namespace Zorvo::testing {
namespace {

// The generator's draws written out from the rules, step by step: the colour shuffle, one capacity
// draw per leading roll while a remainder is left, one weighted draw per layer.
struct Expected {
    Board board;
    int capacityDraws = 0;
};
Expected Reference(int seed, int maxLayers, int colors, int each, int rolls) {
    RandomPro r(seed);
    std::vector<int> list;
    for (int c = 0; c < colors; ++c)
        for (int k = 0; k < 3 * each; ++k) list.push_back(c);
    r.Shuffle(list);
    const int total = static_cast<int>(list.size());
    const int base = total / rolls;
    int remainder = total - base * rolls;
    Expected e;
    std::vector<int> capacity(rolls, base);
    for (int i = 0; i < rolls; ++i)
        if (remainder > 0) {
            int extra = std::min(remainder, r.Range(1, maxLayers - base + 1));
            ++e.capacityDraws;
            capacity[i] += extra;
            remainder -= extra;
        }
    e.board.assign(rolls, {});
    for (int c : list) {
        std::vector<float> w;
        for (int i = 0; i < rolls; ++i) {
            const auto& held = e.board[i];
            bool holds = std::find(held.begin(), held.end(), c) != held.end();
            w.push_back(capacity[i] < 1 ? 0.0f : holds ? capacity[i] * 0.25f : static_cast<float>(capacity[i]));
        }
        int d = r.WeightRandom(w);
        e.board[d].push_back(c);
        --capacity[d];
    }
    return e;
}

std::vector<size_t> Counts(const Board& board) {
    std::vector<size_t> counts;
    for (const auto& roll : board) counts.push_back(roll.size());
    return counts;
}

using LevelGeneratorTest = LevelFixture;

TEST_F(LevelGeneratorTest, SameLevelSameBoardEveryTimeAndAfterARetry) {
    for (int level : {1, 7, 15, 25, 300}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(Build(level));
        Board first = Layers();
        engine::Ref<Bracket> firstBoard = gen->bracket;
        ASSERT_TRUE(Build(level));  // the retry: Clear, a frame, Init again
        EXPECT_FALSE(firstBoard);   // a new copy of the template, the old one is gone
        EXPECT_EQ(Layers(), first);
        // Another generator, too: nothing carries over from the first one.
        auto& other = rt.activeScene().CreateRoot("Other").AddComponent<LevelGenerator>();
        ASSERT_TRUE(other.Init(level, level) && other.CreateLevelV2());
        Board second;
        for (const auto& roll : other.listToiletRolls) second.push_back(roll->listColorIDs);
        EXPECT_EQ(second, first);
        other.Clear();
    }
}

TEST_F(LevelGeneratorTest, FollowsTheDrawOrderOfTheRules) {
    struct Case {
        int maxLayers, colors, each, rolls, seed;
    };
    for (Case c : {Case{5, 3, 2, 4, 11}, Case{6, 3, 2, 4, 12}, Case{4, 5, 2, 7, 99}, Case{3, 4, 1, 3, 5}}) {
        SCOPED_TRACE(c.seed);
        UseRow(c.maxLayers, c.colors, c.each, c.rolls);
        ASSERT_TRUE(Build(c.seed));
        EXPECT_EQ(Layers(), Reference(c.seed, c.maxLayers, c.colors, c.each, c.rolls).board);
    }
}

TEST_F(LevelGeneratorTest, EvenShareTakesNoCapacityDrawAndGivesEveryRollBase) {
    UseRow(3, 4, 1, 4);  // 12 layers on 4 rolls
    for (int seed : {1, 2, 3, 40}) {
        ASSERT_TRUE(Build(seed));
        Expected e = Reference(seed, 3, 4, 1, 4);
        EXPECT_EQ(e.capacityDraws, 0);
        // One capacity draw would shift every weighted draw after it.
        EXPECT_EQ(Layers(), e.board);
        EXPECT_EQ(Counts(Layers()), (std::vector<size_t>{3, 3, 3, 3}));
    }
}

TEST_F(LevelGeneratorTest, EighteenLayersOnFourRollsGiveExtrasOnlyToTheLeadingRolls) {
    UseRow(6, 3, 2, 4);  // base 4, remainder 2, a leading roll may draw 1 or 2 extra
    std::map<std::vector<size_t>, int> seen;
    for (int seed = 1; seed <= 100; ++seed) {
        ASSERT_TRUE(Build(seed));
        ++seen[Counts(Layers())];
    }
    std::map<std::vector<size_t>, int> allowed{{{5, 5, 4, 4}, 0}, {{6, 4, 4, 4}, 0}};
    for (auto& [counts, n] : seen) EXPECT_TRUE(allowed.count(counts)) << ::testing::PrintToString(counts);
    EXPECT_EQ(seen.size(), 2u);  // both outcomes occur
}

// Weights seen by the winding, one list per layer, checked against the rolls as they stood.
TEST_F(LevelGeneratorTest, FullRollsWeighNothingAndHeldColoursAQuarter) {
    UseRow(4, 3, 1, 3);  // 9 layers on 3 rolls
    ASSERT_TRUE(gen->Init(1, 1));
    ASSERT_TRUE(gen->CreateLevelV2());
    // The same winding replayed by hand on capacities the test sets: roll 0 full, roll 1 holding colour 2.
    ToiletRoll& full = *gen->listToiletRolls[0];
    ToiletRoll& holder = *gen->listToiletRolls[1];
    ToiletRoll& fresh = *gen->listToiletRolls[2];
    full.countTotalLayers = 0;
    full.listColorIDs = {2};
    holder.countTotalLayers = 4;
    holder.listColorIDs = {1, 2};
    fresh.countTotalLayers = 4;
    fresh.listColorIDs = {1};
    std::vector<float> weights;
    LevelGeneratorProbe::WeightsV2(*gen, 2, weights);
    EXPECT_EQ(weights, (std::vector<float>{0.0f, 1.0f, 4.0f}));
    LevelGeneratorProbe::WeightsV2(*gen, 0, weights);
    EXPECT_EQ(weights, (std::vector<float>{0.0f, 4.0f, 4.0f}));
    // And on real boards no roll ever ends above the capacity it was given.
    for (int level = 1; level <= 20; ++level) {
        ASSERT_TRUE(Build(level));
        for (const auto& roll : gen->listToiletRolls)
            EXPECT_EQ(roll->countTotalLayers, static_cast<int>(roll->listColorIDs.size()));
    }
}

TEST_F(LevelGeneratorTest, EveryLevelFromOneToAThousandBuilds) {
    CaptureErrors();
    for (int level = 1; level <= 1000; ++level) {
        ASSERT_TRUE(Build(level)) << level;
        const LevelData& row = *content.config->levelConfig.GetLevelData(level);
        ASSERT_EQ(gen->rowIndex(), row.index);
        Board board = Layers();
        const int largest = LargestRollLayers(row, static_cast<int32_t>(board.size()));
        for (size_t i = 0; i < board.size(); ++i) {
            ASSERT_LE(static_cast<int>(board[i].size()), largest) << level;
            // A roll without layers stays hidden, every other one is shown.
            ASSERT_EQ(gen->listToiletRolls[i]->gameObject()->activeSelf(), !board[i].empty()) << level;
        }
        auto counts = Multiset(board);
        ASSERT_EQ(static_cast<int>(counts.size()), row.numberOfColors) << level;
        for (auto [color, n] : counts) ASSERT_EQ(n, 3 * row.numberOfEachColors) << level << " colour " << color;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The input lock of the spin is the level play's (its own tests).
TEST_F(LevelGeneratorTest, ShuffleKeepsLayerCountsAndColours) {
    ASSERT_TRUE(Build(15));
    Board before = Layers();
    std::vector<int32_t> colors;
    for (const auto& roll : before) colors.insert(colors.end(), roll.begin(), roll.end());
    EXPECT_TRUE(gen->Shuffle(colors));
    Board after = Layers();
    EXPECT_EQ(Counts(after), Counts(before));
    EXPECT_EQ(Multiset(after), Multiset(before));
    EXPECT_NE(after, before);
}

TEST_F(LevelGeneratorTest, ShuffleWithAnEmptyOrMismatchedListChangesNothing) {
    ASSERT_TRUE(Build(12));
    Board before = Layers();
    CaptureErrors();
    std::vector<int32_t> none;
    EXPECT_FALSE(gen->Shuffle(none));
    EXPECT_TRUE(errors.empty());
    std::vector<int32_t> tooFew{0, 1, 2};
    EXPECT_FALSE(gen->Shuffle(tooFew));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Layers(), before);
    EXPECT_FALSE(play->IsLockClick());
}

// Three layers on five rolls: at least two rolls receive nothing.
TEST_F(LevelGeneratorTest, ARollThatReceivesNoLayerStaysHidden) {
    UseRow(3, 1, 1, 5);
    for (int seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        ASSERT_TRUE(Build(seed));
        const Board board = Layers();
        ASSERT_EQ(board.size(), 5u);
        int empty = 0;
        for (size_t i = 0; i < board.size(); ++i) {
            const ToiletRoll& roll = *gen->listToiletRolls[i];
            empty += board[i].empty();
            EXPECT_EQ(roll.gameObject()->activeSelf(), !board[i].empty()) << "roll " << i;
        }
        EXPECT_GE(empty, 2);
    }
}

TEST_F(LevelGeneratorTest, ALevelThatCannotBeBuiltIsRefusedAndLeavesNoBoard) {
    CaptureErrors();
    EXPECT_FALSE(gen->CreateLevelV2());  // no board yet
    UseRow(5, 2, 1, 1);
    ASSERT_TRUE(gen->Init(3, 3));
    gen->numberMaxLayersPerRoll = 1;
    gen->numberOfColors = 3;
    gen->numberOfEachColors = 1;  // 9 layers on 1 roll: even share, but the colour list no longer matches
    EXPECT_FALSE(gen->CreateLevelV2());
    EXPECT_FALSE(gen->bracket);

    UseRow(5, 4, 1, 5);  // 12 layers on 5 rolls: base 2, remainder 2
    ASSERT_TRUE(gen->Init(4, 4));
    gen->numberMaxLayersPerRoll = 1;  // a capacity draw of 1..-1
    EXPECT_FALSE(gen->CreateLevelV2());
    EXPECT_FALSE(gen->bracket);
    rt.Step(0.0f);
    EXPECT_EQ(gen->gameObject()->childCount(), 0u);  // the clone went at the end of the frame

    // A table without the level's row, and a row whose board was never loaded.
    auto config = std::make_shared<GameConfig>(*content.config);
    config->levelConfig.listLevelDatas.erase(config->levelConfig.listLevelDatas.begin() + 6);  // index 7
    config->levelConfig.listLevelDatas[0].templateBracket.reset();
    Pool::Set(config);
    EXPECT_FALSE(gen->Init(7, 7));
    EXPECT_FALSE(gen->Init(1, 1));
    EXPECT_FALSE(gen->bracket);
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[1].find("colour list"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("numberMaxLayersPerRoll is 1"), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("no row with index 7"), std::string::npos) << errors[3];
    EXPECT_NE(errors[4].find("board_01"), std::string::npos) << errors[4];
}

TEST_F(LevelGeneratorTest, OlderGeneratorPlacesEveryColourThreeTimesPerEntry) {
    UseRow(4, 3, 1, 4);  // 9 entries, each placed three times: 27 layers on 4 rolls of 4 (roll 0 takes the rest)
    for (bool hard : {false, true}) {
        ASSERT_TRUE(gen->Init(5, 5));
        ASSERT_TRUE(gen->CreateLevel(hard));
        Board board = Layers();
        auto counts = Multiset(board);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(counts[c], 9);
        EXPECT_EQ(gen->listCacheColorIDDifficult,
                  hard ? std::vector<int32_t>{gen->listColorIDs.front()} : std::vector<int32_t>{});
        // Once every capacity is used up the weights are all zero and roll 0 takes the rest.
        EXPECT_EQ(Counts(board), (std::vector<size_t>{15, 4, 4, 4}));
        gen->Clear();
        rt.Step(0.0f);
    }
}

}  // namespace
}  // namespace Zorvo::testing
