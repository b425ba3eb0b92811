#pragma once
// Where the game keeps its files: a --data-dir override, else $XDG_DATA_HOME/unwind, else
// ~/.local/share/unwind. Application::persistentDataPath follows the folder set up here.
//
// The current folder belongs to the live runtime (a new runtime starts with none); with no live
// runtime it is the process's own (ServiceSet.h). Main thread only.
#include <string>
#include <string_view>

namespace engine {

class DataPaths {
public:
    static constexpr const char* APP_FOLDER = "unwind";

    // The folder for an override (empty: none) and the environment, as an absolute path without a
    // trailing slash. Empty when there is neither an override, nor XDG_DATA_HOME, nor HOME.
    static std::string Resolve(std::string_view overrideDir);
    // Resolves the folder, creates it and makes it the current one (also for the running
    // application). False, with an error line naming the folder, when it cannot be created.
    static bool Setup(std::string_view overrideDir = {});
    // The folder of the last successful Setup in this runtime; empty before.
    static const std::string& Current();
};

}  // namespace engine
