#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "app/AutoplayPlanner.h"
#include "tests/app/RunUnwind.h"

using namespace Zorvo::App;
using apptest::RunUnwind;
using apptest::TempDataDir;

TEST(AutoplayPlanner, GreedyOrderAndLookAhead) {
    struct Case {
        const char* why;
        BoardPicture board;
        int expected;
    } cases[] = {
        {"a pair in the tray is finished first", {{{1, 0}, {2, 3}, {4, 5}}, {3, 3, 5}, 6}, 1},
        {"a single comes before a new colour", {{{1, 0}, {2, 3}, {4, 5}}, {5}, 6}, 2},
        {"no paper left: nothing to tap", {{{}, {}}, {}, 6}, -1},
        // Making the pair of 5s leaves no room to clear the 0s: every line after it fills the tray.
        {"a single that leads to a full tray waits", {{{3, 5}, {0, 0, 0}}, {5}, 4}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseTap(c.board), c.expected) << c.why;
}

// Plays through the real executable: taps go through the pointer path and the progress is saved,
// so a second run goes on from where the first stopped.
TEST(Autoplay, PlaysLevelsAndContinuesFromTheSavedLevel) {
    std::string dir = TempDataDir("autoplay");
    apptest::RunResult first = RunUnwind("--headless --autoplay 3 --data-dir " + dir);
    ASSERT_EQ(first.status, 0) << first.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(first.output, m, std::regex(R"(autoplay: 3 levels, (\d+) wins)"))) << first.output;
    EXPECT_GT(std::stoi(m[1]), 0);
    EXPECT_NE(first.output.find("level 1 win moves 6 seconds"), std::string::npos) << first.output;

    apptest::RunResult second = RunUnwind("--headless --autoplay 1 --data-dir " + dir);
    ASSERT_EQ(second.status, 0) << second.output;
    ASSERT_TRUE(std::regex_search(first.output, m, std::regex(R"(now at level (\d+))")));
    const std::string next = m[1];
    EXPECT_NE(second.output.find("\nlevel " + next + " "), std::string::npos) << second.output;
}

// The A/B draw comes from the engine's random source: runs without a window start it from a fixed
// seed, so two fresh installs play and report the same; --seed picks another start.
TEST(Autoplay, FreshRunsRepeatExactlyAndTheSeedChoosesTheDraw) {
    auto run = [](const std::string& name, const std::string& extra) {
        apptest::RunResult r = RunUnwind("--headless --autoplay 4 " + extra + " --data-dir " + TempDataDir(name));
        EXPECT_EQ(r.status, 0) << r.output;
        std::smatch m;
        std::string summary =
            std::regex_search(r.output, m, std::regex(R"(autoplay: \d+ levels[^\n]*)")) ? m.str() : "";
        std::string variant = std::regex_search(r.output, m, std::regex(R"(AB Value: (\d+))")) ? m[1].str() : "";
        return std::pair{summary, variant};
    };
    const auto first = run("repeat-a", "");
    ASSERT_FALSE(first.first.empty());
    ASSERT_FALSE(first.second.empty());
    EXPECT_EQ(run("repeat-b", ""), first);
    std::set<std::string> variants;
    for (int seed = 0; seed < 6; ++seed) variants.insert(run("seed", "--seed " + std::to_string(seed)).second);
    EXPECT_EQ(variants.size(), 2u) << "six seeds draw both variants of the shipped test";
}
