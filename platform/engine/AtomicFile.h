#pragma once
// Writes a whole file so that a reader, or the next run after a crash, sees either the old content or
// the new one, never a mix: the text goes to a temporary file beside the target, is flushed to disk, and
// then takes the target's name in one rename.
//
//   std::string why = WriteFileAtomically(path, text);
//   if (!why.empty()) err << path << ": not written (" << why << ")\n";
//
// Policy: an existing file's permission bits are kept; a new file is rw-r--r--. Failure: the reason in lower
// case, the target untouched and no temporary file left behind. Thread: any; blocking I/O.
#include <string>
#include <string_view>

namespace engine {

// Empty on success.
std::string WriteFileAtomically(const std::string& path, std::string_view text);

}  // namespace engine
