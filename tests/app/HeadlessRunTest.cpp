#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct RunResult {
    int status;
    std::string output;
};

// Runs the real executable with stderr folded into stdout, as a script would see it.
RunResult RunUnwind(const std::string& args) {
    std::string command = std::string(UNWIND_EXE) + " " + args + " 2>&1";
    RunResult result{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

std::string TempDataDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("unwind-app-test-" + std::string(name));
    std::filesystem::remove_all(dir);
    return dir.string();
}

}  // namespace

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
    EXPECT_EQ(version.output.rfind("unwind ", 0), 0u) << version.output;
    RunResult bad = RunUnwind("--headless --frames nine");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("--frames"), std::string::npos);
}
