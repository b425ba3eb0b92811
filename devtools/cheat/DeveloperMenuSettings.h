#pragma once
// The developer menu's build settings, read from the assets folder: the seed offset of the daily code
// (developer_menu.json, {"codeSeedOffset": N} with N a 32-bit integer) and where the device allow-list
// lies ("PrebuildData", a JSON array of advertising ids, read when the code input opens).
//
//   DeveloperMenuSettings s = DeveloperMenuSettings::Load(assetsFolder);
//   if (s.codeSeedOffset) code = DailyCode::Today(*s.codeSeedOffset);
//
// Policy: the seed offset is a secret like the code it makes: no log line, message or screen shows
// it, not even when the file is broken (the reasons name the member, never its text).
// Failure: a missing or broken settings file is one error line; the menu then opens only through
// the allow-list or on a developer's run (--dev-menu), as no code can be made.
// Thread: any; blocking I/O, so read it before the scene.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zorvo {

struct DeveloperMenuSettings {
    static constexpr std::string_view FILE_NAME = "developer_menu.json";
    static constexpr std::string_view ALLOW_LIST_FILE = "PrebuildData.json";

    std::optional<int32_t> codeSeedOffset;
    std::string allowListPath;

    static DeveloperMenuSettings Load(const std::string& assetsFolder);
    // The same from a file's text; `file` names it in the error lines.
    static std::optional<int32_t> ReadSeedOffset(std::string_view text, std::string_view file);
};

}  // namespace Zorvo
