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
}

TEST(CommandLine, RejectsWhatItCannotRun) {
    const std::vector<std::vector<std::string>> bad = {
        {"--headless"},                      // no frame count
        {"--headless", "--frames"},          // count missing
        {"--headless", "--frames", "-3"},    // negative
        {"--headless", "--frames", "12x"},   // not a number
        {"--frames", "3"},                   // frames without headless
        {"--headless", "--frames", "3", "--autoplay", "2"},  // two modes at once
        {"--autoplay", "3"},                 // autoplay without headless
        {"--data-dir"},                      // folder missing
        {"--bogus"},                         // unknown
        {"board"},                           // level missing
    };
    for (const auto& args : bad) EXPECT_FALSE(ParseCommandLine(args).error.empty()) << args.size();
}
