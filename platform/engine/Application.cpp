/*
 * Answers questions about the surroundings of the application: device and system names, network
 * state and safe area, and it hands links to another program. The host's texts are read once per
 * process, cleaned and capped, and texts set on an Application take their place. OpenURL lets a
 * link through to the launcher only if UrlRefusal finds nothing against it, and LaunchDetached
 * starts a program from a list of arguments, not a command line. The network state is shared by
 * the whole process.
 */
#include "platform/engine/Application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/engine/Log.h"

extern char** environ;

namespace engine {
namespace {

constexpr size_t MAX_URL_LENGTH = 4096;
// Host texts go into web forms and log lines; a broken file must not make them huge.
constexpr size_t MAX_DEVICE_TEXT = 200;

std::atomic<NetworkReachability> s_desktopNetwork{NetworkReachability::ReachableViaLocalAreaNetwork};

// Control characters become spaces, runs of spaces one, no space at either end.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up are not blanks, so UTF-8 names keep their letters.
        const bool blank = c < 0x20 || c == 0x7f || c == ' ';
        if (blank) {
            // A leading blank is dropped because nothing has been written yet; a tab and a newline
            // between two words leave one space.
            if (!out.empty() && out.back() != ' ') out.push_back(' ');
        } else {
            out.push_back(ch);
        }
        if (out.size() >= MAX_DEVICE_TEXT) break;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string ReadSmallFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // Reads at most 16 KiB. A shorter file ends the read early, and gcount tells how much arrived;
    // a file that cannot be opened gives an empty text, the same as an empty file.
    std::string text(16 * 1024, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

// One os-release value: quotes removed, backslash escapes undone.
std::string ReleaseValue(std::string_view raw) {
    // Quotes go only as a matching pair, and the size check keeps a lone quote from counting as
    // both ends.
    if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front()) {
        raw = raw.substr(1, raw.size() - 2);
    }
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        // Skips the backslash and copies what follows as it stands. A backslash at the very end
        // has nothing to escape and is kept.
        if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
        out.push_back(raw[i]);
    }
    return out;
}

std::string ReleaseField(std::string_view osRelease, std::string_view key) {
    size_t start = 0;
    while (start < osRelease.size()) {
        size_t end = osRelease.find('\n', start);
        if (end == std::string_view::npos) end = osRelease.size();
        std::string_view line = osRelease.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The equals sign must follow the key directly, so VERSION does not match a VERSION_ID
        // line. The size check comes first to keep that index in range. The first matching line
        // wins.
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=') {
            return Printable(ReleaseValue(line.substr(key.size() + 1)));
        }
        start = end + 1;
    }
    return {};
}

struct HostText {
    std::string deviceModel;
    std::string operatingSystem;
};

const HostText& Host() {
    // Filled on first use; C++ makes this safe when several threads arrive together, and the
    // reference handed out stays valid until the program exits.
    static const HostText host = [] {
        HostText h;
        utsname u{};
        const bool haveUname = uname(&u) == 0;
        h.operatingSystem = OperatingSystemText(ReadSmallFile("/etc/os-release"), haveUname ? u.sysname : "",
                                                haveUname ? u.release : "");
        const std::string vendor = Printable(ReadSmallFile("/sys/devices/virtual/dmi/id/sys_vendor"));
        const std::string product = Printable(ReadSmallFile("/sys/devices/virtual/dmi/id/product_name"));
        h.deviceModel = Printable(vendor + " " + product);
        // With no vendor or product text the processor type stands in, as in "x86_64 desktop". If
        // uname failed as well, "desktop" remains, so the model is never empty.
        if (h.deviceModel.empty()) h.deviceModel = Printable(std::string(haveUname ? u.machine : "") + " desktop");
        return h;
    }();
    return host;
}

// Folds ASCII capitals by hand, whatever the locale; lowerName must already be in lower case.
bool SchemeIs(std::string_view scheme, std::string_view lowerName) {
    if (scheme.size() != lowerName.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        const char c = scheme[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lowerName[i]) return false;
    }
    return true;
}

}  // namespace

// Every platform other than the iPhone, the desktop included, counts as Android here.
RuntimePlatform ConfigPlatform(RuntimePlatform p) {
    return p == RuntimePlatform::IPhonePlayer ? RuntimePlatform::IPhonePlayer : RuntimePlatform::Android;
}

