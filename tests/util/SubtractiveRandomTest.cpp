/*
 * Pins SubtractiveRandom to fixed number streams, so any change to seeding or drawing shows up as
 * a changed value. Raw draws are checked first, then the scaled forms, the seed extremes, the
 * range rules and the shuffle. Several tests run a second generator with the same seed in step
 * with the first, to count how many draws an operation consumed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

#include "util/SubtractiveRandom.h"

using Zorvo::SubtractiveRandom;

namespace {

// Builds a fresh generator for each call, so two results can be compared from their first draw on.
std::vector<int32_t> Draws(int32_t seed, int count) {
    SubtractiveRandom r(seed);
    std::vector<int32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(r.Next());
    return out;
}

}  // namespace

TEST(SubtractiveRandom, ReproducesTheKnownStream) {
    struct Case {
        int32_t seed;
        std::vector<int32_t> draws;
    };
    const Case cases[] = {
        {0, {1559595546, 1755192844, 1649316166, 1198642031}},
        {42, {1434747710, 302596119, 269548474, 1122627734}},
        {1, {534011718, 237820880, 1002897798, 1657007234}},
    };
    for (const Case& c : cases) EXPECT_EQ(Draws(c.seed, 4), c.draws) << "seed " << c.seed;
}

TEST(SubtractiveRandom, DerivedDrawsScaleTheRawDraw) {
    struct Case {
        int skipped;  // raw draws taken before the checked one
        int32_t next10;
        double nextDouble;
    };
    const Case cases[] = {{0, 6, 0.668106465911542}, {2, 1, 0.125518289453126}};
    for (const Case& c : cases) {
        // Two generators are needed because Next(10) and NextDouble each consume a draw; this way
        // both scale the same raw one. After two skipped draws, 0.1255 * 10 truncates to 1.
        SubtractiveRandom a(42), b(42);
        for (int i = 0; i < c.skipped; ++i) {
            a.Next();
            b.Next();
        }
        EXPECT_EQ(a.Next(10), c.next10) << "after " << c.skipped;
        EXPECT_NEAR(b.NextDouble(), c.nextDouble, 1e-15) << "after " << c.skipped;
    }
    EXPECT_EQ(SubtractiveRandom(42).Next(100, 200), 166);
    // The offset is added after truncation: -10 + int(0.668 * 10) = -10 + 6 = -4.
    EXPECT_EQ(SubtractiveRandom(42).Next(-10, 0), -4);
}

TEST(SubtractiveRandom, NegativeSeedsUseTheirMagnitudeAndTheMostNegativeMapsToTheLargest) {
    EXPECT_EQ(Draws(-42, 8), Draws(42, 8));
    // INT32_MIN has no positive counterpart in 32 bits, so it shares the stream of INT32_MAX.
    EXPECT_EQ(Draws(INT32_MIN, 8), Draws(INT32_MAX, 8));
    EXPECT_NE(Draws(INT32_MAX, 8), Draws(0, 8));
}

TEST(SubtractiveRandom, LargeSeedsWrapLikeTheReferenceGenerator) {
    // From about 1e9 up, seeding subtracts across the 32-bit boundary; the reference generator wraps
    // there. 0 and INT32_MAX then give nearly the same stream, a known trait of that generator.
    struct Case {
        int32_t seed;
        std::vector<int32_t> first;
        int32_t thousandth;
    };
    const Case cases[] = {
        {999999999, {843855569, 244741315, 1173851357, 1997511118}, 1086724498},
        {1000000000, {1965755388, 874852998, 527432995, 308392674}, 2029870213},
        {-1000000000, {1965755388, 874852998, 527432995, 308392674}, 2029870213},
        {INT32_MAX, {1559595546, 1755192844, 1649316172, 1198642031}, 1295831522},
        {INT32_MIN, {1559595546, 1755192844, 1649316172, 1198642031}, 1295831522},
        {-7, {822959691, 1871007331, 1419354884, 112231158}, 1427051232},
    };
    for (const Case& c : cases) {
        // The 1000th draw is checked as well, since a slip in the seeded state may not show in the
        // first four.
        std::vector<int32_t> draws = Draws(c.seed, 1000);
        EXPECT_EQ(std::vector<int32_t>(draws.begin(), draws.begin() + 4), c.first) << "seed " << c.seed;
        EXPECT_EQ(draws.back(), c.thousandth) << "seed " << c.seed;
    }
}

TEST(SubtractiveRandom, EmptyRangeStillConsumesADraw) {
    SubtractiveRandom r(7), reference(7);
    EXPECT_EQ(r.Next(5, 5), 5);
    EXPECT_EQ(r.Next(0), 0);
    // Two draws make up for the two calls above, whose results were fixed but which still advanced
    // the stream.
    reference.Next();
    reference.Next();
    EXPECT_EQ(r.Next(), reference.Next());
}

TEST(SubtractiveRandom, RejectsInvertedOrNegativeRanges) {
    SubtractiveRandom r(1);
    // Equal bounds are accepted, as the previous test shows; a maximum below the minimum, or below
    // 0 in the one-argument form, throws.
    EXPECT_THROW(r.Next(3, 2), std::out_of_range);
    EXPECT_THROW(r.Next(-1), std::out_of_range);
}

TEST(SubtractiveRandom, WideRangesStayInside) {
    SubtractiveRandom r(3);
    for (int i = 0; i < 200; ++i) {
        // The span is 4294967295, which does not fit a signed 32-bit integer, so the scaling has
        // to work in a wider type.
        int32_t v = r.Next(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
        EXPECT_GE(r.NextDouble(), 0.0);
    }
}

TEST(SubtractiveRandom, ShuffleCostsOneDrawLessThanTheCount) {
    for (std::size_t count : {0u, 1u, 2u, 5u}) {
        std::vector<int> list(count, 0);
        SubtractiveRandom r(11), reference(11);
        Zorvo::ShuffleWith(r, list);
        // Starting at 1 gives count - 1 draws, and none for both 0 and 1 without a subtraction
        // that would wrap for 0.
        for (std::size_t i = 1; i < count; ++i) reference.Next();
        EXPECT_EQ(r.Next(), reference.Next()) << "count " << count;
    }
}

TEST(SubtractiveRandom, ShuffleSwapsDrawnIndexWithTheLastOpenSlot) {
    // Seed 42 draws 0.668, 0.141, 0.126, 0.523: k = 3, 0, 0, 1 for n = 5, 4, 3, 2.
    std::vector<int> list{0, 1, 2, 3, 4};
    SubtractiveRandom r(42);
    // Step by step: 0 1 2 4 3, then 4 1 2 0 3, then 2 1 4 0 3; the last step swaps index 1 with
    // itself.
    Zorvo::ShuffleWith(r, list);
    EXPECT_EQ(list, (std::vector<int>{2, 1, 4, 0, 3}));
}
