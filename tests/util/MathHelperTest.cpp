/*
 * Checks interpolation, clamping, rounding and the random choice of an index. The random tests set
 * a seed, draw 300 times and collect the results in a set, so they state which indexes can come up
 * but not how often.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/engine/Log.h"
#include "util/MathHelper.h"

using Zorvo::MathHelper;

TEST(MathHelper, InterpolationAndClamping) {
    // Lerp does not clamp: 2 + (4 - 2) * 1.5 = 5 lies beyond the end.
    EXPECT_FLOAT_EQ(MathHelper::Lerp(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(MathHelper::InvLerp(2, 4, 3.5f), 0.75f);
    EXPECT_FLOAT_EQ(MathHelper::Remap(0, 10, 100, 200, 2.5f), 125);
    struct Case {
        int value, min, max, expected;
    };
    // In the last case min is above max, and the upper bound wins: 5 becomes 3.
    for (Case c : {Case{5, 0, 10, 5}, Case{-1, 0, 10, 0}, Case{11, 0, 10, 10}, Case{5, 8, 3, 3}})
        EXPECT_EQ(MathHelper::ClampInt(c.value, c.min, c.max), c.expected);
    EXPECT_EQ(MathHelper::DivideVector({6, 8, -9}, {2, 4, 3}), (engine::Vec3{3, 2, -3}));
    EXPECT_EQ(MathHelper::MultiplyVector({6, 8, -9}, {2, 0.5f, 3}), (engine::Vec3{12, 4, -27}));
}

TEST(MathHelper, RoundCeilSendsPositiveHalvesUpAndOtherHalvesToEven) {
    struct Case {
        float f;
        int ceil, greaterZero;
    };
    // The second result turns 0 into 1 but leaves negative results alone, so 0.4 gives 1 and -2.6
    // stays at -3. The value 1e20 does not fit an int and is held at INT32_MAX.
    const Case cases[] = {
        {2.5f, 3, 3}, {3.5f, 4, 4},  {-2.5f, -2, -2}, {-3.5f, -4, -4}, {0.4f, 0, 1}, {-0.4f, 0, 1},
        {0.5f, 1, 1}, {-0.5f, 0, 1}, {2.6f, 3, 3},    {-2.6f, -3, -3}, {7.0f, 7, 7}, {1e20f, INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathHelper::RoundCeilToInt(c.f), c.ceil) << c.f;
        EXPECT_EQ(MathHelper::RoundCeilToIntGreaterZero(c.f), c.greaterZero) << c.f;
    }
}

TEST(MathHelper, RatioPickNeverTakesNonPositiveEntries) {
    MathHelper::SetRandomSeed(5);
    const std::vector<int> ints{0, -1, 3, 0, 2};
    // Negative entries count in the total: here it is 0, so the first positive entry always wins.
    const std::vector<int> cancelling{0, -4, 3, 0, 1};
    const std::vector<float> floats{0.0f, 2.5f, -1.0f};
    std::set<int> fromInts;
    for (int i = 0; i < 300; ++i) {
        // The 99 is the count for the uniform fallback. It is far larger than the lists, so a
        // wrong fallback would soon show as an index outside them.
        fromInts.insert(MathHelper::GetRandomIndexByRatioList(ints, 99));
        EXPECT_EQ(MathHelper::GetRandomIndexByRatioList(cancelling, 99), 2);
        EXPECT_EQ(MathHelper::GetRandomIndexByRatioList(floats, 99), 1);
    }
    EXPECT_EQ(fromInts, (std::set<int>{2, 4}));
}

TEST(MathHelper, RatioPickFallsBackToAUniformIndex) {
    MathHelper::SetRandomSeed(9);
    const std::vector<float> zeros{0, 0, 0};
    const std::vector<int> empty;
    std::set<int> fromZeros, fromEmpty;
    for (int i = 0; i < 300; ++i) {
        // The fallback draws from the count, not from the list: 4 gives 0 to 3 although the list
        // has three entries.
        fromZeros.insert(MathHelper::GetRandomIndexByRatioList(zeros, 4));
        fromEmpty.insert(MathHelper::GetRandomIndexByRatioList(empty, 3));
    }
    EXPECT_EQ(fromZeros, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(fromEmpty, (std::set<int>{0, 1, 2}));
}

TEST(MathHelper, IndexByListSkipsUsedIndexesAndReportsWhenNoneIsLeft) {
    MathHelper::SetRandomSeed(3);
    std::set<int> picked;
    // The candidates are 0 to 4. Taking out 0 and 2 leaves 1, 3 and 4, and the 9 is out of range
    // and has no effect.
    for (int i = 0; i < 300; ++i) picked.insert(MathHelper::GetRandomIndexByList({0, 2, 9}, 5));
    EXPECT_EQ(picked, (std::set<int>{1, 3, 4}));

    int errors = 0;
    // The callback refers to the local counter, so it must be unsubscribed before the test
    // returns.
    int token = engine::Log::Subscribe([&](const std::string&, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) ++errors;
    });
    engine::Log::SetStderrEnabled(false);
    // Nothing is left to pick in either call: the first list uses up both indexes, and the second
    // has a count of 0. Each reports one error.
    EXPECT_EQ(MathHelper::GetRandomIndexByList({0, 1}, 2), -1);
    EXPECT_EQ(MathHelper::GetRandomIndexByList({}, 0), -1);
    engine::Log::SetStderrEnabled(true);
    engine::Log::Unsubscribe(token);
    EXPECT_EQ(errors, 2);
}
