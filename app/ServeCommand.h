#pragma once
// `unwind serve`: the project's backend (app/backend/BackendServer.h) on the loopback interface, for
// playing against real HTTP. Run it in one terminal and the game with --backend in another.
//
// Reads the relay token from the deployment settings of the assets folder (--assets), so the game and
// its backend agree. Prints where it listens, then one line per request, on `out`; stops cleanly on
// Ctrl-C (SIGINT) or SIGTERM.
#include <iosfwd>

#include "app/CommandLine.h"

namespace Zorvo::App {

// Exit status: 0 after a clean stop; 1 when it could not start (the reason is on `err`).
int RunServe(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace Zorvo::App
