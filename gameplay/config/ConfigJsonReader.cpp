/*
 * Pulls typed values out of a parsed JSON document and turns whatever does not fit into messages
 * that carry the file name and the field's path. The scalar readers share one route: Member finds
 * the field, MemberOfKind checks its JSON type, and the numeric readers then check the range
 * before writing to the caller's variable. Colours, materials and curves are built in locals and
 * handed over only at the end. Error and Warning append to lists that only grow, so reading can go
 * on past a bad field and the caller judges the whole with hasErrors.
 */
#include "gameplay/config/ConfigJsonReader.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace Zorvo {

namespace {

// Starts with a comma because it is appended to a sentence: a text where a number belongs gives
// "expected a number, got string".
std::string Got(const nlohmann::json& value) { return std::string(", got ") + value.type_name(); }

// MemberOfKind takes its type test as a plain function pointer, hence these small wrappers. This
// one accepts whole numbers too, so 1 is valid for a float field.
bool IsNumber(const nlohmann::json& v) { return v.is_number(); }
// Signed or unsigned.
bool IsInteger(const nlohmann::json& v) { return v.is_number_integer(); }
bool IsBoolean(const nlohmann::json& v) { return v.is_boolean(); }
bool IsString(const nlohmann::json& v) { return v.is_string(); }

// The member `key` when `isKind` accepts it, else null; a member of another kind is an error saying
// what was `expected`.
const nlohmann::json* MemberOfKind(ConfigJsonReader& r, const nlohmann::json& obj, std::string_view path,
                                   std::string_view key, bool required, bool (*isKind)(const nlohmann::json&),
                                   std::string_view expected) {
    const nlohmann::json* v = r.Member(obj, path, key, required);
    // Nothing to report here: Member has already recorded a required field that is absent, and an
    // absent optional one is no problem.
    if (!v) return nullptr;
    if (isKind(*v)) return v;
    r.Error(ConfigJsonReader::Child(path, key), std::string(expected) + Got(*v));
    return nullptr;
}

// A number that stays finite in the precision it is kept at.
template <class T>
bool ReadFinite(ConfigJsonReader& r, const nlohmann::json& obj, std::string_view path, std::string_view key, T& out,
                bool required) {
    const nlohmann::json* v = MemberOfKind(r, obj, path, key, required, IsNumber, "expected a number");
    if (!v) return false;
    // The finite check has to follow this conversion. With IEEE floats 1e39 is an ordinary double
    // but becomes infinite as a float, so a float field refuses it while a double field takes it.
    auto n = static_cast<T>(v->get<double>());
    if (!std::isfinite(n)) {
        r.Error(ConfigJsonReader::Child(path, key), "number out of range");
        return false;
    }
    out = n;
    return true;
}

// Decodes one UTF-8 sequence at the start of `text`; returns its length, 0 when malformed.
size_t DecodeUtf8(std::string_view text, char32_t& cp) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Tested before byte(0), which would read past the end of an empty view.
    if (text.empty()) return 0;
    unsigned char b0 = byte(0);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // The leading one bits of the first byte give the length: 110xxxxx is 2, 1110xxxx is 3,
    // 11110xxx is 4. A continuation byte such as 0xA9 matches none of them and yields 0.
    size_t len = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || text.size() < len) return 0;
    // Strips the length bits: the mask is 0x1F for 2 bytes, 0x0F for 3 and 0x07 for 4. For C3 A9
    // this leaves 3, and the loop then makes (3 << 6) | 0x29 = 0xE9.
    cp = b0 & (0x7F >> len);
    for (size_t i = 1; i < len; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    return len;
}

}  // namespace

// An empty path stands for the whole document and is shown as "(root)", so the message never has a
// blank where the field belongs.
std::string ConfigJsonReader::Line(std::string_view path, std::string_view what) const {
    std::string line = m_file;
    line += ": ";
    line += path.empty() ? std::string_view("(root)") : path;
    line += ": ";
    line += what;
    return line;
}

void ConfigJsonReader::Error(std::string_view path, std::string_view what) {
    m_errors.push_back(Line(path, what));
    engine::Log::Error(m_errors.back());
}

void ConfigJsonReader::Warning(std::string_view path, std::string_view what) {
    m_warnings.push_back(Line(path, what));
    engine::Log::Warning(m_warnings.back());
}

// The separator is left out below the root, so Child("", "a") is "a" and Child("a", "b") is "a.b".
std::string ConfigJsonReader::Child(std::string_view path, std::string_view key) {
    std::string out(path);
    if (!out.empty()) out += '.';
    out += key;
    return out;
}

