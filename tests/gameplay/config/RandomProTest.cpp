/*
 * Pins RandomPro to an exact stream of raw draws: the same seed must give the same results, and
 * each operation must take a known number of draws. Tests build their generators from fixed seeds
 * and share no state. Where a raw value matters, a bare SubtractiveRandom with the same seed runs
 * beside the generator and supplies the expected number. An operation that took one draw more or
 * less would shift the results after it, so draw counts are checked as strictly as values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/config/RandomPro.h"

using Zorvo::RandomPro;
using Zorvo::SubtractiveRandom;

namespace {

// Runs op on a generator seeded with seed and tells how many raw draws it took.
int DrawsTaken(int32_t seed, const std::function<void(RandomPro&)>& op) {
    // The count is found by lookup. After op has run, one more raw value is taken and searched for
    // in a fresh stream of the same seed. If op took 4 draws, that value is the fifth of the
    // stream, and the loop meets it at taken == 4.
    RandomPro r(seed);
    op(r);
    int32_t next = r.generator().Next();
    SubtractiveRandom reference(seed);
    for (int taken = 0; taken < 64; ++taken) {
        if (reference.Next() == next) return taken;
    }
    // Not found within 64 values. No case expects -1, so the comparison at the call fails.
    return -1;
}

}  // namespace

TEST(RandomPro, SameSeedSameStreamAndTheMostNegativeSeedActsAsTheLargest) {
    // Integer, float, boolean and shuffle calls are interleaved so that a difference in one shows
    // in what follows. The list is not reset between rounds, so each shuffle starts from the
    // previous order.
    auto mixed = [](int32_t seed) {
        RandomPro r(seed);
        std::vector<double> out;
        std::vector<int> list{1, 2, 3, 4, 5, 6};
        for (int i = 0; i < 20; ++i) {
            out.push_back(r.RangeFromTo(-5, 5));
            out.push_back(r.Range(0.0f, 3.0f));
            out.push_back(r.BinaryChoice());
            r.Shuffle(list);
            out.insert(out.end(), list.begin(), list.end());
        }
        return out;
    };
    EXPECT_EQ(mixed(1234), mixed(1234));
    EXPECT_NE(mixed(1234), mixed(1235));
    // INT32_MIN has no positive counterpart in 32 bits, so its sign cannot simply be dropped.
    EXPECT_EQ(mixed(INT32_MIN), mixed(INT32_MAX));
}

TEST(RandomPro, FirstDrawsOfSeed42) {
    // One generator per operation, so that each line sees the same first draw, about 0.668.
    RandomPro a(42), b(42), c(42), d(42);
    EXPECT_EQ(a.RangeFromTo(1, 10), 7);  // 0.668 * 10 -> 6, plus 1
    EXPECT_EQ(b.Range(0, 10), 6);
    // Compared exactly: the draw is narrowed to float before it is scaled, and doing the
    // arithmetic in double could differ in the last bit.
    EXPECT_EQ(c.Range(2.0f, 6.0f), 2.0f + 4.0f * static_cast<float>(0.668106465911542));
    EXPECT_TRUE(d.BinaryChoice());  // 0.668 * 2 -> 1
}

TEST(RandomPro, EveryOperationTakesItsDocumentedDraws) {
    std::vector<int> five{1, 2, 3, 4, 5}, one{1}, none;
    std::vector<float> weights{1, 2};
    const std::map<int, float> noWeights;
    struct Case {
        const char* name;
        std::function<void(RandomPro&)> op;
        int draws;
    };
    // A range of one value still costs a draw, as do an empty weight map and Sample on an empty
    // list. Shuffling n elements costs n - 1 draws, none for 0 or 1. SampleWhere costs the same as
    // a shuffle, even when the predicate rejects everything.
    const Case cases[] = {
        {"RangeFromTo(1,1)", [](RandomPro& r) { EXPECT_EQ(r.RangeFromTo(1, 1), 1); }, 1},
        {"Range(4,4)", [](RandomPro& r) { EXPECT_EQ(r.Range(4, 4), 4); }, 1},
        {"Range(float)", [](RandomPro& r) { r.Range(0.0f, 1.0f); }, 1},
        {"BinaryChoice", [](RandomPro& r) { r.BinaryChoice(); }, 1},
        {"InsideUnitSphere", [](RandomPro& r) { r.InsideUnitSphere(); }, 3},
        {"WeightRandom", [&](RandomPro& r) { r.WeightRandom(weights); }, 1},
        {"WeightRandom {}", [&](RandomPro& r) { EXPECT_FALSE(r.WeightRandom(noWeights).has_value()); }, 1},
        {"Shuffle 5", [&](RandomPro& r) { r.Shuffle(five); }, 4},
        {"Shuffle 1", [&](RandomPro& r) { r.Shuffle(one); }, 0},
        {"Shuffle 0", [&](RandomPro& r) { r.Shuffle(none); }, 0},
        {"Sample 0", [&](RandomPro& r) { EXPECT_EQ(r.Sample(none), nullptr); }, 1},
        {"SampleWhere 5", [&](RandomPro& r) { r.SampleWhere(five, [](int) { return false; }); }, 4},
        {"SampleWhere 1", [&](RandomPro& r) { EXPECT_EQ(*r.SampleWhere(one, [](int) { return true; }), 1); }, 0},
        {"SampleWhere 0", [&](RandomPro& r) { EXPECT_EQ(r.SampleWhere(none, [](int) { return true; }), nullptr); }, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DrawsTaken(77, c.op), c.draws) << c.name;
}

TEST(RandomPro, InvertedRangesAreRejected) {
    RandomPro r(1);
    EXPECT_THROW(r.Range(3, 2), std::out_of_range);
    EXPECT_EQ(r.RangeFromTo(3, 2), 3);  // Next(3, 3): still one draw, giving min
    // The inclusive maximum becomes an exclusive bound one higher, so (3, 1) asks for a draw from
    // 3 up to 2 and is refused, while (3, 2) above is still an empty range.
    EXPECT_THROW(r.RangeFromTo(3, 1), std::out_of_range);
    // With INT32_MAX as the inclusive maximum, the exclusive bound no longer fits in 32 bits.
    for (int i = 0; i < 50; ++i) EXPECT_GE(r.RangeFromTo(INT32_MAX - 1, INT32_MAX), INT32_MAX - 1);
}

TEST(RandomPro, SampleAndInsideUnitSphereFollowTheirDraws) {
    RandomPro r(42);
    std::vector<std::string> letters{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    // 0.668 of 10 letters gives index 6, which is "g".
    EXPECT_EQ(*r.Sample(letters), "g");
    RandomPro s(9);
    SubtractiveRandom reference(9);
    engine::Vec3 p = s.InsideUnitSphere();
    float expected[3];
    // One draw per axis, in the order x, y, z, stretched from 0..1 to -1..1. A draw of 0.75 gives
    // 0.5.
    for (float& e : expected) e = static_cast<float>(reference.NextDouble()) * 2.0f - 1.0f;
    EXPECT_EQ(p, (engine::Vec3{expected[0], expected[1], expected[2]}));
}

TEST(RandomPro, WeightRandomComparesStrictlyAndFallsBackToZero) {
    // Seed 42's first threshold on a total of 1 is the float of 0.668...; a first weight equal to it
    // is passed over, a slightly larger one is taken.
    const float x = static_cast<float>(0.668106465911542);
    struct Case {
        std::vector<float> weights;
        int expected;
    };
    // In {0, 0, 5} the threshold is about 0.668 * 5 = 3.34, which the two zero weights cannot
    // reach, so index 2 is taken. A total of zero, or no weights at all, falls back to index 0.
    const Case cases[] = {
        {{x, 1.0f - x}, 1}, {{std::nextafter(x, 1.0f), 1.0f - std::nextafter(x, 1.0f)}, 0}, {{0, 0, 0}, 0}, {{}, 0},
        {{0, 0, 5}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(RandomPro(42).WeightRandom(c.weights), c.expected);

    std::set<int> picked;
    const std::vector<float> sparse{0, 1, 0, 2};
    for (int seed = 0; seed < 300; ++seed) picked.insert(RandomPro(seed).WeightRandom(sparse));
    // Equality of the sets asks for two things: the zero weights at 0 and 2 are not picked under
    // any of the 300 seeds, and both positive weights are.
    EXPECT_EQ(picked, (std::set<int>{1, 3}));
}

TEST(RandomPro, WeightRandomOverADictionaryReturnsThePickedPair) {
    const std::vector<std::pair<std::string, float>> ordered{{"never", 0}, {"b", 1}, {"zero", 0}};
    auto pick = RandomPro(5).WeightRandom(ordered);
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->first, "b");
    EXPECT_EQ(pick->second, 1);
    const std::map<int, float> map{{3, 0}, {4, 2}};
    EXPECT_EQ(RandomPro(5).WeightRandom(map)->first, 4);
    // An empty map gives no pair, unlike the index overload, which answers 0 for an empty list.
    EXPECT_FALSE(RandomPro(5).WeightRandom(std::map<int, float>{}).has_value());
}

TEST(RandomPro, SampleWhereFindsEveryPassingElementAndNoneWhenNothingPasses) {
    std::vector<int> items{1, 2, 3, 4, 5, 6};
    std::set<int> found;
    RandomPro r(3);
    // The result is dereferenced unchecked, which holds because the list contains even numbers in
    // each round.
    for (int i = 0; i < 200; ++i) found.insert(*r.SampleWhere(items, [](int v) { return v % 2 == 0; }));
    EXPECT_EQ(found, (std::set<int>{2, 4, 6}));
    EXPECT_EQ(r.SampleWhere(items, [](int v) { return v > 6; }), nullptr);
    *r.SampleWhere(items, [](int v) { return v == 3; }) = 30;
    // The pointer refers to the caller's own element, so writing through it changes the list. That
    // the 3 was still at index 2 also shows that over 200 calls left the order alone.
    EXPECT_EQ(items[2], 30);
}
