/*
 * ToValue and FromValue choose a branch from the static type at compile time and call themselves
 * for nested records, map items and vector elements, so one call converts a whole tree. On
 * reading, a level that does not fit returns false and the level above records its path in the
 * ReadIssues shared by the whole recursion, then carries on with the next member. KeyText and
 * ParseKey are the matching pair for map keys, which JSON can hold only as text.
 */
#pragma once
// Records and their member types to JSON values and back, driven by the records' field lists
// (core/data/storage/Fields.h). Members are written in field order, then the read-only
// properties; on reading, members are matched by name, absent ones keep their defaults and the
// properties are ignored. Maps become objects whose member names are the keys as text; floats are
// written as their shortest text; enums as their number.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/data/storage/Fields.h"
#include "core/data/storage/JsonFwd.h"
#include "core/data/storage/NumberText.h"

namespace Zorvo::JsonConvert {

// Members whose stored values did not fit; each kept its default.
struct ReadIssues {
    // Written like "items[2].level": a dot before a member name, brackets around a map key or a
    // vector index.
    std::vector<std::string> paths;
};

// What was wrong with what `source` held: the members in `issues`, or a value of the wrong shape.
std::string DescribeReadIssues(std::string_view source, const ReadIssues& issues);
// Used when the outermost value does not fit, since no level above it can record a path.
std::string DescribeWrongShape(std::string_view source, const Json& value);
// One warning line of the JSON service.
void ReportProblem(std::string_view problem);

// NaN and infinity become null, which FromValue later treats as an absent record member.
Json FloatValue(float value);
// Both readers return false for another JSON type or a number outside min..max, both ends
// included, and then leave `out` alone.
bool ReadInteger(const Json& j, int64_t min, int64_t max, int64_t& out);
bool ReadReal(const Json& j, double min, double max, double& out);

// Matches std::vector with any allocator; other sequence containers have no JSON form here.
template <class M>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Asking for mapped_type as well keeps sets out, which have only a key_type.
template <class M>
concept MapLike = requires {
    typename M::key_type;
    typename M::mapped_type;
};

// Whatever this writes must be readable by ParseKey for the same key type, or saved entries are
// dropped on load.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (std::is_same_v<K, float>) {
        return NumberText::Float(key);
    } else if constexpr (std::is_same_v<K, double>) {
        return NumberText::Double(key);
    } else {
        // bool counts as an integral type, so it has to be excluded by name.
        static_assert(std::is_integral_v<K> && !std::is_same_v<K, bool>, "map keys are text, numbers or enums");
        return std::to_string(key);
    }
}

template <class I>
bool FitsIn(int64_t v) {
    if constexpr (std::is_signed_v<I>) {
        return v >= static_cast<int64_t>(std::numeric_limits<I>::min()) &&
               v <= static_cast<int64_t>(std::numeric_limits<I>::max());
    } else {
        // The sign is tested first because -1 cast to uint64_t becomes the largest value and would
        // pass for a 64-bit type.
        return v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<I>::max());
    }
}

// Whole-number and enum keys are parsed as int64_t and then checked against the real key type:
// "300" parses but is refused for a uint8_t key. `out` is written only when the result is true.
template <class K>
bool ParseKey(const std::string& text, K& out) {
    if constexpr (std::is_same_v<K, std::string>) {
        out = text;
        return true;
    } else if constexpr (std::is_enum_v<K>) {
        int64_t v = 0;
        if (!NumberText::Parse(text, v) || !FitsIn<std::underlying_type_t<K>>(v)) return false;
        out = static_cast<K>(v);
        return true;
    } else if constexpr (std::is_floating_point_v<K>) {
        return NumberText::Parse(text, out);
    } else {
        int64_t v = 0;
        if (!NumberText::Parse(text, v) || !FitsIn<K>(v)) return false;
        out = static_cast<K>(v);
        return true;
    }
}

