/*
 * Chooses the persistent data folder, creates it and publishes its path. Resolve only computes a
 * path, trying the override, then XDG_DATA_HOME, then HOME. Setup stores the result only once the
 * folder exists, in the held CurrentFolder and in the current Runtime's application if there is
 * one, so a failed Setup leaves what Current returns unchanged.
 */
#include "platform/engine/DataPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceSet.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct CurrentFolder {
    std::string path;
};

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Gives an absolute, normalised path without a trailing slash: with /home/u as working folder,
// "a/../b/" becomes "/home/u/b". A lone "/" is kept.
std::string Clean(const fs::path& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    if (ec) abs = p;
    std::string text = abs.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

std::string DataPaths::Resolve(std::string_view overrideDir) {
    if (!overrideDir.empty()) return Clean(fs::path(overrideDir));
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return Clean(fs::path(xdg) / APP_FOLDER);
    std::string home = Env("HOME");
    if (!home.empty()) return Clean(fs::path(home) / ".local" / "share" / APP_FOLDER);
    return {};
}

bool DataPaths::Setup(std::string_view overrideDir) {
    std::string dir = Resolve(overrideDir);
    if (dir.empty()) {
        Log::Error("DataPaths: no data folder: neither --data-dir, XDG_DATA_HOME nor HOME is set");
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::error_code probe;
    // The probe has its own error code so that ec still holds the creation error for the message.
    if (ec || !fs::is_directory(dir, probe)) {
        Log::Error("DataPaths: cannot create the data folder \"" + dir + "\" (" +
                   (ec ? ec.message() : std::string("a file is in the way")) + ")");
        return false;
    }
    Held<CurrentFolder>().path = dir;
    if (Runtime* rt = Runtime::TryCurrent()) rt->application().persistentDataPath = dir;
    return true;
}

const std::string& DataPaths::Current() { return Held<CurrentFolder>().path; }

}  // namespace engine
