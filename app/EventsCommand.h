#pragma once
// `unwind events DIR [--service NAME] [--since T] [--plot FILE.png]`: prints what each analytics service
// was sent (the stand-ins' files under DIR/analytics) as one row per event, and draws the plot.
#include <ostream>

#include "app/CommandLine.h"

namespace Zorvo::App {

// 0 when the files were read (skipped lines are listed, not fatal); 1 when there was nothing to read or
// the plot could not be written.
int RunEventsCommand(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace Zorvo::App
