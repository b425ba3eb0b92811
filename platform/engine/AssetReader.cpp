/*
 * Turns JSON text into checked values for a loader and gathers every problem as a line naming the
 * file and the field. LoadJsonAsset gets the text, parses it with DuplicateKeys listening, and
 * only then hands the root to the loader's function. The loader's reads by key go through Member,
 * which notes the object looked into and the value asked for; the typed readers add checks of
 * kind, range and length. WarnUnreadMembers later compares those notes with the document. The
 * notes are addresses of JSON values, so the document must stay alive and unchanged until that
 * call is done.
 */
#include "platform/engine/AssetReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/engine/FileText.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The tail of an "expected ..." line. A list also gives its length, because a wrong length is
// often the whole problem: "expected [x, y, z], got a list of 2".
std::string Got(const Json& value) {
    if (value.is_array()) return ", got a list of " + std::to_string(value.size());
    return std::string(", got ") + value.type_name();
}

// Whole numbers without a fraction or exponent, others with enough digits to tell them apart.
std::string Number(double v) {
    char text[32];
    // The size test comes before the cast, since a double outside the range of long long must not
    // be converted; infinity and NaN fail the test and take the %g branch.
    if (std::fabs(v) < 1e15 && v == std::floor(v))
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
    else
        std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Plain functions, so that each can be passed to MemberOfKind as a pointer. This one takes whole
// numbers too, so 3 and 3.0 both serve as a float, while IsInteger refuses 3.0.
bool IsNumber(const Json& v) { return v.is_number(); }
// Signed or unsigned.
bool IsInteger(const Json& v) { return v.is_number_integer(); }
bool IsBoolean(const Json& v) { return v.is_boolean(); }
bool IsString(const Json& v) { return v.is_string(); }

// The member `key` when `isKind` accepts it, else null; a member of another kind is an error saying
// what was `expected`.
const Json* MemberOfKind(AssetReader& r, const Json& obj, std::string_view path, std::string_view key, bool required,
                         bool (*isKind)(const Json&), std::string_view expected) {
    const Json* v = r.Member(obj, path, key, required);
    // Member has already reported a missing required key, so null goes back without a second line.
    if (!v) return nullptr;
    if (isKind(*v)) return v;
    r.Error(AssetReader::Child(path, key), std::string(expected) + Got(*v));
    return nullptr;
}

// A number that stays finite in the precision it is kept at, within `limits`.
template <class T>
bool ReadFinite(AssetReader& r, const Json& obj, std::string_view path, std::string_view key, T& out, bool required,
                const Limits& limits) {
    const Json* v = MemberOfKind(r, obj, path, key, required, IsNumber, "expected a number");
    if (!v) return false;
    // Narrowed first, so the checks below judge the value that is stored. For a float, 1e39
    // becomes infinity here although it is a fine double.
    auto n = static_cast<T>(v->get<double>());
    // Tested apart from the limits, because open limits have an infinite bound and Allows would
    // accept infinity.
    if (!std::isfinite(n)) {
        r.Error(AssetReader::Child(path, key), "number out of range");
        return false;
    }
    if (!limits.Allows(n)) {
        r.Error(AssetReader::Child(path, key), limits.Describe() + ", got " + Number(n));
        return false;
    }
    out = n;
    return true;
}

// Decodes one UTF-8 sequence at the start of `text`; returns its length, 0 when malformed.
size_t DecodeUtf8(std::string_view text, char32_t& cp) {
    // char may be signed; without the conversion the bytes of a non-ASCII character could be
    // negative and pass the ASCII test below.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.empty()) return 0;
    unsigned char b0 = byte(0);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // The leading bits of the first byte give the length; a stray continuation byte (10xxxxxx)
    // fits no pattern and gives 0.
    size_t len = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || text.size() < len) return 0;
    // Keeps the payload bits of the first byte, then each further byte adds six. For C3 A9: length
    // 2, C3 & 1F = 3, (3 << 6) | 29 = E9, which is "é". `cp` may be half built when 0 is returned,
    // so callers must test the length first.
    cp = b0 & (0x7F >> len);
    for (size_t i = 1; i < len; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    return len;
}

// Far deeper than any authored asset; a runaway nesting would only cost memory on every level.
constexpr int MAX_NESTING = 64;

// Thrown out of the parse when the nesting goes past MAX_NESTING.
struct TooDeep {};

// Follows the parse to name a key that appears twice in one object, which the parsed document would
// otherwise hold only once.
class DuplicateKeys {
public:
    explicit DuplicateKeys(AssetReader& r) : m_r(r) {}

    bool operator()(int depth, Json::parse_event_t event, const Json& parsed) {
        // Throwing leaves the parse at once; returning false would only drop this value and read
        // on.
        if (depth > MAX_NESTING) throw TooDeep{};
        switch (event) {
            case Json::parse_event_t::object_start: Open(true); break;
            case Json::parse_event_t::array_start: Open(false); break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                if (!m_open.empty()) m_open.pop_back();
                break;
            // The key event comes before its value, so `key` already names the member when a
            // container opens below it. In {"a":{"b":1,"b":2}} the second "b" finds two open
            // containers, Path(1) gives "a" and the error names "a.b". The parse goes on, so
            // further duplicates are reported in the same run.
            case Json::parse_event_t::key: {
                if (m_open.empty()) break;
                Container& top = m_open.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second)
                    m_r.Error(AssetReader::Child(Path(m_open.size() - 1), top.key),
                              "given twice in the same object; one of the values would be lost");
                break;
            }
            // Only plain values arrive here; objects and lists are counted by Open.
            case Json::parse_event_t::value: Enter(); break;
        }
        // True keeps the value in the parsed document.
        return true;
    }

private:
    // One object or list that has begun and not yet ended; m_open holds them from the root inward.
    struct Container {
        bool isObject = false;
        std::unordered_set<std::string> keys;
        std::string key;   // the member being read, in an object
        size_t index = 0;  // the next element, in a list
        // The element being read, one behind `index` once Enter has run; Path prints this one.
        size_t current = 0;
    };

    void Open(bool isObject) {
        // Must come before the new container is added: the container is itself an element of its
        // parent list, and afterwards back() would be the container instead of the parent.
        Enter();
        m_open.emplace_back();
        m_open.back().isObject = isObject;
    }

    // A value begins: in a list it is the next element.
    void Enter() {
        // The root has no parent, and in an object the key event has already named the place.
        if (m_open.empty() || m_open.back().isObject) return;
        m_open.back().current = m_open.back().index++;
    }

    // The path of the container at depth `depth` (0 is the root).
    std::string Path(size_t depth) const {
        std::string path;
        // Each step is named by the parent's current key or element. In [5,{"k":1,"k":2}] the
        // object is element 1, so Path(1) is "[1]" and the duplicate is reported as "[1].k".
        for (size_t i = 1; i <= depth; ++i) {
            const Container& parent = m_open[i - 1];
            path = parent.isObject ? AssetReader::Child(path, parent.key) : AssetReader::Element(path, parent.current);
        }
        return path;
    }

    AssetReader& m_r;
    std::vector<Container> m_open;
};

}  // namespace

