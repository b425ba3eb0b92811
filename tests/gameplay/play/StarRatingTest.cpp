/*
 * Star ratings are checked as a pure function of moves and reference, then the reference itself is
 * checked with and without a plugged-in lookup.
 */
#include "gameplay/play/StarRating.h"

#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"

namespace Zorvo {
namespace {

TEST(StarRating, MovesAgainstTheReference) {
    struct Case {
        int moves, reference, stars;
    };
    // Against 12, 18 moves still earn 2 stars and 19 drop to 1; a reference of 0 gives 3.
    for (const Case& c : {Case{12, 12, 3}, Case{11, 12, 3}, Case{13, 12, 2}, Case{18, 12, 2}, Case{19, 12, 1},
                          Case{40, 12, 1}, Case{5, 0, 3}}) {
        EXPECT_EQ(StarRating::Stars(c.moves, c.reference), c.stars) << c.moves << " against " << c.reference;
    }
}

TEST(StarRating, TheReferenceIsTheLayerCountUntilAnotherIsPluggedIn) {
    engine::Runtime rt;
    EXPECT_EQ(StarRating::ReferenceMoves(7, 30), 30);
    StarRating::SetReference([](int level, int layers) { return level == 7 ? layers - 3 : 0; });
    EXPECT_EQ(StarRating::ReferenceMoves(7, 30), 27);
    EXPECT_EQ(StarRating::ReferenceMoves(8, 30), 30) << "no answer falls back to the layers";
    // An empty function unplugs the lookup, so level 7 returns to 30.
    StarRating::SetReference({});
    EXPECT_EQ(StarRating::ReferenceMoves(7, 30), 30);
}

}  // namespace
}  // namespace Zorvo
