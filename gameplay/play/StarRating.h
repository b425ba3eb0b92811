#pragma once
// The stars of a won level: the moves the player took against the fewest the board can be cleared
// in. The reference is a function so that a solver's best line can take the place of the default.
//
//   StarRating::SetReference([&solver](int level, int layers) { return solver.BestLine(level); });
//   int stars = StarRating::Stars(play.moveCount, StarRating::ReferenceMoves(level, layers));
//
// Policy: by default the reference is the board's layer count (every layer takes one tap). Three stars
// at or under the reference, two up to half as many moves again, one otherwise. A reference of 0 or
// less (a hook with no answer) falls back to the layer count.
// Thread: main thread only; the hook is held for the live runtime.
#include <functional>

namespace Zorvo::StarRating {

inline constexpr int MAX_STARS = 3;

using Reference = std::function<int(int level, int boardLayers)>;

// Empty restores the default.
void SetReference(Reference reference);
int ReferenceMoves(int level, int boardLayers);
int Stars(int moves, int referenceMoves);

}  // namespace Zorvo::StarRating
