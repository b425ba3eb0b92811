#pragma once
// Reads an authored JSON asset and keeps every problem it meets as a line that names the file and the
// field ("boards.json: boards[2].rolls[0][1]: expected a number"), so a designer can fix the asset
// without reading code.
//
// Usage:   a loader hands its file (or text) to LoadJsonAsset with a function that reads the root
//          through the Read* calls; each takes the object, that object's path and the member's key.
//          The reader's Error / Warning add checks of the loader's own.
// Policy:  a number must be finite in the precision it is kept at and inside the Limits the loader
//          states, which the error says (vectors default to +-MAX_COORDINATE); a member of an object
//          that the loader never asked for is a warning, so a typo or a field nothing reads does not
//          vanish silently; a key given twice in one object is an error, as one of its values would be
//          lost. Errors refuse the asset (the loader hands nothing out); warnings only inform.
// Failure: each line is logged at once (errors as error lines) and kept in errors() / warnings().
//          Reading never throws.
// Thread:  one reader per load, on one thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/AssetReport.h"
#include "platform/engine/Material.h"
#include "platform/engine/Math.h"

namespace engine {

// Where authored positions and sizes may lie: far beyond any view, well inside float precision.
constexpr double MAX_COORDINATE = 1e6;

// The values a number may take.
struct Limits {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool aboveMin = false;  // min itself excluded
    bool belowMax = false;  // max itself excluded

    static constexpr Limits Any() { return {}; }
    static constexpr Limits AtLeast(double min) { return {min}; }
    static constexpr Limits Above(double min) { return {min, std::numeric_limits<double>::infinity(), true}; }
    static constexpr Limits Between(double min, double max) { return {min, max}; }
    // From `min` up to, not including, `max`.
    static constexpr Limits UpTo(double min, double max) { return {min, max, false, true}; }
    // A position; a size or a scale (above 0).
    static constexpr Limits Coordinate() { return Between(-MAX_COORDINATE, MAX_COORDINATE); }
    static constexpr Limits Extent() { return {0, MAX_COORDINATE, true}; }

    bool Allows(double value) const;
    // "must not be negative", "must be above 0", "must be from 1 to 50", ...
    std::string Describe() const;
};

// One entry of a table of names for ReadEnum; any entry type with `name` and `value` serves.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

class AssetReader {
public:
    using Json = nlohmann::json;

    explicit AssetReader(std::string file);
    ~AssetReader();
    AssetReader(const AssetReader&) = delete;
    AssetReader& operator=(const AssetReader&) = delete;

    const std::string& file() const { return m_file; }
    const std::vector<std::string>& errors() const { return m_errors; }
    const std::vector<std::string>& warnings() const { return m_warnings; }
    bool hasErrors() const { return !m_errors.empty(); }

    // "<file>: <path>: <what>", the root's path shown as "(root)".
    void Error(std::string_view path, std::string_view what);
    void Warning(std::string_view path, std::string_view what);
    // "<file>: <what>", for the file as a whole ("cannot read (is a directory)").
    void FileError(std::string_view what);

    // Path of a member or an element below `path`.
    static std::string Child(std::string_view path, std::string_view key);
    static std::string Element(std::string_view path, size_t index);

    // The member `key` of `obj`, or null; a missing required member is an error. Asking counts as
    // reading: the member is not reported as unknown.
    const Json* Member(const Json& obj, std::string_view path, std::string_view key, bool required);
    // An error unless `value` is an object / a list.
    bool ExpectObject(const Json& value, std::string_view path);
    bool ExpectArray(const Json& value, std::string_view path);
    // A member that is authored but that nothing reads yet: a warning saying so when present.
    void NotReadYet(const Json& obj, std::string_view path, std::string_view key, std::string_view why);
    // The loader gave up on `obj` (it reported why): its members are not reported as unknown.
    void Skip(const Json& obj);
    // Warns about every member of a read object that was never asked for; LoadJsonAsset calls it.
    void WarnUnreadMembers();