std::string ConfigJsonReader::Element(std::string_view path, size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

bool ConfigJsonReader::ExpectObject(const Json& value, std::string_view path) {
    if (value.is_object()) return true;
    Error(path, "expected an object" + Got(value));
    return false;
}

bool ConfigJsonReader::ExpectArray(const Json& value, std::string_view path) {
    if (value.is_array()) return true;
    Error(path, "expected a list" + Got(value));
    return false;
}

// The returned pointer refers into `obj`, so it is usable only while the document lives and is not
// changed. On a value that is not an object, find yields end(), which reads as an absent member;
// callers therefore run ExpectObject first to get the fitting message.
const nlohmann::json* ConfigJsonReader::Member(const Json& obj, std::string_view path, std::string_view key,
                                               bool required) {
    auto it = obj.find(key);
    if (it != obj.end()) return &*it;
    if (required) Error(Child(path, key), "missing");
    return nullptr;
}

// `obj` must already be known to be an object, because key() throws on the elements of an array.
// The list of known names has to grow with the reader that passes it, or a newly supported field
// would be reported as ignored.
void ConfigJsonReader::WarnUnknownMembers(const Json& obj, std::string_view path,
                                          const std::vector<std::string_view>& known) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool found = false;
        for (std::string_view k : known) found = found || k == it.key();
        if (!found) Warning(Child(path, it.key()), "unknown field, ignored");
    }
}

bool ConfigJsonReader::ReadInt(const Json& obj, std::string_view path, std::string_view key, int32_t& out,
                               bool required) {
    // The test is on how the number was parsed, not on its value: 3.0 is stored as a float and is
    // refused here.
    const Json* v = MemberOfKind(*this, obj, path, key, required, IsInteger, "expected an integer");
    if (!v) return false;
    // An unsigned value is compared as one, so a number past int64's range cannot wrap into range.
    bool inRange = v->is_number_unsigned()
                       ? v->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                       : v->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                             v->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    // The check must come before the narrowing below: 4294967297 would otherwise turn into 1 and
    // be accepted.
    if (!inRange) {
        Error(Child(path, key), "integer out of range");
        return false;
    }
    out = static_cast<int32_t>(v->get<int64_t>());
    return true;
}

bool ConfigJsonReader::ReadFloat(const Json& obj, std::string_view path, std::string_view key, float& out,
                                 bool required) {
    // The type of `out` picks the precision that ReadFinite checks, float here and double in
    // ReadDouble.
    return ReadFinite(*this, obj, path, key, out, required);
}

bool ConfigJsonReader::ReadBool(const Json& obj, std::string_view path, std::string_view key, bool& out,
                                bool required) {
    const Json* v = MemberOfKind(*this, obj, path, key, required, IsBoolean, "expected true or false");
    if (v) out = v->get<bool>();
    return v != nullptr;
}

bool ConfigJsonReader::ReadDouble(const Json& obj, std::string_view path, std::string_view key, double& out,
                                  bool required) {
    return ReadFinite(*this, obj, path, key, out, required);
}

bool ConfigJsonReader::ReadString(const Json& obj, std::string_view path, std::string_view key, std::string& out,
                                  bool required) {
    const Json* v = MemberOfKind(*this, obj, path, key, required, IsString, "expected a text");
    if (v) out = v->get<std::string>();
    return v != nullptr;
}

bool ConfigJsonReader::ReadColor(const Json& obj, std::string_view path, std::string_view key, engine::Color& out,
                                 bool required) {
    const Json* v = Member(obj, path, key, required);
    if (!v) return false;
    std::string at = Child(path, key);
    if (!v->is_array() || v->size() < 3 || v->size() > 4) {
        Error(at, "expected [r, g, b] or [r, g, b, a]" + Got(*v));
        return false;
    }
    // Alpha starts at 1, so a three-element colour is opaque. The components collect here so that
    // a bad later element leaves `out` untouched.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v->size(); ++i) {
        const Json& e = (*v)[i];
        // A non-number becomes -1, which lets the one range test below reject both wrong types and
        // wrong values.
        double d = e.is_number() ? e.get<double>() : -1;
        if (!(d >= 0 && d <= 1)) {
            Error(Element(at, i), "expected a number from 0 to 1");
            return false;
        }
        c[i] = static_cast<float>(d);
    }
    out = engine::Color(c[0], c[1], c[2], c[3]);
    return true;
}

