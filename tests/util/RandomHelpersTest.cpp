/*
 * Checks the static random helpers against two sources of numbers. Seeded calls are compared with
 * exact values or with a SubtractiveRandom built from the same seed, so they also pin how many
 * draws a call uses. Engine-backed calls are seeded through InitState for repeatable runs, then
 * checked by bounds and by the set of values seen over many rounds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "util/RandomHelper.h"
#include "util/RandomUtils.h"

using Zorvo::RandomHelper;
using Zorvo::RandomUtils;
using Zorvo::SubtractiveRandom;

TEST(RandomHelper, RangeWithSeedIsOneDrawOfAFreshSeededGenerator) {
    // Seed 42 first draws about 0.668, so 100 + int(0.668 * 100) = 166. The repeated call must
    // match because no state carries over between calls.
    EXPECT_EQ(RandomHelper::RangeWithSeed(42, 100, 200), 166);
    EXPECT_EQ(RandomHelper::RangeWithSeed(42, 100, 200), 166);
    EXPECT_EQ(RandomHelper::RangeWithSeed(8, 3, 3), 3);
    EXPECT_THROW(RandomHelper::RangeWithSeed(8, 4, 3), std::out_of_range);
}

TEST(RandomHelper, EngineRangesKeepTheirBounds) {
    engine::Random::InitState(1);
    std::set<int> ints;
    for (int i = 0; i < 200; ++i) {
        // The integer upper bound is exclusive, so 2 must not turn up, while the float check
        // accepts both ends.
        ints.insert(RandomHelper::Range(-1, 2));
        float f = RandomHelper::Range(0.5f, 0.75f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 0.75f);
    }
    EXPECT_EQ(ints, (std::set<int>{-1, 0, 1}));
}

TEST(RandomHelper, PointsLandInsideTheBox) {
    engine::Random::InitState(2);
    engine::Runtime rt;
    engine::GameObject& go = rt.activeScene().CreateRoot("box");
    go.transform().SetLocalPosition({10, 0, 0});
    go.transform().SetLocalScale({2, 2, 2});
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.center = {0, 1, 0};
    box.size = {1, 2, 4};
    // Centre, then full size: x spans -1 to 1, z spans -3 to 3, and the zero height pins y to
    // exactly 5.
    const engine::Bounds bounds{{0, 5, 0}, {2, 0, 6}};
    for (int i = 0; i < 100; ++i) {
        engine::Vec3 p = RandomHelper::RandomPointInBounds(bounds);
        EXPECT_TRUE(p.x >= -1 && p.x <= 1 && p.y == 5 && p.z >= -3 && p.z <= 3);
        // Local [-0.5, 0.5] x [0, 2] x [-2, 2], scaled by 2 and moved by 10 on x.
        engine::Vec3 w = RandomHelper::GetRandomPointInsideCollider(box);
        EXPECT_TRUE(w.x >= 9 && w.x <= 11 && w.y >= 0 && w.y <= 4 && w.z >= -4 && w.z <= 4)
            << w.x << "," << w.y << "," << w.z;
    }
}

TEST(RandomUtils, SampleWithSeedReseedsTheSharedStream) {
    const std::vector<std::string> texts{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    EXPECT_EQ(*RandomUtils::SampleWithSeed(texts, 42), "g");  // Next(10) of seed 42 is 6
    std::vector<int> shuffled{0, 1, 2, 3};
    RandomUtils::Shuffle(shuffled);
    // The shuffle continues seed 42 after its first draw.
    SubtractiveRandom reference(42);
    reference.Next();
    std::vector<int> expected{0, 1, 2, 3};
    Zorvo::ShuffleWith(reference, expected);
    EXPECT_EQ(shuffled, expected);

    const std::vector<int> none;
    EXPECT_EQ(RandomUtils::SampleWithSeed(none, 1), nullptr);
    // Even with an empty list the call reseeds to 1 and spends one draw, so the shared stream now
    // stands at the second draw of seed 1.
    EXPECT_EQ(RandomUtils::rng().Next(), [] {
        SubtractiveRandom r(1);
        r.Next();
        return r.Next();
    }());
}

TEST(RandomUtils, SampleAndWeightRandomUseTheEngineSource) {
    engine::Random::InitState(4);
    std::vector<int> items{7, 8, 9};
    std::set<int> sampled;
    const std::vector<float> weights{0, 1, 0, 2};
    for (int i = 0; i < 200; ++i) {
        sampled.insert(*RandomUtils::Sample(items));
        // The result is an index. Entries of weight 0 must not be picked, and when all weights are
        // 0 the index falls back to 0.
        int w = RandomUtils::WeightRandom(weights);
        EXPECT_TRUE(w == 1 || w == 3) << w;
    }
    EXPECT_EQ(sampled, (std::set<int>{7, 8, 9}));
    std::vector<int> none;
    EXPECT_EQ(RandomUtils::Sample(none), nullptr);
    EXPECT_EQ(RandomUtils::WeightRandom(std::vector<float>{0, 0}), 0);
}