bool Limits::Allows(double value) const {
    // Written as negated comparisons so that NaN, for which every comparison is false, is refused.
    if (aboveMin ? !(value > min) : !(value >= min)) return false;
    if (belowMax ? !(value < max) : !(value <= max)) return false;
    return true;
}

std::string Limits::Describe() const {
    // An infinite bound counts as no bound and is left out of the text. Extent() gives "must be
    // above 0 and at most 1000000", UpTo(0, 1) gives "must be from 0 up to (not including) 1".
    const bool low = std::isfinite(min);
    const bool high = std::isfinite(max);
    if (low && high) {
        if (aboveMin) return "must be above " + Number(min) + " and at most " + Number(max);
        return "must be from " + Number(min) + (belowMax ? " up to (not including) " : " to ") + Number(max);
    }
    if (low) {
        if (aboveMin) return "must be above " + Number(min);
        return min == 0 ? "must not be negative" : "must be at least " + Number(min);
    }
    if (high) return (belowMax ? "must be below " : "must be at most ") + Number(max);
    return "must be a number";
}

// What the loader has looked at, keyed by the address of each JSON value. A copy of an object has
// other addresses, so loaders must pass on references into the document, or the members they read
// would still be reported as unknown.
struct AssetReader::Seen {
    struct Visit {
        const Json* object;
        std::string path;
        bool skipped;
    };
    std::vector<Visit> visits;  // in the order the loader first looked into each object
    std::unordered_map<const Json*, size_t> visitOf;
    std::unordered_set<const Json*> asked;  // member values the loader asked for

