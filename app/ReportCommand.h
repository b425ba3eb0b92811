#pragma once
// `unwind report --levels A-B --out DIR [--random-plays K]`: measures every level of the range
// (see LevelReport.h) on two worker threads and writes DIR/report.csv, DIR/report.html and the
// plots DIR/difficulty.png and DIR/winrates.png, with a progress bar on the terminal.
#include <iosfwd>

#include "app/CommandLine.h"

namespace Zorvo::App {

// Exit status 0 with the files written and a summary line on `out` (the progress bar goes to
// `err`); 2 when a level's board cannot be built or DIR cannot be written; 1 when the assets
// cannot be loaded.
int RunReportCommand(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace Zorvo::App
