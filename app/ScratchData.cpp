/*
 * Picks the folder a run plays in and clears up after it. The constructor starts from the data
 * folder option and replaces it only when PlaysInScratch says so. The destructor acts on m_Scratch
 * alone, so a folder the user named is left in place.
 */
#include "app/ScratchData.h"

#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "platform/engine/Log.h"

namespace Zorvo::App {

bool PlaysInScratch(const Options& options) {
    if (!options.dataDir.empty()) return false;
    switch (options.mode) {
        case Mode::Autoplay:
        case Mode::Screenshot: return true;
        case Mode::Window: return options.level > 0;
        default: return false;
    }
}

ScratchData::ScratchData(const Options& options) : m_DataDir(options.dataDir) {
    if (!PlaysInScratch(options)) return;
    const std::string pattern = (std::filesystem::temp_directory_path() / "unwind-scratch-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data())) {
        m_Scratch = name.data();
    } else {
        m_Scratch = (std::filesystem::temp_directory_path() / "unwind-scratch").string();
        engine::Log::Error("scratch data: cannot make a folder from " + pattern + "; playing in " + m_Scratch);
        // The fixed name may hold an earlier run's files, so it is emptied first.
        std::error_code ec;
        std::filesystem::remove_all(m_Scratch, ec);
    }
    m_DataDir = m_Scratch;
}

ScratchData::~ScratchData() {
    if (m_Scratch.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(m_Scratch, ec);
    if (ec) engine::Log::Warning("scratch data: could not remove " + m_Scratch + ": " + ec.message());
}

}  // namespace Zorvo::App
