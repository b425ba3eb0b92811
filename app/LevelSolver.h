#pragma once
// An exact answer to "can this board be won?", with every layer of every roll known (as the player
// sees them drawn). Every winning line takes one tap per layer, so any winning line is a shortest.
//
// The search walks the board in place with the tray's own rule (TrayTally). A position is only the
// rolls' heights: the tray's colour counts follow from what was taken. Positions proven lost are
// remembered; of rolls whose remaining layers are equal only the first is tried. A search that
// reaches the node cap answers Unknown, never a guess. Pure and reentrant: searches on different
// threads share nothing.
#include <cstdint>
#include <vector>

#include "app/AutoplayPlanner.h"

namespace Zorvo::App {

enum class Solvable { Yes, No, Unknown };

struct SolveResult {
    Solvable solvable = Solvable::Unknown;
    std::vector<int> taps;  // a winning line, roll indices of the picture; empty unless Yes
    int trayPressure = 0;   // the largest tray fill on that line (before a triple clears)
    long nodes = 0;         // taps tried
};

inline constexpr long DEFAULT_NODE_CAP = 20'000'000;

// `board.tray` may hold colours already; `board.traySlots` is the usable slot count.
SolveResult SolveBoard(const BoardPicture& board, long nodeCap = DEFAULT_NODE_CAP);
// The same answer, with a winning line that fills the tray little: the line found with the fewest
// usable slots that still win (a line that wins with fewer slots wins with more). Each try with
// fewer slots has a small node cap of its own, so the fill is the least one found, an upper bound.
SolveResult SolveWithLeastFill(const BoardPicture& board, long nodeCap = DEFAULT_NODE_CAP);
// The board after one tap of `roll` (an index with paper), solved; No when that tap fills the tray.
SolveResult SolveAfterTap(const BoardPicture& board, int roll, long nodeCap = DEFAULT_NODE_CAP);

}  // namespace Zorvo::App