    // Each reader leaves `out` alone when the member is absent (optional) or wrong, and returns
    // whether it stored a value.
    bool ReadInt(const Json& obj, std::string_view path, std::string_view key, int32_t& out, bool required = true,
                 const Limits& limits = {});
    bool ReadFloat(const Json& obj, std::string_view path, std::string_view key, float& out, bool required = true,
                   const Limits& limits = {});
    bool ReadDouble(const Json& obj, std::string_view path, std::string_view key, double& out, bool required = true,
                    const Limits& limits = {});
    bool ReadBool(const Json& obj, std::string_view path, std::string_view key, bool& out, bool required = true);
    bool ReadString(const Json& obj, std::string_view path, std::string_view key, std::string& out,
                    bool required = true);
    // A text that must be one of the names of `table` (entries with `name` and `value`).
    template <class Table, class E>
    bool ReadEnum(const Json& obj, std::string_view path, std::string_view key, const Table& table, E& out,
                  bool required = true);

    // A list of exactly out.size() numbers, each within `limits` (`value` is the list itself).
    bool ReadNumbers(const Json& value, std::string_view path, std::span<float> out,
                     const Limits& limits = Limits::Coordinate());
    bool ReadNumbers(const Json& obj, std::string_view path, std::string_view key, std::span<float> out,
                     bool required = true, const Limits& limits = Limits::Coordinate());
    // A list of any length.
    bool ReadNumberList(const Json& obj, std::string_view path, std::string_view key, std::vector<float>& out,
                        bool required = true, const Limits& limits = {});
    // [x, y, z]; with `minCount` 2, [x, y] too (z is then 0).
    bool ReadVec3(const Json& value, std::string_view path, Vec3& out, const Limits& limits = Limits::Coordinate(),
                  size_t minCount = 3);
    bool ReadVec3(const Json& obj, std::string_view path, std::string_view key, Vec3& out, bool required = true,
                  const Limits& limits = Limits::Coordinate());
    // [r, g, b] or [r, g, b, a], each in 0..1.
    bool ReadColor(const Json& obj, std::string_view path, std::string_view key, Color& out, bool required = true);
    // {"name", "color", "mark"}; the mark is one printable character the game's font draws, or empty.
    bool ReadMaterial(const Json& value, std::string_view path, MaterialPtr& out);

    // True when `mark` is empty or one character of plain ASCII / Latin-1 with a visible glyph.
    static bool IsDrawableMark(std::string_view mark);

private:
    std::string Line(std::string_view path, std::string_view what) const;
    bool ReadNumber(const Json& value, std::string_view path, float& out, const Limits& limits);
    void NotOneOf(std::string_view path, std::string_view got, const std::vector<std::string_view>& names);

    struct Seen;
    std::string m_file;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_warnings;
    std::unique_ptr<Seen> m_seen;
};

template <class Table, class E>
bool AssetReader::ReadEnum(const Json& obj, std::string_view path, std::string_view key, const Table& table, E& out,
                           bool required) {
    std::string text;
    if (!ReadString(obj, path, key, text, required)) return false;
    std::vector<std::string_view> names;
    for (const auto& entry : table) {
        if (entry.name == text) {
            out = entry.value;
            return true;
        }
        names.push_back(entry.name);
    }
    NotOneOf(Child(path, key), text, names);
    return false;
}

// Where an asset's text comes from: a file, read whole, or text already in memory under a name.
struct AssetSource {
    std::string name;                      // names the asset in every line
    std::optional<std::string_view> text;  // none: read the file `name`

    static AssetSource File(std::string path) { return {std::move(path), std::nullopt}; }
    static AssetSource Text(std::string_view text, std::string name) { return {std::move(name), text}; }
};

// Reads the source ("<file>: cannot read (why)"), parses it ("<file>: (root): not valid JSON (...)"),
// runs `read` on the root and then warns about the members `read` never asked for. `read` does not run
// when the text cannot be read or parsed. Fills `report` with every line; true when there was no error.
bool LoadJsonAsset(const AssetSource& source, AssetReport& report,
                   const std::function<void(AssetReader&, const nlohmann::json& root)>& read);

}  // namespace engine
