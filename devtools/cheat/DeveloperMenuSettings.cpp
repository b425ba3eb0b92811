/*
 * Builds the menu's settings from the assets folder: Load reads the file and hands its text to
 * ReadSeedOffset, which returns the offset or nothing. The checks run from the outside in (valid
 * JSON, an object, the member, its type and range), and the first that fails logs one error and
 * ends the reading.
 */
#include "devtools/cheat/DeveloperMenuSettings.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/FileText.h"
#include "platform/engine/Log.h"

namespace Zorvo {

namespace {
constexpr std::string_view SEED_MEMBER = "codeSeedOffset";
}

std::optional<int32_t> DeveloperMenuSettings::ReadSeedOffset(std::string_view text, std::string_view file) {
    const std::string where(file);
    // Parsed without exceptions: a parse error's message quotes the text it stopped at.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        engine::Log::Error(where + ": not valid JSON; the developer menu's daily code is off");
        return std::nullopt;
    }
    if (!root.is_object()) {
        engine::Log::Error(where + ": expected an object; the developer menu's daily code is off");
        return std::nullopt;
    }
    // An unknown member is named by its key alone, without its value, and does not stop the
    // reading.
    for (const auto& [key, value] : root.items())
        if (key != SEED_MEMBER) engine::Log::Warning(where + ": " + key + ": unknown field, ignored");
    auto it = root.find(SEED_MEMBER);
    if (it == root.end()) {
        engine::Log::Error(where + ": " + std::string(SEED_MEMBER) +
                           ": missing; the developer menu's daily code is off");
        return std::nullopt;
    }
    // The JSON library stores non-negative integers as unsigned and negative ones as signed, so
    // each kind is compared in its own 64-bit type before the cast below. 3000000000 fails the
    // first bound, -3000000000 the second, and 5.0 or "5" is no integer at all.
    if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<uint64_t>() > INT32_MAX) ||
        (!it->is_number_unsigned() && (it->get<int64_t>() < INT32_MIN || it->get<int64_t>() > INT32_MAX))) {
        engine::Log::Error(where + ": " + std::string(SEED_MEMBER) +
                           ": must be a whole number that fits in 32 bits; the developer menu's daily code is off");
        return std::nullopt;
    }
    return static_cast<int32_t>(it->get<int64_t>());
}

DeveloperMenuSettings DeveloperMenuSettings::Load(const std::string& assetsFolder) {
    DeveloperMenuSettings s;
    // Set before the settings file is read, so the early return still carries the allow-list's
    // path.
    s.allowListPath = assetsFolder + "/" + std::string(ALLOW_LIST_FILE);
    const std::string path = assetsFolder + "/" + std::string(FILE_NAME);
    engine::FileText file = engine::ReadFileText(path);
    if (!file.ok()) {
        engine::Log::Error(path + ": cannot read (" + file.error + "); the developer menu's daily code is off");
        return s;
    }
    s.codeSeedOffset = ReadSeedOffset(file.text, path);
    return s;
}

}  // namespace Zorvo
