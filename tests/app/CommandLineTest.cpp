#include <gtest/gtest.h>

#include "app/CommandLine.h"

using namespace Zorvo::App;

TEST(CommandLine, UnderstandsEachMode) {
    struct Case {
        std::vector<std::string> args;
        Mode mode;
    } cases[] = {
        {{}, Mode::Window},
        {{"--help"}, Mode::Help},
        {{"--version"}, Mode::Version},
        {{"--headless", "--frames", "12"}, Mode::Headless},
        {{"--frames", "0", "--headless", "--data-dir", "/tmp/x"}, Mode::Headless},
        {{"board", "25", "--json"}, Mode::Board},
        {{"--headless", "--autoplay", "50"}, Mode::Autoplay},
        {{"--headless", "--autoplay", "5", "--record", "r.jsonl"}, Mode::Autoplay},
        {{"--record", "r.jsonl"}, Mode::Window},
        {{"replay", "r.jsonl", "--screenshot", "end.png", "--data-dir", "/tmp/x"}, Mode::Replay},
    };
    for (const auto& c : cases) {
        ParseResult r = ParseCommandLine(c.args);
        EXPECT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(r.options.mode, c.mode);
    }
    ParseResult r = ParseCommandLine({"--headless", "--frames", "7", "--data-dir", "/tmp/d"});
    EXPECT_EQ(r.options.frames, 7);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_TRUE(ParseCommandLine({"board", "3", "--json"}).options.json);
    EXPECT_TRUE(ParseCommandLine({"--headless", "--frames", "3", "--offline"}).options.offline);
    EXPECT_FALSE(ParseCommandLine({"--headless", "--frames", "3"}).options.offline);
    EXPECT_TRUE(ParseCommandLine({"--consent"}).options.consent);
    EXPECT_TRUE(ParseCommandLine({"--screenshot", "f.png", "--consent"}).options.consent);
    EXPECT_FALSE(ParseCommandLine({}).options.consent);
    EXPECT_EQ(ParseCommandLine({"--headless", "--autoplay", "2", "--seed", "7"}).options.seed, 7);
    EXPECT_FALSE(ParseCommandLine({}).options.seed);
    EXPECT_TRUE(ParseCommandLine({"--dev-menu"}).options.devMenu);
    EXPECT_TRUE(ParseCommandLine({"--screenshot", "a.png", "--dev-menu"}).options.devMenu);
    EXPECT_FALSE(ParseCommandLine({}).options.devMenu);
}

TEST(CommandLine, RejectsWhatItCannotRun) {
    const std::vector<std::vector<std::string>> bad = {
        {"--headless"},                                      // no frame count
        {"--headless", "--frames"},                          // count missing
        {"--headless", "--frames", "-3"},                    // negative
        {"--headless", "--frames", "12x"},                   // not a number
        {"--frames", "3"},                                   // frames without headless
        {"--headless", "--frames", "3", "--autoplay", "2"},  // two modes at once
        {"--autoplay", "3"},                                 // autoplay without headless
        {"--data-dir"},                                      // folder missing
        {"--bogus"},                                         // unknown
        {"board"},                                           // level missing
        {"--headless", "--autoplay", "2", "--consent"},      // nobody there to accept
        {"--seed", "x"},                                     // not a number
        {"--record"},                                        // file missing
        {"--screenshot", "a.png", "--record", "r.jsonl"},    // a picture is not a played run
        {"board", "3", "--record", "r.jsonl"},               // nor is a board
        {"replay"},                                          // file missing
        {"replay", "r.jsonl", "--autoplay", "3"},            // a replay plays what the file holds
    };
    for (const auto& args : bad) EXPECT_FALSE(ParseCommandLine(args).error.empty()) << args.size();
}

TEST(CommandLine, ServeAndTheBackendOption) {
    ParseResult serve = ParseCommandLine({"serve", "--port", "0", "--sheets", "/tmp/s", "--posts", "/tmp/p.jsonl"});
    ASSERT_TRUE(serve.error.empty()) << serve.error;
    EXPECT_EQ(serve.options.mode, Mode::Serve);
    EXPECT_EQ(serve.options.servePort, 0);
    EXPECT_EQ(serve.options.sheetsDir, "/tmp/s");
    EXPECT_EQ(serve.options.postsFile, "/tmp/p.jsonl");
    EXPECT_EQ(ParseCommandLine({"serve"}).options.servePort, 8765);

    ParseResult backend = ParseCommandLine({"--headless", "--autoplay", "5", "--backend", "http://127.0.0.1:9/"});
    ASSERT_TRUE(backend.error.empty()) << backend.error;
    EXPECT_EQ(backend.options.mode, Mode::Autoplay);
    EXPECT_EQ(backend.options.backend, "http://127.0.0.1:9");

    const std::vector<std::vector<std::string>> bad = {
        {"serve", "--port", "65536"},
        {"serve", "--port", "-1"},
        {"serve", "--sheets"},
        {"serve", "--backend", "http://127.0.0.1:9"},  // serve is the backend
        {"serve", "--headless", "--frames", "3"},
        {"--headless", "--frames", "3", "--port", "9"},  // serve's options without serve
        {"--backend", "127.0.0.1:9"},                    // no scheme
        {"--backend", "http://127.0.0.1:9/time"},        // a path
        {"--backend", "http://user:pass@127.0.0.1:9"},
        {"--backend"},
    };
    for (const auto& args : bad) EXPECT_FALSE(ParseCommandLine(args).error.empty()) << args.back();
    EXPECT_EQ(ParseCommandLine({"--backend", "ftp://x"}).error,
              "--backend must start with http:// or https://, like http://127.0.0.1:8765");
}

TEST(CommandLine, VerboseIsAWindowSwitchAndTheHelpSaysWhereLevelAndFramesApply) {
    EXPECT_TRUE(ParseCommandLine({"--verbose"}).options.verbose);
    EXPECT_FALSE(ParseCommandLine({}).options.verbose);
    const std::string help = UsageText();
    const size_t window = help.find("open the game window");
    const size_t level = help.find("[--level N]");
    const size_t verbose = help.find("[--verbose]");
    const size_t screenshot = help.find("--screenshot FILE");
    ASSERT_NE(window, std::string::npos);
    EXPECT_GT(level, window);
    EXPECT_LT(level, screenshot) << "listed under the window";
    EXPECT_NE(verbose, std::string::npos);
    EXPECT_NE(help.find("[--level N]", screenshot), std::string::npos) << "and under --screenshot";
    EXPECT_NE(help.find("[--frames K]", screenshot), std::string::npos);
    // Rolls are numbered from 1, as `board` prints them: 0 is no roll.
    EXPECT_FALSE(ParseCommandLine({"--screenshot", "a.png", "--taps", "1,4"}).error.size());
    EXPECT_NE(help.find("numbered as `board` prints them, from 0"), std::string::npos);
}
