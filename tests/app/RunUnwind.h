#pragma once
// Runs the real `unwind` executable as a script would, and scratch data folders for it.
#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace apptest {

struct RunResult {
    int status;
    std::string output;
};

// stderr is folded into stdout.
inline RunResult RunUnwind(const std::string& args) {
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

// An empty folder that no earlier run left anything in.
inline std::string TempDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("unwind-app-test-" + name);
    std::filesystem::remove_all(dir);
    return dir.string();
}

}  // namespace apptest
