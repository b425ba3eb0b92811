/*
 * Turns the argument list into an Options value, or into an error text that stops at the first
 * problem met. The first argument chooses the path: import-sheet, events, replay, solve and report
 * are parsed to their end by loops of their own, while board, serve and the plain game options
 * share one loop. That shared loop only records what was given, so options may come in any order;
 * the combinations are checked after it, and the final mode is settled there. A failed parse still
 * carries the options filled in so far, so a caller must look at the error before using them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "services/deployment/DeploymentSettings.h"

namespace Zorvo::App {

namespace {

// Accepts the text only when all of it is one decimal number from 0 to the largest int. Empty
// text, a leading space or "+", and a number too big for int all fail in from_chars; "12x" fails
// because ptr stops before the end, and "-3" fails on the last test. In those last two cases out
// has already been written, so callers must go by the return value and not by out.
bool ParseCount(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

// Splits at commas and puts each piece through ParseCount, so an empty piece or a negative number
// refuses the whole list. For "1,4" the first comma is at 1, giving 1 and start 2; the next search
// finds none, the piece runs to the end and gives 4, and start becomes 4, past the size of 3,
// which ends the loop.
bool ParseList(const std::string& text, std::vector<int>& out) {
    out.clear();
    size_t start = 0;
    // The test is <= so that a trailing comma is noticed: for "1," start becomes 2, equal to the
    // size, and one more round meets an empty piece and fails. With < the text would pass as the
    // list 1.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        int value = 0;
        if (!ParseCount(text.substr(start, comma - start), value)) return false;
        out.push_back(value);
        start = comma + 1;
    }
    return !out.empty();
}

// Splits at the first lower-case x, so "540x960" gives 540 and 960, while "540x", "x960" and
// "1x2x3" fail because one half is not a whole number.
bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    // The npos test must come first: x + 1 would wrap round to 0 and the second half would be the
    // whole text. Each side must lie between 1 and 8192, both ends included.
    return x != std::string::npos && ParseCount(text.substr(0, x), w) && ParseCount(text.substr(x + 1), h) && w > 0 &&
           h > 0 && w <= 8192 && h <= 8192;
}

// Takes fractions, exponents and negative numbers, so "1.5e3" gives 1500. from_chars also reads
// "inf" and "nan" as valid numbers, which is why the result must pass isfinite too.
bool ParseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Expects the command word in args[0] and the folder in args[1]; options start at index 2. A first
// argument that begins with "--" is taken for an option, so the folder counts as missing.
ParseResult ParseEvents(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    o.mode = Mode::Events;
    // Captures result by reference and returns a copy of it, so one return statement both stores
    // the message and leaves the parser.
    auto fail = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };
    if (args.size() < 2 || args[1].empty() || args[1].rfind("--", 0) == 0) return fail("events: needs a data folder");
    o.eventsDir = args[1];
    for (size_t i = 2; i < args.size(); ++i) {
        // An empty value counts as missing. Each branch tests this before it moves i, so when the
        // last branch is reached args[i] is still the option's name and the message can quote it.
        const bool hasValue = i + 1 < args.size() && !args[i + 1].empty();
        if (args[i] == "--service" && hasValue) {
            o.eventsService = args[++i];
        } else if (args[i] == "--since" && hasValue) {
            double since = 0;
            if (!ParseSeconds(args[++i], since)) return fail("events: --since needs a number of seconds");
            // Stored only after the number has parsed. eventsSince is optional, so a given 0 stays
            // distinct from no --since at all.
            o.eventsSince = since;
        } else if (args[i] == "--plot" && hasValue) {
            o.eventsPlot = args[++i];
        } else {
            return fail("events: unknown option or missing value: " + args[i]);
        }
    }
    return result;
}

// Has the same shape as ParseEvents: the file comes first, then options that each need a value
// that isn't empty. Both --screenshot and --size fill the fields the game options use, but the
// mode stays Replay because this path never reaches the mode selection at the end of
// ParseCommandLine.
ParseResult ParseReplay(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    o.mode = Mode::Replay;
    auto fail = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };
    if (args.size() < 2 || args[1].empty() || args[1].rfind("--", 0) == 0) return fail("replay: needs a recorded FILE");
    o.replayFile = args[1];
    for (size_t i = 2; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size() && !args[i + 1].empty();
        if (args[i] == "--screenshot" && hasValue) {
            o.screenshotFile = args[++i];
        } else if (args[i] == "--data-dir" && hasValue) {
            o.dataDir = args[++i];
        } else if (args[i] == "--assets" && hasValue) {
            o.assetsDir = args[++i];
        } else if (args[i] == "--size" && hasValue) {
            if (!ParseSize(args[++i], o.width, o.height)) return fail("--size needs WxH, e.g. 540x960");
        } else {
            return fail("replay: unknown option or missing value: " + args[i]);
        }
    }
    return result;
}

// unwind solve LEVEL [--slots 6|7] [--json] and unwind report --levels A-B --out DIR [--random-plays K]
ParseResult ParseSolverCommand(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    const bool solve = args[0] == "solve";
    o.mode = solve ? Mode::Solve : Mode::Report;
    auto fail = [&](std::string why) {
        // Puts the command word in front, so the messages below leave it out: a bad slot count
        // reads "solve: --slots needs 6 or 7".
        result.error = args[0] + ": " + std::move(why);
        return result;
    };
    size_t i = 1;
    if (solve) {
        if (args.size() < 2 || args[1].rfind("--", 0) == 0) return fail("missing LEVEL");
        // Moves i to 2, past LEVEL; report has no such argument and starts its options at 1. LEVEL
        // stays text here and is not checked as a number.
        o.solveLevel = args[i++];
    }
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Unlike in ParseEvents, an empty value still counts as present. The number options leave
        // its refusal to ParseCount, and the folder options test for it themselves.
        const bool hasValue = i + 1 < args.size();
        int n = 0;
        if (solve && a == "--json") {
            o.json = true;
        } else if (solve && a == "--slots") {
            // The || chain stops at the first failure, so args[++i] is read only when a value
            // exists, and n is compared only after it has been parsed.
            if (!hasValue || !ParseCount(args[++i], n) || (n != 6 && n != 7)) return fail("--slots needs 6 or 7");
            o.solveSlots = n;
        } else if (!solve && a == "--levels") {
            // A missing value becomes an empty range, which has no dash and so gets the same
            // message as a malformed one. "3-7" splits at index 1 into 3 and 7; "7-3" fails
            // because the last level is below the first, and "-3-7" because the part before its
            // first dash is empty.
            const std::string range = hasValue ? args[++i] : "";
            const size_t dash = range.find('-');
            if (dash == std::string::npos || !ParseCount(range.substr(0, dash), o.reportFirst) ||
                !ParseCount(range.substr(dash + 1), o.reportLast) || o.reportFirst < 1 || o.reportLast < o.reportFirst)
                return fail("--levels needs a range A-B with 1 <= A <= B");
        } else if (!solve && a == "--out") {
            if (!hasValue || args[i + 1].empty()) return fail("--out needs a folder");
            o.reportOut = args[++i];
        } else if (!solve && a == "--random-plays") {
            if (!hasValue || !ParseCount(args[++i], o.randomPlays))
                return fail("--random-plays needs a whole number >= 0");
        } else if (a == "--assets" && hasValue && !args[i + 1].empty()) {
            o.assetsDir = args[++i];
        } else {
            return fail("unknown option or missing value: " + a);
        }
    }
    // Checked after the loop because the two options may come in either order. reportFirst can
    // stand for "not given" at 0, since an accepted range starts at 1 or higher.
    if (!solve && (o.reportFirst == 0 || o.reportOut.empty())) return fail("needs --levels A-B and --out DIR");
    return result;
}

}  // namespace

// The defaults quoted here, such as 540x960, port 8765, 20 random plays and seed 1, are plain text
// that repeats the initial values in Options. A change to one of those must be made here as well.
std::string UsageText() {
    return "usage: unwind [options]\n"
           "       unwind board LEVEL [--json]\n"
           "       unwind import-sheet TABLE FILE.csv [--asset FILE.json]\n"
           "       unwind serve [--port P] [--sheets DIR] [--geolocation FILE] [--posts FILE]\n"
           "       unwind events DIR [--service NAME] [--since T] [--plot FILE.png]\n"
           "       unwind replay FILE [--screenshot OUT.png] [--data-dir DIR]\n"
           "       unwind solve LEVEL [--slots 6|7] [--json]\n"
           "       unwind report --levels A-B --out DIR [--random-plays K]\n"
           "\n"
           "  (no options)            open the game window\n"
           "    [--level N]           on level N, played in a scratch folder (your progress stays)\n"
           "    [--verbose]           write every log line, not only errors\n"
           "  --headless --frames N   run N frames without a window on a virtual clock\n"
           "  --headless --autoplay N let a bot play N levels (in a scratch folder unless --data-dir)\n"
           "    [--bot NAME]          lookahead (default; the solver's line when it sees no safe tap),\n"
           "                          greedy, solver or random\n"
           "  --screenshot FILE       draw the game offscreen to a PNG (no display needed, a scratch\n"
           "                          folder unless --data-dir), with\n"
           "    [--level N]           the board of level N instead of the saved level,\n"
           "    [--taps i,j,...]      these rolls tapped first (numbered as `board` prints them, from 0),\n"
           "    [--tap-gap MS]        the taps MS milliseconds apart, not waiting for the board\n"
           "    [--frames K]          K more frames played before the picture\n"
           "  --size WxH              size of the picture or window (default 540x960)\n"
           "  --test-buttons          show the developer's win / lose / create-level buttons\n"
           "  --dev-menu              open the developer menu at start, without its code (window\n"
           "                          and screenshot)\n"
           "  --data-dir DIR          keep saved progress in DIR instead of ~/.local/share/unwind\n"
           "  --assets DIR            read the authored content from DIR\n"
           "  --backend http://H:P    send every outside call (time, location, relay, posts) there\n"
           "  --offline               play as a device without a network connection\n"
           "  --seed N                start the random source (A/B draws, effects) from N; runs\n"
           "                          without a window start from 1 unless given one, so they repeat\n"
           "  --consent               play where the ad network asks for consent: without a stored\n"
           "                          answer the consent screen comes first (window or screenshot)\n"
           "  --record FILE           record the run (window, --headless) for unwind replay\n"
           "  --version               print the version and exit\n"
           "  --help                  print this text and exit\n"
           "\n"
           "  board LEVEL             print the board that level LEVEL yields\n"
           "  board LEVEL --json      the same as one line of JSON\n"
           "\n"
           "  import-sheet TABLE FILE.csv  put a spreadsheet's CSV export into its configuration asset\n"
           "    [--asset FILE.json]   (TABLE: levels or events) and print what changed; --asset names the\n"
           "                          asset file instead of the one in the assets folder\n"
           "\n"
           "  serve                   answer the game's outside calls on 127.0.0.1 until Ctrl-C\n"
           "    [--port P]            on port P (default 8765; 0: any free port)\n"
           "    [--sheets DIR]        the sheet relay answers from DIR/<sheet>.csv\n"
           "    [--geolocation FILE]  the location lookup answers this JSON object\n"
           "    [--posts FILE]        tracking-authorization posts are appended here as JSON lines\n"
           "                          (default: <data dir>/backend/tracking_authorization.jsonl)\n"
           "\n"
           "  events DIR              what each analytics service was sent, from DIR/analytics/*.jsonl:\n"
           "                          one row per event with its count, first and last time, parameters\n"
           "    [--service NAME]      only NAME.jsonl (log, firebase, facebook, adjust)\n"
           "    [--since T]           only lines from T seconds of play on\n"
           "    [--plot FILE.png]     also draw events per level and the ad revenue over time\n"
           "\n"
           "  replay FILE             play a recorded run again without a window and print each level's\n"
           "                          result; it ends in the recorded board, tray and saved progress\n"
           "    [--screenshot OUT.png] draw where it ended\n"
           "    [--data-dir DIR]      an empty folder to keep the replay's progress in (default: scratch)\n"
           "\n"
           "  solve LEVEL             whether the level can be won with 6 and with 7 usable slots, by an\n"
           "                          exact search, and a shortest winning line (roll numbers as --taps)\n"
           "    [--slots 6|7]         only that many slots\n"
           "    [--json]              one line: {\"level\":L,\"slots\":S,\"solvable\":...,\"taps\":[...]}\n"
           "\n"
           "  report --levels A-B     difficulty of each level: solvable with 6 / 7, the bots' results,\n"
           "    --out DIR             random play's win rate; DIR/report.csv, report.html and plots\n"
           "    [--random-plays K]    seeded random plays per level (default 20)\n";
}

// Expects the arguments without the program's name, as args[0] is compared with the command words.
// An empty list is valid and gives the default Options, which open the window.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    bool headless = false;
    // A separate flag is needed because --frames 0 is allowed and would look the same as the
    // default count; autoplayGiven exists for the same reason.
    bool framesGiven = false;
    bool autoplayGiven = false;
    bool screenshotOnly = false;  // options that only a screenshot reads
    auto fail = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };
    bool serveOnly = false;  // options that only serve reads
    bool botGiven = false;   // only autoplay reads --bot
    size_t i = 0;
    // The command words count only in first place; anywhere else they reach the shared loop and
    // fail as unknown options.
    if (!args.empty() && args[0] == "import-sheet") {
        o.mode = Mode::ImportSheet;
        if (args.size() < 3) return fail("import-sheet: needs TABLE and FILE.csv");
        o.importTable = args[1];
        o.importCsv = args[2];
        for (i = 3; i < args.size(); ++i) {
            const bool hasValue = i + 1 < args.size() && !args[i + 1].empty();
            if (args[i] == "--asset" && hasValue) {
                o.importAsset = args[++i];
            } else if (args[i] == "--assets" && hasValue) {
                o.assetsDir = args[++i];
            } else {
                return fail("import-sheet: unknown option or missing value: " + args[i]);
            }
        }
        // Returns here, so the shared loop's options and the combination checks don't apply to
        // import-sheet.
        return result;
    }
    if (!args.empty() && args[0] == "events") return ParseEvents(args);
    if (!args.empty() && args[0] == "replay") return ParseReplay(args);
    if (!args.empty() && (args[0] == "solve" || args[0] == "report")) return ParseSolverCommand(args);
    // board and serve only set the mode and the index at which options begin, then go on into the
    // shared loop. That is how they come to take general options such as --data-dir and --assets.
    if (!args.empty() && args[0] == "board") {
        o.mode = Mode::Board;
        if (args.size() < 2) return fail("board: missing LEVEL");
        o.boardLevel = args[1];
        i = 2;
    } else if (!args.empty() && args[0] == "serve") {
        o.mode = Mode::Serve;
        i = 1;
    }
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Hands over the next argument and moves the loop's own i past it, so that it isn't read
        // again as an option. It returns false only when nothing follows. An empty argument is
        // passed on, which is why the file and folder options below also test empty().
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            // Only the mode changes and the loop goes on, so a later unknown option still gives an
            // error. If both --help and --version are given, the last one wins.
            o.mode = Mode::Help;
        } else if (a == "--version") {
            o.mode = Mode::Version;
        } else if (a == "--json" && o.mode == Mode::Board) {
            // Needs the mode to be Board already, which holds for board because its word comes
            // first. In a plain game run the option falls through to the unknown-option error.
            o.json = true;
        } else if (a == "--bot") {
            std::string name;
            if (!value(name)) return fail("--bot needs lookahead, greedy, solver or random");
            if (name == "lookahead")
                o.bot = Bot::Lookahead;
            else if (name == "greedy")
                o.bot = Bot::Greedy;
            else if (name == "solver")
                o.bot = Bot::Solver;
            else if (name == "random")
                o.bot = Bot::Random;
            else
                return fail("--bot needs lookahead, greedy, solver or random, got \"" + name + "\"");
            botGiven = true;
        } else if (a == "--headless") {
            // Only noted for now: whether this means Headless or Autoplay depends on options that
            // may still follow.
            headless = true;
        } else if (a == "--frames") {
            std::string n;
            if (!value(n) || !ParseCount(n, o.frames)) return fail("--frames needs a whole number >= 0");
            framesGiven = true;
        } else if (a == "--autoplay") {
            std::string n;
            if (!value(n) || !ParseCount(n, o.autoplayLevels)) return fail("--autoplay needs a whole number >= 0");
            autoplayGiven = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile) || o.screenshotFile.empty()) return fail("--screenshot needs a file");
        } else if (a == "--level") {
            std::string n;
            // A level below 1 is refused, which keeps 0 free to mean that no level was asked for.
            if (!value(n) || !ParseCount(n, o.level) || o.level < 1) return fail("--level needs a level number >= 1");
        } else if (a == "--taps") {
            std::string list;
            if (!value(list) || !ParseList(list, o.taps)) return fail("--taps needs roll numbers from 1, like 1,4,3");
            screenshotOnly = true;
        } else if (a == "--tap-gap") {
            std::string n;
            // At least 1 is required, so tapGapMs is 0 only when the option was not given.
            if (!value(n) || !ParseCount(n, o.tapGapMs) || o.tapGapMs < 1)
                return fail("--tap-gap needs milliseconds >= 1");
            screenshotOnly = true;
        } else if (a == "--size") {
            std::string size;
            if (!value(size) || !ParseSize(size, o.width, o.height)) return fail("--size needs WxH, e.g. 540x960");
        } else if (a == "--test-buttons") {
            o.testButtons = true;
        } else if (a == "--dev-menu") {
            o.devMenu = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--seed") {
            std::string n;
            // Parsed into a plain int first, because ParseCount can't write into an optional. The
            // seed thus stays unset unless a number was accepted, and --seed 0 counts as given.
            int seed = 0;
            if (!value(n) || !ParseCount(n, seed)) return fail("--seed needs a whole number >= 0");
            o.seed = seed;
        } else if (a == "--record") {
            if (!value(o.recordFile) || o.recordFile.empty()) return fail("--record needs a file");
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--consent") {
            o.consent = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--assets") {
            if (!value(o.assetsDir) || o.assetsDir.empty()) return fail("--assets needs a folder");
        } else if (a == "--backend") {
            std::string text, why;
            if (!value(text)) return fail("--backend needs an address like http://127.0.0.1:8765");
            // On success the text that ParseHost returns is stored, not the argument as typed; on
            // failure its reason becomes the middle of the message.
            std::optional<std::string> host = ParseHost(text, why);
            if (!host) return fail("--backend " + why + ", like http://127.0.0.1:8765");
            o.backend = *host;
        } else if (a == "--port") {
            std::string n;
            // ParseCount has already refused negative numbers, so only the upper end is tested: 0
            // and 65535 pass, 70000 fails.
            if (!value(n) || !ParseCount(n, o.servePort) || o.servePort > 65535)
                return fail("--port needs a port number from 0 to 65535");
            serveOnly = true;
        } else if (a == "--sheets") {
            if (!value(o.sheetsDir) || o.sheetsDir.empty()) return fail("--sheets needs a folder");
            serveOnly = true;
        } else if (a == "--geolocation") {
            if (!value(o.geolocationFile) || o.geolocationFile.empty()) return fail("--geolocation needs a file");
            serveOnly = true;
        } else if (a == "--posts") {
            if (!value(o.postsFile) || o.postsFile.empty()) return fail("--posts needs a file");
            serveOnly = true;
        } else {
            return fail("unknown option: " + a);
        }
    }
    // serve is settled before the checks on its own options and on the game's, since it starts no
    // game. Its return also keeps the serveOnly test below from refusing --port and the like.
    if (o.mode == Mode::Serve) {
        if (!o.backend.empty()) return fail("serve is the backend: --backend is for the game");
        if (headless || framesGiven || autoplayGiven || !o.screenshotFile.empty() || !o.recordFile.empty())
            return fail("serve runs no game: drop --headless, --frames, --autoplay and --screenshot");
        return result;
    }
    if (serveOnly) return fail("--port, --sheets, --geolocation and --posts only make sense with serve");
    // Help and version skip the combination checks that follow, so --help --frames 5 prints the
    // text although --frames alone would be an error.
    if (o.mode == Mode::Help || o.mode == Mode::Version) return result;
    // Must come before the returns for board and screenshot below, or a --record given with either
    // of them would be accepted without a word.
    if (!o.recordFile.empty() && (o.mode == Mode::Board || !o.screenshotFile.empty()))
        return fail("--record records a played run: the window, --headless --frames N or --headless --autoplay N");
    if (o.mode == Mode::Board) return result;
    // Both flags are required: --headless --frames 60 --bot greedy is refused, as no bot plays in
    // that run.
    if (botGiven && !(headless && autoplayGiven)) return fail("--bot only makes sense with --headless --autoplay N");
    // A file name is what selects Screenshot. --frames is allowed along with it, as the frames to
    // play before the picture, so only headless and autoplay are refused. The return comes before
    // the screenshotOnly test, which would otherwise reject --taps.
    if (!o.screenshotFile.empty()) {
        if (headless || autoplayGiven) return fail("--screenshot draws without a window already; drop --headless");
        o.mode = Mode::Screenshot;
        return result;
    }
    if (screenshotOnly) return fail("--taps and --tap-gap only make sense with --screenshot");
    if (headless && o.consent) return fail("--consent waits for a player to accept: not with --headless");
    if (headless) {
        // Equal flags mean that neither or both were given, and both cases are errors. With
        // --headless --frames 60 they differ, and autoplayGiven then picks the mode, here
        // Headless.
        if (framesGiven == autoplayGiven) return fail("--headless needs either --frames N or --autoplay N");
        o.mode = autoplayGiven ? Mode::Autoplay : Mode::Headless;
    } else if (framesGiven || autoplayGiven) {
        return fail("--frames and --autoplay only make sense with --headless");
    }
    // Without --headless the mode is still the default Window from Options.
    return result;
}

}  // namespace Zorvo::App
