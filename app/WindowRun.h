#pragma once
// The game in a window, as a player starts it.
#include "app/CommandLine.h"

namespace Zorvo::App {

// Opens the window and plays on the real clock until the player closes it. Without a display it
// says so, lets the bot play a few levels headless and draws the result to a PNG.
int RunWindow(const Options& options);

}  // namespace Zorvo::App