template <class M>
Json ToValue(const M& value) {
    // The order of the branches matters: bool and float are arithmetic too, and float must reach
    // FloatValue before the general number branch would widen it as it is.
    if constexpr (Described<M>) {
        Json j = Json::object();
        ForEachField(value, [&](const char* name, const auto& member) { j[name] = ToValue(member); });
        // The JSON type keeps insertion order, so properties land after the members. A property
        // that shares a member's name would replace that member's value.
        ForEachProperty(value, [&](const char* name, const auto& prop) { j[name] = ToValue(prop); });
        return j;
    } else if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<M>) {
        return Json(static_cast<std::underlying_type_t<M>>(value));
    } else if constexpr (std::is_same_v<M, float>) {
        return FloatValue(value);
    } else if constexpr (std::is_arithmetic_v<M>) {
        return Json(value);
    } else if constexpr (MapLike<M>) {
        Json j = Json::object();
        for (const auto& [key, item] : value) j[KeyText(key)] = ToValue(item);
        return j;
    } else if constexpr (IsVector<M>::value) {
        // Starting from an explicit array makes an empty vector "[]"; a default value would be
        // null, which does not read back as a vector. The map and record branches start from an
        // object for the same reason.
        Json j = Json::array();
        // Naming value_type gives a real bool for std::vector<bool>, whose iterators yield proxy
        // objects that have no branch here.
        for (const typename M::value_type& item : value) j.push_back(ToValue(item));
        return j;
    } else {
        static_assert(sizeof(M) == 0, "this member type has no JSON form");
    }
}

// False when `j` does not fit M at all (out unchanged). Inner members and elements that do not fit
// are left out / keep their defaults and are listed in `issues`.
template <class M>
bool FromValue(const Json& j, M& out, ReadIssues& issues, const std::string& path) {
    if constexpr (Described<M>) {
        if (!j.is_object()) return false;
        ForEachField(out, [&](const char* name, auto& member) {
            auto it = j.find(name);
            // A null member counts as absent: it keeps its default and is not listed as an issue.
            if (it == j.end() || it->is_null()) return;
            std::string inner = path.empty() ? std::string(name) : path + "." + name;
            // Deeper failures have already listed themselves; this adds the member only when its
            // value as a whole was refused.
            if (!FromValue(*it, member, issues, inner)) issues.paths.push_back(std::move(inner));
        });
        return true;
    } else if constexpr (std::is_same_v<M, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    } else if constexpr (std::is_enum_v<M>) {
        using U = std::underlying_type_t<M>;
        int64_t v = 0;
        // The range is that of the underlying type, so a number that names no enumerator is still
        // accepted.
        if (!ReadInteger(j, std::numeric_limits<U>::min(), static_cast<int64_t>(std::numeric_limits<U>::max()), v))
            return false;
        out = static_cast<M>(v);
        return true;
    } else if constexpr (std::is_floating_point_v<M>) {
        double v = 0;
        // lowest() is the most negative value; min() would be the smallest positive one for a
        // floating type and refuse zero and negatives.
        if (!ReadReal(j, std::numeric_limits<M>::lowest(), std::numeric_limits<M>::max(), v)) return false;
        out = static_cast<M>(v);
        return true;
    } else if constexpr (std::is_integral_v<M>) {
        // ReadInteger works in int64_t, which cannot hold the upper half of uint64_t.
        static_assert(sizeof(M) < 8 || std::is_signed_v<M>, "64-bit unsigned members are not supported");
        int64_t v = 0;
        if (!ReadInteger(j, std::numeric_limits<M>::min(), static_cast<int64_t>(std::numeric_limits<M>::max()), v))
            return false;
        out = static_cast<M>(v);
        return true;
    } else if constexpr (MapLike<M>) {
        if (!j.is_object()) return false;
        // Built apart and moved in at the end, so the stored map replaces the default entries
        // instead of merging with them.
        M result;
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string inner = path + "[" + it.key() + "]";
            typename M::key_type key{};
            typename M::mapped_type item{};
            // The key is tried first, so an item under a bad key is not read at all. Null is an
            // issue here, unlike in a record, because there is no default entry to fall back on.
            if (!ParseKey(it.key(), key) || it->is_null() || !FromValue(*it, item, issues, inner)) {
                issues.paths.push_back(std::move(inner));
                continue;
            }
            // Different names can give the same key, such as "1" and "01" for an integer; the
            // later one wins.
            result.insert_or_assign(std::move(key), std::move(item));
        }
        out = std::move(result);
        return true;
    } else if constexpr (IsVector<M>::value) {
        if (!j.is_array()) return false;
        M result;
        result.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            std::string inner = path + "[" + std::to_string(i) + "]";
            typename M::value_type item{};
            // A refused element is dropped and the later ones move up: [1, "x", 3] read as
            // integers gives {1, 3}. The path keeps the stored index, here "[1]".
            if (j[i].is_null() || !FromValue(j[i], item, issues, inner)) {
                issues.paths.push_back(std::move(inner));
                continue;
            }
            result.push_back(std::move(item));
        }
        out = std::move(result);
        return true;
    } else {
        static_assert(sizeof(M) == 0, "this member type has no JSON form");
    }
}

}  // namespace Zorvo::JsonConvert
