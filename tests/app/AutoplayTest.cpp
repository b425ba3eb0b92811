#include <gtest/gtest.h>

#include <regex>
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
