#pragma once
// The autoplay bot's choice of the next tap, on a plain picture of the board: each roll's layers
// (innermost first) and the tray's colours. Greedy first — finish a pair, then add to a single —
// checked by a short look-ahead so it does not walk into a full tray.
#include <vector>

namespace Zorvo::App {

struct BoardPicture {
    std::vector<std::vector<int>> rolls;  // layers innermost first; empty rolls are done
    std::vector<int> tray;                // colours in the occupied slots
    int traySlots = 0;                    // slots the player may fill (the locked one excluded)
};

struct TapChoice {
    int roll = -1;      // index in the picture's rolls; -1 when no roll has paper left
    bool safe = false;  // the look-ahead found a line from it that does not fill the tray
};

TapChoice ChooseRankedTap(const BoardPicture& board, int lookAhead = 3);
// Index of the roll to tap, or -1 when no roll has paper left.
int ChooseTap(const BoardPicture& board, int lookAhead = 3);
// The plain greedy choice without looking ahead: finish a pair, then add to a single, then a new
// colour, the first such roll in board order; -1 when no roll has paper left.
int ChooseGreedyTap(const BoardPicture& board);

}  // namespace Zorvo::App
