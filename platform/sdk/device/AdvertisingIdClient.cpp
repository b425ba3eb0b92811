/*
 * Gives the installation a lasting random id kept in a small text file. An ask reads the file and
 * returns the id in it; if the file is absent or holds no valid id, a new one is made, written
 * through a temporary file and then returned. Nothing is cached, so each ask goes to the disk.
 * Failures come back in the answer's error text.
 */
#include "platform/sdk/device/AdvertisingIdClient.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/engine/Application.h"
#include "platform/engine/FileText.h"

namespace sdk {

namespace {

// 32 hex digits and 4 dashes.
constexpr size_t ID_LENGTH = 36;

bool IsDashAt(size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

// A random (version 4) id from the operating system's entropy, never from the game's random source:
// taking draws from that one would change what else it gives.
std::string NewId() {
    std::random_device entropy;
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = entropy();
        // Each draw supplies four bytes, lowest first, so four draws fill the sixteen.
        for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
    }
    // The version and variant bits are fixed: ab becomes 4b here and ff becomes bf below. The
    // third group therefore starts with 4 and the fourth with 8, 9, a or b.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);
    std::string id;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        id += hex;
    }
    return id;
}

std::string TrimLine(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// Writes beside the target and renames, so a crash leaves the old file or the new one, never half.
std::string WriteWhole(const std::string& path, const std::string& text) {
    // In the same folder, so the rename stays within one file system and can replace the target in
    // one step.
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return std::strerror(errno);
    // The order matters: the C buffer goes to the system, then the system's copy to the disk, all
    // before the rename. Otherwise a crash could leave the final name on a file without its
    // content.
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0 &&
                         fsync(fileno(file)) == 0;
    // Saved at once, because fclose may change errno.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    if (!written || !closed) {
        std::filesystem::remove(temporary, ec);
        return std::strerror(written ? errno : writeError);
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return "cannot take the name (" + ec.message() + ")";
    }
    return {};
}

}  // namespace

bool DesktopAdvertisingIdClient::IsAdvertisingId(const std::string& text) {
    // The length is checked first, so the loop sees exactly 36 characters. Upper-case hex is
    // refused; the version and variant digits are not checked.
    if (text.size() != ID_LENGTH) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool ok = IsDashAt(i) ? c == '-' : (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (!ok) return false;
    }
    return true;
}

AdvertisingIdInfo DesktopAdvertisingIdClient::GetAdvertisingIdInfo() {
    const std::string folder = m_dataFolder.empty() ? engine::Application::Get().persistentDataPath : m_dataFolder;
    AdvertisingIdInfo info;
    if (folder.empty()) {
        info.error = "Advertising id: there is no data folder to keep it in";
        return info;
    }
    const std::string path = folder + "/" + FILE_NAME;
    engine::FileText file = engine::ReadFileText(path, 4096);
    // A valid id is returned and a readable file without one falls through to a new id. An
    // unreadable file leads to a new id only if nothing has that name; symlink_status looks at the
    // link itself, so a dangling link counts as there and gives an error.
    if (file.ok()) {
        std::string kept = TrimLine(file.text);
        if (IsAdvertisingId(kept)) {
            info.id = std::move(kept);
            return info;
        }
        info.note = "Advertising id: " + path + " holds no id; a new one replaces it";
    } else if (std::error_code ec;
               std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found) {
        // There, but not readable: replacing it could throw away the id this installation has.
        info.error = "Advertising id: " + path + ": cannot read (" + file.error + ")";
        return info;
    }
    std::string id = NewId();
    // The id is handed out only once it is stored; otherwise the next ask would give a different
    // one.
    if (std::string why = WriteWhole(path, id + "\n"); !why.empty()) {
        info.error = "Advertising id: " + path + ": cannot keep a new id (" + why + ")";
        // The note promised a replacement that did not happen.
        info.note.clear();
        return info;
    }
    info.id = std::move(id);
    return info;
}

}  // namespace sdk
