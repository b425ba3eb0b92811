// The `unwind` executable: reads the command line and hands over to the mode it names.
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/BoardCommand.h"
#include "app/CommandLine.h"
#include "app/EventsCommand.h"
#include "app/Headless.h"
#include "app/ImportSheetCommand.h"
#include "app/ReplayCommand.h"
#include "app/ReportCommand.h"
#include "app/Screenshot.h"
#include "app/ServeCommand.h"
#include "app/SolveCommand.h"
#include "app/Version.h"
#include "app/WindowRun.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "util/RandomUtils.h"

int main(int argc, char** argv) {
    using namespace Zorvo::App;
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "unwind: " << parsed.error << "\n" << UsageText();
        return 2;
    }
    Options& options = parsed.options;
    // The window is the player's: the start-up's notes (screen, banner, SDK set-up) are log lines
    // the default filter hides, so a normal start shows only what went wrong. The services write
    // their notes as warnings, so the filter stops above warnings; every line still reaches the
    // log's listeners (the log capture), and --verbose writes them all.
    if (options.mode == Mode::Window && !options.verbose) engine::Log::SetStderrLevel(engine::LogType::Assert);
    if (options.offline) {
        engine::Application::SetDesktopNetwork(engine::NetworkReachability::NotReachable);
        engine::Log::Info("offline: the device reports no network connection");
    }
    const bool windowless =
        options.mode == Mode::Headless || options.mode == Mode::Autoplay || options.mode == Mode::Screenshot;
    // A recorded window run needs its seed in the file: one is drawn from the clock here.
    if (!options.recordFile.empty() && !options.seed)
        options.seed = static_cast<int>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
    if (options.seed || windowless) {
        // Both random sources: the board shuffle draws from the shared one, so it repeats too.
        engine::Random::InitState(options.seed.value_or(Options::HEADLESS_SEED));
        Zorvo::RandomUtils::InitState(options.seed.value_or(Options::HEADLESS_SEED));
    }
    switch (options.mode) {
        case Mode::Help: std::cout << UsageText(); return 0;
        case Mode::Version: std::cout << "unwind " << VersionText() << "\n"; return 0;
        case Mode::Headless: return RunHeadless(options);
        case Mode::Autoplay: return RunAutoplay(options, std::cout);
        case Mode::Board: return RunBoardCommand(options, std::cout, std::cerr);
        case Mode::Solve: return RunSolveCommand(options, std::cout, std::cerr);
        case Mode::Report: return RunReportCommand(options, std::cout, std::cerr);
        case Mode::ImportSheet: return RunImportSheetCommand(options, std::cout, std::cerr);
        case Mode::Screenshot: return RunScreenshot(options);
        case Mode::Window: return RunWindow(options);
        case Mode::Serve: return RunServe(options, std::cout, std::cerr);
        case Mode::Events: return RunEventsCommand(options, std::cout, std::cerr);
        case Mode::Replay: return RunReplay(options, std::cout);
    }
    return 1;
}
