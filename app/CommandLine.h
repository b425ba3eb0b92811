#pragma once
// The `unwind` command line: what the player or developer asked this run to do.
#include <optional>
#include <string>
#include <vector>

namespace Zorvo::App {

enum class Mode { Window, Help, Version, Headless, Autoplay, Board };

struct Options {
    Mode mode = Mode::Window;
    int frames = 0;             // --headless --frames N
    int autoplayLevels = 0;     // --headless --autoplay N
    std::string dataDir;        // --data-dir DIR; empty: the platform default
    std::string assetsDir;      // --assets DIR; empty: the built-in path
    std::string boardLevel;     // unwind board LEVEL (checked by the board command itself)
    bool json = false;          // unwind board LEVEL --json
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace Zorvo::App