    Visit& Of(const Json& obj, std::string_view path) {
        // emplace changes nothing for an object already known, so the path of the first look
        // stays. The map holds an index because `visits` may move its entries as it grows; for the
        // same reason the returned reference is good only until the next new object.
        auto [it, fresh] = visitOf.emplace(&obj, visits.size());
        if (fresh) visits.push_back({&obj, std::string(path), false});
        return visits[it->second];
    }
};

AssetReader::AssetReader(std::string file) : m_file(std::move(file)), m_seen(std::make_unique<Seen>()) {}

// Defined here because the unique_ptr needs the complete Seen to delete it, and the header only
// declares that type.
AssetReader::~AssetReader() = default;

std::string AssetReader::Line(std::string_view path, std::string_view what) const {
    std::string line = m_file;
    line += ": ";
    line += path.empty() ? std::string_view("(root)") : path;
    line += ": ";
    line += what;
    return line;
}

void AssetReader::Error(std::string_view path, std::string_view what) {
    m_errors.push_back(Line(path, what));
    Log::Error(m_errors.back());
}

void AssetReader::Warning(std::string_view path, std::string_view what) {
    m_warnings.push_back(Line(path, what));
    Log::Warning(m_warnings.back());
}

void AssetReader::FileError(std::string_view what) {
    m_errors.push_back(m_file + ": " + std::string(what));
    Log::Error(m_errors.back());
}

std::string AssetReader::Child(std::string_view path, std::string_view key) {
    std::string out(path);
    // No dot below the root: a top-level member is "boards", not ".boards".
    if (!out.empty()) out += '.';
    out += key;
    return out;
}

