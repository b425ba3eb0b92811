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

// Index of the roll to tap, or -1 when no roll has paper left.
int ChooseTap(const BoardPicture& board, int lookAhead = 3);

}  // namespace Zorvo::App
