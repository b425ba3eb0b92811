/*
 * Runs one chain of steps on a temporary file: create, set permissions, write, flush, close,
 * rename. The first failure stores its reason in a string, and a non-empty reason makes the later
 * steps skip themselves, so the target's name is touched only by the rename. The folder is flushed
 * last, and a failure there is not reported.
 */
#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

// Reads errno, so call it right after the failing step, before another call overwrites it.
std::string Reason(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // A write may take only part of the text; the rest goes out on the next turn.
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself survive a power cut.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string WriteFileAtomically(const std::string& path, std::string_view text) {
    const std::filesystem::path target(path);
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return Reason("cannot make a temporary file beside it");

    std::string why;
    struct stat old {};
    // mkstemp makes the file private; a new asset is as readable as any other.
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? old.st_mode & 07777 : 0644;
    if (::fchmod(fd, mode) != 0) why = Reason("cannot set its permissions");
    if (why.empty() && !WriteAll(fd, text)) why = Reason("cannot write");
    if (why.empty() && ::fsync(fd) != 0) why = Reason("cannot flush to disk");
    // Closes even after a failure, but keeps the earlier reason.
    if (::close(fd) != 0 && why.empty()) why = Reason("cannot close");
    if (why.empty() && ::rename(temp.c_str(), path.c_str()) != 0) why = Reason("cannot rename the temporary file");
    if (!why.empty()) {
        ::unlink(temp.c_str());
        return why;
    }
    SyncFolder(target.parent_path());
    return {};
}

}  // namespace engine
