/*
 * Composes the result cards' lines from plain values, with no stored state.
 */
#include "ui/game/LevelResultText.h"

#include <cmath>

namespace Zorvo::LevelResultText {

std::string WinSummary(int moves, float seconds) {
    // Zero, negative and NaN times all become 0; 65.9 is cut to 65 and reads 1:05.
    const int whole = seconds > 0 ? static_cast<int>(std::floor(seconds)) : 0;
    const int s = whole % 60;
    return "Moves " + std::to_string(moves) + "   Time " + std::to_string(whole / 60) + (s < 10 ? ":0" : ":") +
           std::to_string(s);
}

std::string LoseSummary(bool extraSlotLeft, bool undoLeft) {
    std::string out(LOSE_REASON);
    out += '\n';
    if (!extraSlotLeft && !undoLeft) return out += TRY_AGAIN;
    out += STILL_LEFT;
    if (extraSlotLeft) out += EXTRA_SLOT;
    // The joiner needs both helpers: "+1 slot and Undo".
    if (extraSlotLeft && undoLeft) out += " and ";
    if (undoLeft) out += UNDO;
    return out;
}

}  // namespace Zorvo::LevelResultText
