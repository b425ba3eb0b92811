#pragma once
// The `unwind` command line: what the player or developer asked this run to do.
#include <optional>
#include <string>
#include <vector>

namespace Zorvo::App {

enum class Mode {
    Window,
    Help,
    Version,
    Headless,
    Autoplay,
    Screenshot,
    Board,
    ImportSheet,
    Serve,
    Events,
    Solve,
    Report,
    Replay
};

// --bot: who plays autoplay. Lookahead falls back to the solver's line when it sees no safe tap.
enum class Bot { Lookahead, Greedy, Solver, Random };

struct Options {
    Mode mode = Mode::Window;
    int frames = 0;              // --headless --frames N
    int autoplayLevels = 0;      // --headless --autoplay N
    std::string dataDir;         // --data-dir DIR; empty: the platform default
    std::string assetsDir;       // --assets DIR; empty: the built-in path
    std::string boardLevel;      // unwind board LEVEL (checked by the board command itself)
    std::string screenshotFile;  // --screenshot FILE
    int level = 0;               // --level N: start on this level instead of the saved one
    std::vector<int> taps;       // --taps i,j,...: rolls (board order) tapped before the picture
    int tapGapMs = 0;            // --tap-gap MS: taps that far apart on the virtual clock, locked or not
    int width = 540;             // --size WxH of the picture or window
    int height = 960;
    bool testButtons = false;  // --test-buttons: show the developer's win / lose / create buttons
    bool devMenu = false;      // --dev-menu: the developer menu open at start, its code skipped
    bool json = false;         // unwind board LEVEL --json
    bool offline = false;      // --offline: the device reports no network (ads and lookups see it)
    // --seed N: the engine's random source (A/B draws, effects) starts from N. Runs without a window
    // start from HEADLESS_SEED unless given one, so they repeat; the window is seeded from the clock.
    std::optional<int> seed;
    static constexpr int HEADLESS_SEED = 1;
    // --verbose: the window writes every log line; without it only errors (the start-up's notes
    // are log lines the default filter hides). Runs without a window write every line anyway.
    bool verbose = false;
    bool consent = false;     // --consent: the ad network asks for consent (window or screenshot)
    std::string importTable;  // unwind import-sheet TABLE FILE.csv [--asset FILE.json]
    std::string importCsv;
    std::string importAsset;      // empty: the table's asset in the assets folder
    std::string backend;          // --backend http://HOST:PORT: every outside call goes there
    int servePort = 8765;         // unwind serve --port P (0: any free port)
    std::string sheetsDir;        // unwind serve --sheets DIR: the relay's CSV files
    std::string geolocationFile;  // unwind serve --geolocation FILE: the lookup's answer
    std::string postsFile;        // unwind serve --posts FILE: where tracking-authorization posts go
    std::string eventsDir;        // unwind events DIR [--service NAME] [--since T] [--plot FILE.png]
    std::string eventsService;
    std::optional<double> eventsSince;
    std::string eventsPlot;
    std::string recordFile;  // --record FILE: the window, headless or autoplay run is recorded there
    std::string replayFile;  // unwind replay FILE [--screenshot OUT.png]
    // unwind solve LEVEL [--slots 6|7] [--json] (LEVEL checked by the solve command itself)
    std::string solveLevel;
    int solveSlots = 0;  // 0: both 6 and 7
    // unwind report --levels A-B --out DIR [--random-plays K]
    int reportFirst = 0;
    int reportLast = 0;
    std::string reportOut;
    int randomPlays = 20;
    Bot bot = Bot::Lookahead;  // --headless --autoplay N --bot NAME
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace Zorvo::App
