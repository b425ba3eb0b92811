#pragma once
// Reads typed fields out of an authored JSON asset and keeps every problem it meets as a line that
// names the file and the field, so a designer can fix the asset without reading code.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Material.h"
#include "platform/engine/Math.h"
#include "platform/tween/Curve.h"

namespace Zorvo {

class ConfigJsonReader {
public:
    using Json = nlohmann::json;

    explicit ConfigJsonReader(std::string file) : m_file(std::move(file)) {}

    const std::string& file() const { return m_file; }
    const std::vector<std::string>& errors() const { return m_errors; }
    const std::vector<std::string>& warnings() const { return m_warnings; }
    bool hasErrors() const { return !m_errors.empty(); }

    // "<file>: <path>: <what>"; kept and written to the log at once.
    void Error(std::string_view path, std::string_view what);
    void Warning(std::string_view path, std::string_view what);

    // Path of a member or an element below `path`.
    static std::string Child(std::string_view path, std::string_view key);
    static std::string Element(std::string_view path, size_t index);

    // The member `key` of `obj`, or null. A missing required member is an error.
    const Json* Member(const Json& obj, std::string_view path, std::string_view key, bool required);
    // An error unless `value` is an object / array.
    bool ExpectObject(const Json& value, std::string_view path);
    bool ExpectArray(const Json& value, std::string_view path);
    // Warns about members not in `known`: usually a typo that would otherwise go unnoticed.
    void WarnUnknownMembers(const Json& obj, std::string_view path, const std::vector<std::string_view>& known);

    // Each reader leaves `out` alone when the member is absent (optional) or wrong, and returns
    // whether it stored a value.
    bool ReadInt(const Json& obj, std::string_view path, std::string_view key, int32_t& out, bool required = true);
    bool ReadFloat(const Json& obj, std::string_view path, std::string_view key, float& out, bool required = true);
    bool ReadString(const Json& obj, std::string_view path, std::string_view key, std::string& out,
                    bool required = true);
    bool ReadBool(const Json& obj, std::string_view path, std::string_view key, bool& out, bool required = true);
    bool ReadDouble(const Json& obj, std::string_view path, std::string_view key, double& out,
                    bool required = true);
    // [r, g, b] or [r, g, b, a], each in 0..1.
    bool ReadColor(const Json& obj, std::string_view path, std::string_view key, engine::Color& out,
                   bool required = true);
    // {"name", "color", "mark"}; the mark is one printable character the game's font draws, or empty.
    bool ReadMaterial(const Json& value, std::string_view path, engine::MaterialPtr& out);
    // {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}, tangents optional.
    bool ReadCurve(const Json& obj, std::string_view path, std::string_view key, tween::AnimationCurve& out,
                   bool required = true);

    // True when `mark` is empty or one character of plain ASCII / Latin-1 with a visible glyph.
    static bool IsDrawableMark(std::string_view mark);

private:
    std::string Line(std::string_view path, std::string_view what) const;

    std::string m_file;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_warnings;
};

}  // namespace Zorvo
