#pragma once
// How hard a level is, measured on its board: whether the exact search wins it with 6 and with 7
// usable slots, how the look-ahead bot (without the solver's help) and plain greedy fare, the win
// rate of random play, how many first taps still leave it winnable, and the solver's line.
// Pure and reentrant: levels can be measured on several threads at once.
#include <functional>
#include <string>
#include <vector>

#include "app/AutoplayPlanner.h"
#include "app/LevelSolver.h"

namespace Zorvo::App {

struct LevelRow {
    int level = 0;
    int rolls = 0;   // rolls with paper at the start
    int layers = 0;  // layers on the board: the taps of any winning line
    Solvable six = Solvable::Unknown;
    Solvable seven = Solvable::Unknown;
    bool lookaheadWins = false;
    bool greedyWins = false;
    int randomPlays = 0;
    int randomWins = 0;
    int winningFirstTaps = 0;  // distinct first taps (rolls) after which 6 slots still win
    int trayPressure = 0;      // the largest tray fill on the least-filling line found; 0 when none
    int tapsToWin = 0;         // the length of the solver's 6-slot line; 0 when none

    double randomWinRate() const { return randomPlays ? static_cast<double>(randomWins) / randomPlays : 0.0; }
    // 0 (any play wins) to 100 (not winnable with 6 slots): how full the best line must fill the
    // tray (half the weight), how often random play loses and the share of first taps that lose.
    double difficulty() const;
};

// Plays the board out with `choose` (an index in the picture's rolls, -1 for none) on the tray's
// rule; true when every roll empties without the tray filling up.
bool PlaysOutToWin(BoardPicture board, const std::function<int(const BoardPicture&)>& choose);

// `sixSlots` is the level's board with 6 usable slots and an empty tray. Random plays are seeded
// by the level and the play's number, so a report repeats exactly.
LevelRow MeasureLevel(int level, const BoardPicture& sixSlots, int randomPlays);

// One CSV line per row, with the header first.
std::string ReportCsv(const std::vector<LevelRow>& rows);
std::string ReportHtml(const std::vector<LevelRow>& rows, const std::vector<std::string>& plotFiles);

}  // namespace Zorvo::App