std::string AssetReader::Element(std::string_view path, size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

bool AssetReader::ExpectObject(const Json& value, std::string_view path) {
    if (value.is_object()) return true;
    Error(path, "expected an object" + Got(value));
    return false;
}

bool AssetReader::ExpectArray(const Json& value, std::string_view path) {
    if (value.is_array()) return true;
    Error(path, "expected a list" + Got(value));
    return false;
}

const nlohmann::json* AssetReader::Member(const Json& obj, std::string_view path, std::string_view key, bool required) {
    // An error even for an optional key, since the key can only be absent from an object.
    if (!obj.is_object()) {
        Error(path, "expected an object" + Got(obj));
        return nullptr;
    }
    // Noted before the lookup, so an object that has none of the keys asked for still gets its
    // unknown fields reported.
    m_seen->Of(obj, path);
    auto it = obj.find(key);
    if (it != obj.end()) {
        m_seen->asked.insert(&*it);
        return &*it;
    }
    if (required) Error(Child(path, key), "missing");
    return nullptr;
}

void AssetReader::NotReadYet(const Json& obj, std::string_view path, std::string_view key, std::string_view why) {
    // Asking through Member marks the value as asked for, so it gets this warning and not the
    // "unknown field" one as well.
    if (Member(obj, path, key, false)) Warning(Child(path, key), "not read yet (" + std::string(why) + "); ignored");
}

// The empty path is used only for an object not seen before, and never shows, as skipped visits
// are passed over. The mark covers this object alone: a nested object the loader has already
// looked into keeps its own visit.
void AssetReader::Skip(const Json& obj) { m_seen->Of(obj, "").skipped = true; }

void AssetReader::WarnUnreadMembers() {
    for (const Seen::Visit& visit : m_seen->visits) {
        if (visit.skipped) continue;
        // key() works only on objects; Member notes nothing else, and whatever Skip adds has been
        // passed over above. A nested object nobody asked for gives one warning, not one for each
        // of its members.
        for (auto it = visit.object->begin(); it != visit.object->end(); ++it)
            if (!m_seen->asked.count(&*it)) Warning(Child(visit.path, it.key()), "unknown field, ignored");
    }
}

bool AssetReader::ReadInt(const Json& obj, std::string_view path, std::string_view key, int32_t& out, bool required,
                          const Limits& limits) {
    const Json* v = MemberOfKind(*this, obj, path, key, required, IsInteger, "expected an integer");
    if (!v) return false;
    // An unsigned value is compared as one, so a number past int64's range cannot wrap into range.
    bool inRange = v->is_number_unsigned()
                       ? v->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                       : v->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                             v->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    // Stops the value before the narrowing cast could turn it into another number: 3000000000 is
    // above 2147483647 and ends here.
    if (!inRange) {
        Error(Child(path, key), "integer out of range");
        return false;
    }
    auto n = static_cast<int32_t>(v->get<int64_t>());
    if (!limits.Allows(n)) {
        Error(Child(path, key), limits.Describe() + ", got " + std::to_string(n));
        return false;
    }
    out = n;
    return true;
}

bool AssetReader::ReadFloat(const Json& obj, std::string_view path, std::string_view key, float& out, bool required,
                            const Limits& limits) {
    // The type of `out` picks the precision checked: without limits 1e39 is out of range here and
    // accepted by ReadDouble.
    return ReadFinite(*this, obj, path, key, out, required, limits);
}

bool AssetReader::ReadDouble(const Json& obj, std::string_view path, std::string_view key, double& out, bool required,
                             const Limits& limits) {
    return ReadFinite(*this, obj, path, key, out, required, limits);
}

bool AssetReader::ReadBool(const Json& obj, std::string_view path, std::string_view key, bool& out, bool required) {
    const Json* v = MemberOfKind(*this, obj, path, key, required, IsBoolean, "expected true or false");
    if (v) out = v->get<bool>();
    return v != nullptr;
}

bool AssetReader::ReadString(const Json& obj, std::string_view path, std::string_view key, std::string& out,
                             bool required) {
    const Json* v = MemberOfKind(*this, obj, path, key, required, IsString, "expected a text");
    // An empty text counts as read; a loader that needs a filled one checks for itself, as
    // ReadMaterial does for the name.
    if (v) out = v->get<std::string>();
    return v != nullptr;
}

void AssetReader::NotOneOf(std::string_view path, std::string_view got, const std::vector<std::string_view>& names) {
    std::string expected = "expected ";
    for (size_t i = 0; i < names.size(); ++i) {
        // Commas between names and "or" before the last: expected "a", "b" or "c", got "d".
        if (i > 0) expected += i + 1 == names.size() ? " or " : ", ";
        expected += "\"" + std::string(names[i]) + "\"";
    }
    Error(path, expected + ", got \"" + std::string(got) + "\"");
}

// The checks of ReadFinite for a value already in hand, such as a list element, which has a path
// but no key.
bool AssetReader::ReadNumber(const Json& value, std::string_view path, float& out, const Limits& limits) {
    if (!value.is_number()) {
        Error(path, "expected a number" + Got(value));
        return false;
    }
    auto n = static_cast<float>(value.get<double>());
    if (!std::isfinite(n)) {
        Error(path, "number out of range");
        return false;
    }
    if (!limits.Allows(n)) {
        Error(path, limits.Describe() + ", got " + Number(n));
        return false;
    }
    out = n;
    return true;
}

bool AssetReader::ReadNumbers(const Json& value, std::string_view path, std::span<float> out, const Limits& limits) {
    if (!value.is_array() || value.size() != out.size()) {
        Error(path, "expected a list of " + std::to_string(out.size()) + " numbers" + Got(value));
        return false;
    }
    // Read aside first, so a bad element late in the list leaves `out` untouched instead of half
    // filled.
    std::vector<float> read(out.size());
    for (size_t i = 0; i < out.size(); ++i)
        if (!ReadNumber(value[i], Element(path, i), read[i], limits)) return false;
    std::copy(read.begin(), read.end(), out.begin());
    return true;
}

bool AssetReader::ReadNumbers(const Json& obj, std::string_view path, std::string_view key, std::span<float> out,
                              bool required, const Limits& limits) {
    const Json* v = Member(obj, path, key, required);
    // On null, Member has reported whatever there was to report.
    return v && ReadNumbers(*v, Child(path, key), out, limits);
}

bool AssetReader::ReadNumberList(const Json& obj, std::string_view path, std::string_view key, std::vector<float>& out,
                                 bool required, const Limits& limits) {
    const Json* v = Member(obj, path, key, required);
    if (!v) return false;
    std::string at = Child(path, key);
    if (!ExpectArray(*v, at)) return false;
    std::vector<float> read(v->size());
    for (size_t i = 0; i < read.size(); ++i)
        if (!ReadNumber((*v)[i], Element(at, i), read[i], limits)) return false;
    // Replaces the old content. An empty list is a valid value: it empties `out` and returns true.
    out = std::move(read);
    return true;
}

bool AssetReader::ReadVec3(const Json& value, std::string_view path, Vec3& out, const Limits& limits, size_t minCount) {
    if (!value.is_array() || value.size() < minCount || value.size() > 3) {
        Error(path, std::string(minCount < 3 ? "expected [x, y] or [x, y, z]" : "expected [x, y, z]") + Got(value));
        return false;
    }
    // A missing third element leaves z at 0: with `minCount` 2, [4, 5] becomes (4, 5, 0).
    float c[3] = {0, 0, 0};
    for (size_t i = 0; i < value.size(); ++i)
        if (!ReadNumber(value[i], Element(path, i), c[i], limits)) return false;
    out = {c[0], c[1], c[2]};
    return true;
}

bool AssetReader::ReadVec3(const Json& obj, std::string_view path, std::string_view key, Vec3& out, bool required,
                           const Limits& limits) {
    const Json* v = Member(obj, path, key, required);
    // Leaves `minCount` at 3, so a member read by key must have all three numbers.
    return v && ReadVec3(*v, Child(path, key), out, limits);
}

bool AssetReader::ReadColor(const Json& obj, std::string_view path, std::string_view key, Color& out, bool required) {
    const Json* v = Member(obj, path, key, required);
    if (!v) return false;
    std::string at = Child(path, key);
    if (!v->is_array() || v->size() < 3 || v->size() > 4) {
        Error(at, "expected [r, g, b] or [r, g, b, a]" + Got(*v));
        return false;
    }
    // Alpha starts at 1, so [1, 0, 0] is an opaque red.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v->size(); ++i) {
        const Json& e = (*v)[i];
        // A value that is not a number becomes -1, so the range test below refuses both mistakes
        // with one message.
        double d = e.is_number() ? e.get<double>() : -1;
        if (!(d >= 0 && d <= 1)) {
            Error(Element(at, i), "expected a number from 0 to 1");
            return false;
        }
        c[i] = static_cast<float>(d);
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

bool AssetReader::IsDrawableMark(std::string_view mark) {
    if (mark.empty()) return true;
    char32_t cp = 0;
    size_t len = DecodeUtf8(mark, cp);
    // The one decoded character must fill the whole text: "ab" decodes 1 byte of 2 and is refused,
    // and so is a letter followed by a combining accent.
    if (len == 0 || len != mark.size()) return false;
    // Visible ASCII, or Latin-1 past the no-break space, without the invisible soft hyphen.
    return (cp >= 0x21 && cp <= 0x7E) || (cp >= 0xA1 && cp <= 0xFF && cp != 0xAD);
}

bool AssetReader::ReadMaterial(const Json& value, std::string_view path, MaterialPtr& out) {
    if (!ExpectObject(value, path)) return false;
    Material m;
    bool ok = ReadString(value, path, "name", m.name);
    if (ok && m.name.empty()) {
        Error(Child(path, "name"), "must not be empty");
        ok = false;
    }
    // ReadColor stands before `&& ok` so that it runs even after a bad name. Otherwise a wrong
    // color would go unreported until the name was mended, and "color", never asked for, would be
    // warned about as unknown.
    ok = ReadColor(value, path, "color", m.color) && ok;
    if (ReadString(value, path, "mark", m.mark, false) && !IsDrawableMark(m.mark)) {
        Error(Child(path, "mark"), "must be one visible ASCII or Latin-1 character, got \"" + m.mark + "\"");
        ok = false;
    }
    if (!ok) return false;
    // Set only once everything has passed; the material is const from here on, so those who share
    // it cannot change it through this pointer.
    out = std::make_shared<const Material>(std::move(m));
    return true;
}

bool LoadJsonAsset(const AssetSource& source, AssetReport& report,
                   const std::function<void(AssetReader&, const Json& root)>& read) {
    AssetReader r(source.name);
    std::string fileText;
    // A view into either the caller's text or `fileText`, which is declared out here so that it
    // outlives the branch that fills it.
    std::string_view text;
    // Tests whether a text was given, not whether it has content: an empty one goes to the parser
    // and no file is opened.
    if (source.text) {
        text = *source.text;
    } else if (FileText file = ReadFileText(source.name); file.ok()) {
        fileText = std::move(file.text);
        text = fileText;
    } else {
        r.FileError("cannot read (" + file.error + ")");
    }
    if (!r.hasErrors()) {
        // Lives until WarnUnreadMembers has run, because the reader's notes point into it.
        Json root;
        bool parsed = false;
        try {
            DuplicateKeys duplicates(r);
            // The parser keeps its callback in a std::function, which copies it; capturing by
            // reference keeps a single record of the open containers.
            root = Json::parse(text.begin(), text.end(),
                               [&duplicates](int depth, Json::parse_event_t event, Json& parsed) {
                                   return duplicates(depth, event, parsed);
                               });
            parsed = true;
        } catch (const TooDeep&) {
            r.Error("", "nested deeper than " + std::to_string(MAX_NESTING) + " levels");
        } catch (const Json::exception& e) {
            // "[json.exception.parse_error.101] parse error at line 1, column 8: ..." without its tag.
            std::string what = e.what();
            if (size_t tag = what.find("] "); what.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
                what.erase(0, tag + 2);
            r.Error("", "not valid JSON (" + what + ")");
        }
        // A document with a duplicate key parses, but the error noted on the way stops it here, so
        // `read` never sees one that has lost a value.
        if (parsed && !r.hasErrors()) {
            // The readers check each kind before they take a value; this only keeps a slip in a
            // loader from ending the game.
            try {
                read(r, root);
            } catch (const Json::exception& e) {
                r.Error("", std::string("could not be read: ") + e.what());
            }
            // Runs even when `read` met errors; an object the loader dropped halfway has its
            // remaining members listed as unknown unless the loader called Skip on it.
            r.WarnUnreadMembers();
        }
    }
    // Assigned, not appended: a report used for a second load holds only that load's lines.
    report.errors = r.errors();
    report.warnings = r.warnings();
    return report.errors.empty();
}

}  // namespace engine
