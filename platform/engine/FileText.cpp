/*
 * Reads a file through POSIX calls into one string, turning a failed call or an excess of size
 * into a reason in `error`. An empty file is a success with empty text.
 */
#include "platform/engine/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <system_error>

namespace engine {

namespace {

// tolower needs a value in the unsigned char range, hence the inner cast.
std::string Reason(int error) {
    std::string text = std::generic_category().message(error);
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// Closes the descriptor on every way out of ReadFileText; copying is deleted because two owners
// would close it twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

FileText ReadFileText(const std::string& path, size_t maxBytes) {
    FileText out;
    auto fail = [&](std::string why) {
        out.text.clear();
        out.error = std::move(why);
        return out;
    };
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";

    int fd = -1;
    do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return fail(Reason(errno));
    Descriptor file(fd);

    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return fail(Reason(errno));
    // Opening a directory for reading succeeds on Linux; only the read would fail.
    if (S_ISDIR(info.st_mode)) return fail(Reason(EISDIR));
    if (S_ISREG(info.st_mode)) {
        // Refuses early, before any memory is reserved. A size of exactly maxBytes passes.
        if (static_cast<unsigned long long>(info.st_size) > maxBytes) return fail(tooLarge);
        out.text.reserve(static_cast<size_t>(info.st_size));
    }

    char chunk[1 << 14];
    for (;;) {
        ssize_t n = ::read(file.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(Reason(errno));
        }
        if (n == 0) break;
        // The limit is checked again because pipes and devices report no useful size and a file
        // can grow while it is read.
        if (out.text.size() + static_cast<size_t>(n) > maxBytes) return fail(tooLarge);
        out.text.append(chunk, static_cast<size_t>(n));
    }
    return out;
}

}  // namespace engine
