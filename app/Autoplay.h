#pragma once
// A bot that plays levels the way a player would: it looks at the board and the tray, taps a roll
// through the pointer path, waits while input is locked, and starts the next level after each
// result as the developer menu does. Runs on the virtual clock; progress is saved as in the game.
#include <iosfwd>

#include "app/CommandLine.h"

namespace Zorvo::App {

// Plays `options.autoplayLevels` levels from the saved level; one line per level and a summary on
// `out`. Exit status: 0 when every level ended in a result, 1 when the game could not start or a
// level got stuck.
int RunAutoplay(const Options& options, std::ostream& out);

}  // namespace Zorvo::App
