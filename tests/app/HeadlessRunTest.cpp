/*
 * Runs the unwind program through its command line and judges it by exit status and printed text:
 * a short headless run, then help, version and a frame count that is not a number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/RunUnwind.h"

using apptest::RunResult;
using apptest::RunUnwind;
using apptest::TempDataDir;

TEST(Headless, RunsFramesAndWakesTheBusBeforeStartingIt) {
    std::string dir = TempDataDir("frames");
    RunResult r = RunUnwind("--headless --frames 5 --data-dir " + dir);
    ASSERT_EQ(r.status, 0) << r.output;
    size_t awake = r.output.find("EventController Awake");
    size_t start = r.output.find("EventController Start");
    ASSERT_NE(awake, std::string::npos) << r.output;
    ASSERT_NE(start, std::string::npos) << r.output;
    EXPECT_LT(awake, start);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "prefs.sqlite"));
}

TEST(Headless, HelpVersionAndBadArguments) {
    RunResult help = RunUnwind("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless --frames N"), std::string::npos);
    RunResult version = RunUnwind("--version");
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: text printed ahead of the name fails it.
    EXPECT_EQ(version.output.rfind("unwind ", 0), 0u) << version.output;
    RunResult bad = RunUnwind("--headless --frames nine");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("--frames"), std::string::npos);
}
