#pragma once
// `unwind replay FILE [--screenshot OUT.png]`: plays a recorded run again without a window, on the
// virtual clock, from the store it started from, with its seed and its frame lengths, pressing where
// the player pressed through the same pointer path. Prints "level L win|loss moves M" per level.
//
// Policy: a file from another build plays, with a warning. A damaged line, or a replay that goes
// another way than the recording (a press lands elsewhere, a level ends differently), is an error
// naming FILE:LINE; the replay stops there, still saves and draws where it stopped.
// Exit status: 0 when the whole file replayed as recorded, 1 when it stopped early, 2 when the file
// could not be used at all.
#include <iosfwd>

#include "app/CommandLine.h"
#include "app/PlayEndState.h"

namespace Zorvo::App {

// `endState`, when given, receives where the replay ended, before the session stopped.
int RunReplay(const Options& options, std::ostream& out, PlayEndState* endState = nullptr);

}  // namespace Zorvo::App
