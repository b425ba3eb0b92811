#pragma once
// Runs that are not the player's own play keep away from the player's saved progress: a bot's
// autoplay, a screenshot and a window started on a chosen level play in a fresh scratch folder
// unless --data-dir names a folder (then that folder is used, as asked).
//
// Usage:   ScratchData scratch(options); SessionOptions{scratch.dataDir(), ...}
// Policy:  the scratch folder is unique to the run (made with mkdtemp under the temp folder) and
//          removed with everything in it when the ScratchData goes.
// Failure: a folder that cannot be made is a log line; dataDir() is then a fixed path under the
//          temp folder, still never the player's.
// Thread:  main thread.
#include <string>

#include "app/CommandLine.h"

namespace Zorvo::App {

// Whether this run plays in a scratch folder instead of the one the save lives in.
bool PlaysInScratch(const Options& options);

class ScratchData {
public:
    explicit ScratchData(const Options& options);
    ~ScratchData();
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    // The folder the run plays in: --data-dir's, the scratch folder, or empty for the default.
    const std::string& dataDir() const { return m_DataDir; }
    bool isScratch() const { return !m_Scratch.empty(); }

private:
    std::string m_DataDir;
    std::string m_Scratch;
};

}  // namespace Zorvo::App
