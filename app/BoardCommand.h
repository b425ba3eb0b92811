#pragma once
// `unwind board LEVEL [--json]`: prints the board that a level yields, built the way level play
// builds it, for designers checking a level and for scripts.
#include <iosfwd>

#include "app/CommandLine.h"

namespace Zorvo::App {

// Exit status 0 with the board on `out`; 2 with one line on `err` when LEVEL is not a whole number
// of 1 or more or its board cannot be built; 1 when the assets cannot be loaded.
int RunBoardCommand(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace Zorvo::App