bool ConfigJsonReader::IsDrawableMark(std::string_view mark) {
    if (mark.empty()) return true;
    char32_t cp = 0;
    size_t len = DecodeUtf8(mark, cp);
    // The sequence must use up the whole text, which limits a mark to one character: "AB" decodes
    // with length 1 but has size 2 and is refused.
    if (len == 0 || len != mark.size()) return false;
    // Visible ASCII, or Latin-1 past the no-break space, without the invisible soft hyphen.
    return (cp >= 0x21 && cp <= 0x7E) || (cp >= 0xA1 && cp <= 0xFF && cp != 0xAD);
}

bool ConfigJsonReader::ReadMaterial(const Json& value, std::string_view path, engine::MaterialPtr& out) {
    if (!ExpectObject(value, path)) return false;
    WarnUnknownMembers(value, path, {"name", "color", "mark"});
    engine::Material m;
    bool ok = ReadString(value, path, "name", m.name);
    if (ok && m.name.empty()) {
        Error(Child(path, "name"), "must not be empty");
        ok = false;
    }
    // ReadColor stands to the left of && so that it still runs after a bad name, and both problems
    // are reported in one pass.
    ok = ReadColor(value, path, "color", m.color) && ok;
    if (ReadString(value, path, "mark", m.mark, false) && !IsDrawableMark(m.mark)) {
        Error(Child(path, "mark"), "must be one visible ASCII or Latin-1 character, got \"" + m.mark + "\"");
        ok = false;
    }
    if (!ok) return false;
    // The material is shared as const, so holders of the pointer cannot alter it for one another.
    out = std::make_shared<const engine::Material>(std::move(m));
    return true;
}

bool ConfigJsonReader::ReadCurve(const Json& obj, std::string_view path, std::string_view key,
                                 tween::AnimationCurve& out, bool required) {
    const Json* v = Member(obj, path, key, required);
    if (!v) return false;
    std::string at = Child(path, key);
    if (!ExpectObject(*v, at)) return false;
    WarnUnknownMembers(*v, at, {"keys"});
    const Json* keys = Member(*v, at, "keys", true);
    std::string keysAt = Child(at, "keys");
    if (!keys || !ExpectArray(*keys, keysAt)) return false;
    if (keys->size() < 2) {
        Error(keysAt, "needs at least two keyframes");
        return false;
    }
    std::vector<tween::Keyframe> frames;
    bool ok = true;
    // The loop carries on after a bad keyframe so that one load lists the problems of the whole
    // curve; `ok` remembers that the curve must be refused.
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        std::string kAt = Element(keysAt, i);
        if (!ExpectObject(k, kAt)) {
            ok = false;
            continue;
        }
        WarnUnknownMembers(k, kAt, {"time", "value", "inTangent", "outTangent"});
        tween::Keyframe f;
        bool fine = ReadFloat(k, kAt, "time", f.time);
        fine = ReadFloat(k, kAt, "value", f.value) && fine;
        // ReadFloat returns false both for an absent tangent and for a wrong one. The contains
        // test tells them apart: absent keeps the Keyframe default, wrong spoils the keyframe.
        fine = (ReadFloat(k, kAt, "inTangent", f.inTangent, false) || !k.contains("inTangent")) && fine;
        fine = (ReadFloat(k, kAt, "outTangent", f.outTangent, false) || !k.contains("outTangent")) && fine;
        // Compares with the last accepted keyframe, since faulty ones are not stored. Equal times
        // fail as well: after 0 and 0.5, a second 0.5 is an error.
        if (fine && !frames.empty() && f.time <= frames.back().time) {
            Error(Child(kAt, "time"), "keyframe times must increase");
            fine = false;
        }
        if (fine) frames.push_back(f);
        ok = ok && fine;
    }
    // Past this point each key has produced a frame, so there are at least two and front() and
    // back() below have something to refer to.
    if (!ok) return false;
    // The curve eases a tween's progress, so it should run from 0 at time 0 to 1 at time 1.
    const tween::Keyframe& first = frames.front();
    const tween::Keyframe& last = frames.back();
    // Only a warning: the curve is still stored, for example when it overshoots and ends at 1.1.
    if (first.time != 0 || last.time != 1 || first.value != 0 || last.value != 1)
        Warning(keysAt, "does not run from (0, 0) to (1, 1); the animation may not start or end at rest");
    // Moves the frames away, so `first` and `last` must not be used after this line.
    out = tween::AnimationCurve(std::move(frames));
    return true;
}

}  // namespace Zorvo
