#pragma once
// Replaces one value inside the text of a JSON asset and leaves every other byte as it was, so an
// imported table changes only its own lines of a hand-formatted file.
//
//   JsonEdit edit = ReplaceJsonValue(text, {"levelConfig", "listLevelDatas"}, newRows);
//   if (edit.ok()) Write(edit.text);
//
// Policy: the new value is written the way the shipped assets are: a list of objects one element per
// line, an object holding such a list one member per line, everything else on one line with ", " and
// ": "; the lines are indented two spaces deeper than the line the value starts on. The result is parsed
// back and must equal the old document with just that value replaced.
// Failure: `error` says why (not JSON, the path names no value, the check failed); `text` is then empty.
// Thread: any.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Zorvo {

struct JsonEdit {
    std::string text;
    std::string error;

    bool ok() const { return error.empty(); }
};

// `path` names members from the root object down.
JsonEdit ReplaceJsonValue(std::string_view text, const std::vector<std::string>& path,
                          const nlohmann::ordered_json& value);

// One line: {"index": 1, "board": "board_01"}. Text that is not UTF-8 is written with replacement
// characters.
std::string InlineJson(const nlohmann::ordered_json& value);

}  // namespace Zorvo