// True means only that the program started: its exit status is dropped. On failure errno holds the
// reason, ready for a caller such as OpenURL to log.
bool LaunchDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) {
        errno = EINVAL;
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow the strings in argv, which outlive the call, and the list has to end
    // with a null.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The opener (and the browser it starts) gets no input and none of the game's open files, such
    // as the preferences store or web sockets.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Starts at 3, so the opener keeps standard output and error and its messages still show up.
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
#endif
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, args[0], &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (err != 0) {
        // posix_spawnp returns its error instead of setting errno. Copying it after the clean-up
        // keeps that call from overwriting it.
        errno = err;
        return false;
    }
    // Nobody waits for the opener; this reaps it so it leaves no zombie behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

// An empty result means the link may be opened; anything else is a reason for the log. The
// character checks run first, so a scheme quoted in the last message is plain printable ASCII.
std::string UrlRefusal(std::string_view url) {
    if (url.empty()) return "the link is empty";
    if (url.size() > MAX_URL_LENGTH) return "the link is longer than " + std::to_string(MAX_URL_LENGTH) + " characters";
    for (size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        const std::string at = " at position " + std::to_string(i);
        if (c == ' ') return "the link has a space" + at;
        if (c < 0x20 || c == 0x7f) return "the link has a control character" + at;
        if (c >= 0x80) return "the link has a byte outside ASCII" + at + " (percent-encode it)";
    }
    const size_t colon = url.find(':');
    // With no colon, or with one at the very start, the scheme is empty and the link ends at the
    // "no scheme" message.
    const std::string_view scheme = url.substr(0, colon == std::string_view::npos ? 0 : colon);
    const std::string_view rest = colon == std::string_view::npos ? std::string_view{} : url.substr(colon + 1);
    if (SchemeIs(scheme, "http") || SchemeIs(scheme, "https")) {
        // Something must follow the two slashes that does not already begin a path, query or
        // fragment: "//a" passes, while "//", "///a" and "//?q" are refused.
        if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/' || rest[2] == '?' || rest[2] == '#') {
            return "the web link has no host";
        }
        return {};
    }
    if (SchemeIs(scheme, "mailto")) {
        if (rest.empty()) return "the mail link has no address";
        return {};
    }
    if (scheme.empty()) return "the link has no scheme (only http, https and mailto links are opened)";
    return "the link's scheme \"" + std::string(scheme.substr(0, 16)) +
           "\" is not one that is opened (only http, https and mailto)";
}

std::string OperatingSystemText(std::string_view osRelease, std::string_view kernelName,
                                std::string_view kernelRelease) {
    std::string distribution = ReleaseField(osRelease, "PRETTY_NAME");
    if (distribution.empty())
        distribution = Printable(ReleaseField(osRelease, "NAME") + " " + ReleaseField(osRelease, "VERSION"));
    // With no pretty name, name "Foo", version "2" and kernel "Linux" "6.1" give "Foo 2 (Linux
    // 6.1)".
    const std::string kernel = Printable(std::string(kernelName) + " " + std::string(kernelRelease));
    if (distribution.empty() && kernel.empty()) return "unknown operating system";
    if (distribution.empty()) return kernel;
    if (kernel.empty()) return distribution;
    return distribution + " (" + kernel + ")";
}

void Application::SetDesktopNetwork(NetworkReachability reachability) { s_desktopNetwork.store(reachability); }

NetworkReachability Application::DesktopNetwork() { return s_desktopNetwork.load(); }

const std::string& Application::deviceModel() const { return m_deviceModel ? *m_deviceModel : Host().deviceModel; }

const std::string& Application::operatingSystem() const {
    return m_operatingSystem ? *m_operatingSystem : Host().operatingSystem;
}

void Application::SetDeviceText(std::string model, std::string operatingSystem) {
    // Never empty, as the host's text is not: an empty test value stands for the host's.
    model = Printable(model);
    operatingSystem = Printable(operatingSystem);
    m_deviceModel = model.empty() ? std::nullopt : std::optional<std::string>(std::move(model));
    m_operatingSystem = operatingSystem.empty() ? std::nullopt : std::optional<std::string>(std::move(operatingSystem));
}

PixelRect Application::safeArea() const {
    const PixelRect screen{0, 0, std::max(screenWidth, 0), std::max(screenHeight, 0)};
    if (!m_safeArea) return screen;
    // Clips the area to the screen, with y counted from the bottom. On 1080 by 1920, an area at
    // -20, 60 of size 1200 by 1900 becomes 0, 60 with size 1080 by 1860.
    const int left = std::max(m_safeArea->x, 0);
    const int bottom = std::max(m_safeArea->y, 0);
    const int right = std::min(m_safeArea->x + m_safeArea->width, screen.width);
    const int top = std::min(m_safeArea->y + m_safeArea->height, screen.height);
    // An area that misses the screen (set for a bigger one) would leave nothing to lay out in.
    if (right <= left || top <= bottom) return screen;
    return {left, bottom, right - left, top - bottom};
}

bool Application::OpenURL(const std::string& url) const {
    const std::string refusal = UrlRefusal(url);
    if (!refusal.empty()) {
        Log::Error("OpenURL: not opened, " + refusal);
        return false;
    }
    // Cleared first, so a launcher that fails without setting errno is not blamed on an older
    // error.
    errno = 0;
    if (!launcher || !launcher({urlOpener, url})) {
        // Saved at once, because building and writing the log line may change errno.
        const int err = errno;
        Log::Error("OpenURL: could not start " + urlOpener + (err ? std::string(" (") + std::strerror(err) + ")" : "") +
                   " to open " + url);
        return false;
    }
    Log::Info("OpenURL: " + urlOpener + " opens " + url);
    return true;
}

}  // namespace engine
