/*
 * Checks when a run gets a throwaway data folder instead of the player's own. The first two tests
 * work in this process, on parsed options and on the ScratchData objects built from them; the
 * third starts the real executable and looks at what it left on disk. That one steers the child
 * through an environment variable, which the whole test process shares.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/ScratchData.h"
#include "tests/app/RunUnwind.h"

using namespace Zorvo::App;

namespace {

TEST(ScratchData, RunsThatAreNotThePlayersOwnPlayInAScratchFolderUnlessADataDirIsNamed) {
    // `--headless` does not decide the answer by itself: with `--frames 5` it is false, with
    // `--autoplay 3` true, and adding `--data-dir` turns that back to false.
    struct Case {
        std::vector<std::string> args;
        bool scratch;
    } cases[] = {
        {{}, false},
        {{"--level", "7"}, true},
        {{"--level", "7", "--data-dir", "/tmp/mine"}, false},
        {{"--headless", "--autoplay", "3"}, true},
        {{"--headless", "--autoplay", "3", "--data-dir", "/tmp/mine"}, false},
        {{"--screenshot", "a.png"}, true},
        {{"--screenshot", "a.png", "--data-dir", "/tmp/mine"}, false},
        {{"--headless", "--frames", "5"}, false},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseCommandLine(c.args);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(PlaysInScratch(r.options), c.scratch) << ::testing::PrintToString(c.args);
    }
}

TEST(ScratchData, TheFolderIsFreshAndGoesWithTheRun) {
    ParseResult r = ParseCommandLine({"--headless", "--autoplay", "1"});
    std::string made;
    {
        ScratchData a(r.options);
        // Both are alive at once and built from the same options, so equal paths would mean two
        // runs sharing one folder.
        ScratchData b(r.options);
        ASSERT_TRUE(a.isScratch());
        made = a.dataDir();
        EXPECT_NE(a.dataDir(), b.dataDir());
        EXPECT_TRUE(std::filesystem::is_directory(made));
        EXPECT_TRUE(std::filesystem::is_empty(made));
    }
    EXPECT_FALSE(std::filesystem::exists(made));
    ParseResult named = ParseCommandLine({"--headless", "--autoplay", "1", "--data-dir", "/tmp/mine"});
    ScratchData kept(named.options);
    EXPECT_FALSE(kept.isScratch());
    EXPECT_EQ(kept.dataDir(), "/tmp/mine");
}

// The real executable with the player's data folder under a home of its own: neither a bot's run nor
// a picture of a chosen level leaves anything there.
TEST(ScratchData, AutoplayAndScreenshotsLeaveThePlayersSaveAlone) {
    // TempDataDir only deletes the old folder and returns its path, so the folder still has to be
    // created.
    const std::string home = apptest::TempDataDir("scratch-home");
    std::filesystem::create_directories(home);
    // The child inherits it; put back afterwards so other tests see the machine's own.
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv; `before` is later tested only
    // for null, which tells an unset variable from an empty one.
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const std::string shot = home + "-shot.png";
    for (const std::string& args :
         {std::string("--headless --autoplay 1"), "--screenshot " + shot + " --level 4 --taps 1,2 --frames 5"}) {
        SCOPED_TRACE(args);
        apptest::RunResult r = apptest::RunUnwind(args);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(home) / "unwind")) << r.output;
    }
    if (before)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove(shot);
}

}  // namespace
