#pragma once
// `unwind --screenshot FILE`: plays into the state asked for on the virtual clock and draws it
// offscreen (no display needed) to a PNG.
#include "app/CommandLine.h"

namespace Zorvo::App {

// Exit status 0 when the PNG was written.
int RunScreenshot(const Options& options);

}  // namespace Zorvo::App
