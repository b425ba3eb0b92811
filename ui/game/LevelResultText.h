#pragma once
// The lines of the end-of-level cards, made from what the level play and the tray hold when the card
// is shown. Pure text: no screen state.
#include <string>
#include <string_view>

namespace Zorvo::LevelResultText {

inline constexpr std::string_view LOSE_REASON = "The tray is full and no three match.";
inline constexpr std::string_view STILL_LEFT = "Still unused: ";
inline constexpr std::string_view EXTRA_SLOT = "+1 slot";
inline constexpr std::string_view UNDO = "Undo";
inline constexpr std::string_view TRY_AGAIN = "Try the board again.";

// "Moves 23 · Time 1:05" (minutes and seconds, whole seconds rounded down).
std::string WinSummary(int moves, float seconds);
// Why the level was lost, then what the player did not use (or a plain retry line).
std::string LoseSummary(bool extraSlotLeft, bool undoLeft);

}  // namespace Zorvo::LevelResultText
