#pragma once
// Reads a whole file into memory, or says why it could not. Every authored file of the game is read
// through here, so a missing file, a directory in its place, a permission problem or a failing read
// all end as a reason for the caller's log line, never as an exception or an abort.
//
// Usage:   FileText f = ReadFileText(path);
//          if (!f.ok()) Log::Error(path + ": cannot read (" + f.error + ")");
// Policy:  a file larger than `maxBytes` is refused rather than read in part: a cut-off asset would
//          fail further away from its cause, and a device file such as /dev/zero never ends.
// Failure: `error` says why in lower case ("no such file or directory", "is a directory",
//          "permission denied", "larger than 16777216 bytes"); `text` is then empty.
// Thread:  any; blocking I/O, so not for the frame loop.
#include <cstddef>
#include <string>

namespace engine {

struct FileText {
    std::string text;
    std::string error;  // empty when the whole file was read

    bool ok() const { return error.empty(); }
};

constexpr size_t MAX_FILE_TEXT_BYTES = size_t{16} << 20;

FileText ReadFileText(const std::string& path, size_t maxBytes = MAX_FILE_TEXT_BYTES);

}  // namespace engine
