#pragma once
// `unwind solve LEVEL [--slots 6|7] [--json]`: whether a level can be won with 6 usable slots and
// with 7 (the extra slot bought), by the exact search, and a shortest winning line.
#include <iosfwd>
#include <string>

#include "app/CommandLine.h"
#include "app/LevelSolver.h"

namespace Zorvo::App {

// Exit status 0 with the answer on `out` (solvable, not solvable or unknown alike); 2 with one
// line on `err` when LEVEL is not a whole number of 1 or more or its board cannot be built; 1 when
// the assets cannot be loaded.
int RunSolveCommand(const Options& options, std::ostream& out, std::ostream& err);

// The one JSON line of `--json`: {"level":L,"slots":S,"solvable":true|false|null,"taps":[...]|null}.
std::string SolveJsonLine(int level, int slots, const SolveResult& result);

}  // namespace Zorvo::App
