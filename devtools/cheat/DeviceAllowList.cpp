/*
 * Reads a JSON array of ids and tells whether a device's id is among them. The path form of Holds
 * calls Read and then the list form, so the file is read again on each call. A file that gives no
 * list counts as no match, just as an empty array does.
 */
#include "devtools/cheat/DeviceAllowList.h"

#include <nlohmann/json.hpp>

#include "platform/engine/FileText.h"
#include "platform/engine/Log.h"

namespace Zorvo::DeviceAllowList {

namespace {

// Returns a view into the argument, so the argument's text must outlive it. For " ab " the first
// kept index is 1 and the last 2, which gives a length of 2.
std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

void Refuse(const std::string& path, const std::string& why) {
    engine::Log::Warning("developer menu: the device allow-list " + path + " " + why +
                         "; the menu stays locked until the code is typed");
}

}  // namespace

std::optional<std::vector<std::string>> Read(const std::string& path) {
    engine::FileText file = engine::ReadFileText(path);
    if (!file.ok()) {
        Refuse(path, "cannot be read (" + file.error + ")");
        return std::nullopt;
    }
    const nlohmann::json root = nlohmann::json::parse(file.text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_array()) {
        Refuse(path, root.is_discarded() ? "is not valid JSON" : "is not a JSON array of ids");
        return std::nullopt;
    }
    std::vector<std::string> ids;
    ids.reserve(root.size());
    for (size_t i = 0; i < root.size(); ++i) {
        if (!root[i].is_string()) {
            // The log names the entry's index, not its content, and the remaining ids are still
            // read.
            engine::Log::Warning("developer menu: " + path + ": [" + std::to_string(i) + "] is not a text; skipped");
            continue;
        }
        ids.push_back(root[i].get<std::string>());
    }
    return ids;
}

bool Holds(const std::vector<std::string>& ids, std::string_view deviceId) {
    // Read keeps the ids as written, so both sides are trimmed here. The comparison itself is
    // exact, including upper and lower case.
    const std::string_view device = Trimmed(deviceId);
    if (device.empty()) return false;
    for (const std::string& id : ids)
        if (Trimmed(id) == device) return true;
    return false;
}

bool Holds(const std::string& path, std::string_view deviceId) {
    std::optional<std::vector<std::string>> ids = Read(path);
    return ids && Holds(*ids, deviceId);
}

}  // namespace Zorvo::DeviceAllowList
