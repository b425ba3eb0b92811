/*
 * Grades a move count against a reference taken from an installed function or, when that gives
 * nothing above zero, from the board's layer count.
 */
#include "gameplay/play/StarRating.h"

#include <utility>

#include "platform/engine/ServiceSet.h"

namespace Zorvo::StarRating {

namespace {

struct Held {
    Reference reference;
};

}  // namespace

void SetReference(Reference reference) { engine::Held<Held>().reference = std::move(reference); }

int ReferenceMoves(int level, int boardLayers) {
    const Reference& reference = engine::Held<Held>().reference;
    const int moves = reference ? reference(level, boardLayers) : boardLayers;
    return moves > 0 ? moves : boardLayers;
}

int Stars(int moves, int referenceMoves) {
    // With a reference of 5, 5 moves earn three stars, 7 earn two (14 <= 15) and 8 earn one (16 >
    // 15).
    if (referenceMoves <= 0 || moves <= referenceMoves) return MAX_STARS;
    // Half as many again, in whole moves: 2 * moves <= 3 * reference.
    return 2 * moves <= 3 * referenceMoves ? 2 : 1;
}

}  // namespace Zorvo::StarRating
