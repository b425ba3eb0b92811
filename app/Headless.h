#pragma once
// Runs the game without a window on a virtual clock: for scripts, CI and developers.
#include "app/CommandLine.h"

namespace Zorvo::App {

// Opens the data folder, builds the game scene, runs `options.frames` frames of 1/60 s, sends the
// quit notice (which saves) and returns the process exit status.
int RunHeadless(const Options& options);

}  // namespace Zorvo::App
