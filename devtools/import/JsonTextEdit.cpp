/*
 * Swaps one value in a JSON text by handling the text in two forms. nlohmann parses it into the
 * document expected after the edit, while a small scanner finds the byte range of the same value
 * in the raw text. The new value is laid out recursively and spliced between the untouched text
 * before and after that range. The result is parsed again and handed back only if it equals the
 * expected document.
 */
#include "devtools/import/JsonTextEdit.h"

#include <optional>

namespace Zorvo {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view INDENT = "  ";

// Walks a text that nlohmann has already accepted as JSON, so it only has to find its way, not check.
class JsonScanner {
public:
    explicit JsonScanner(std::string_view text) : m_text(text) {}

    // Byte offsets into the text, with `end` exclusive. The white space around a value is outside
    // its span, so a splice keeps it.
    struct Span {
        size_t begin;
        size_t end;
    };

    // Starts at the root value and narrows the span one key at a time; an empty path gives the
    // whole root value.
    std::optional<Span> Find(const std::vector<std::string>& path) const {
        Span span{SkipSpace(0), 0};
        span.end = SkipValue(span.begin);
        for (const std::string& key : path) {
            std::optional<Span> member = Member(span.begin, key);
            if (!member) return std::nullopt;
            span = *member;
        }
        return span;
    }

    // The white space that starts the line holding `at`.
    std::string LineIndent(size_t at) const {
        size_t start = m_text.rfind('\n', at);
        start = start == std::string_view::npos ? 0 : start + 1;
        size_t end = start;
        while (end < m_text.size() && (m_text[end] == ' ' || m_text[end] == '\t')) ++end;
        return std::string(m_text.substr(start, end - start));
    }

private:
    size_t SkipSpace(size_t at) const {
        while (at < m_text.size() &&
               (m_text[at] == ' ' || m_text[at] == '\t' || m_text[at] == '\n' || m_text[at] == '\r'))
            ++at;
        return at;
    }

    // From an opening quote to just past the closing one.
    size_t SkipString(size_t at) const {
        for (++at; at < m_text.size(); ++at) {
            // The character after a backslash is skipped unread, so the escaped quote in "a\"b"
            // does not end the string.
            if (m_text[at] == '\\') {
                ++at;
            } else if (m_text[at] == '"') {
                return at + 1;
            }
        }
        return m_text.size();
    }

    size_t SkipValue(size_t at) const {
        if (at >= m_text.size()) return at;
        const char first = m_text[at];
        if (first == '"') return SkipString(at);
        if (first != '{' && first != '[') {
            while (at < m_text.size() && std::string_view(",}] \t\r\n").find(m_text[at]) == std::string_view::npos)
                ++at;
            return at;
        }
        // Strings are jumped over whole, so the brace inside {"a": "}"} does not change the depth.
        // One counter serves braces and brackets because an accepted text nests properly.
        int depth = 0;
        while (at < m_text.size()) {
            const char c = m_text[at];
            if (c == '"') {
                at = SkipString(at);
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            if (c == '}' || c == ']') --depth;
            ++at;
            if (depth == 0) break;
        }
        return at;
    }

    std::optional<Span> Member(size_t objectAt, const std::string& key) const {
        if (objectAt >= m_text.size() || m_text[objectAt] != '{') return std::nullopt;
        size_t at = SkipSpace(objectAt + 1);
        while (at < m_text.size() && m_text[at] == '"') {
            const size_t keyEnd = SkipString(at);
            const Json name = Json::parse(m_text.substr(at, keyEnd - at), nullptr, false);
            at = SkipSpace(SkipSpace(keyEnd) + 1);  // past the ':'
            const size_t valueEnd = SkipValue(at);
            if (name.is_string() && name.get_ref<const std::string&>() == key) return Span{at, valueEnd};
            at = SkipSpace(valueEnd);
            if (at < m_text.size() && m_text[at] == ',') at = SkipSpace(at + 1);
        }
        return std::nullopt;
    }

    std::string_view m_text;
};

std::string Scalar(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A list of objects, or an object that holds one somewhere.
bool TakesLines(const Json& value) {
    if (value.is_array()) {
        for (const Json& item : value)
            if (item.is_object()) return true;
        return false;
    }
    if (value.is_object()) {
        for (const auto& item : value)
            if (TakesLines(item)) return true;
    }
    return false;
}

// `indent` belongs to the line the value starts on: members go one INDENT deeper and the closing
// bracket returns to it. The opening bracket gets no indent because it follows the key on the same
// line.
std::string Block(const Json& value, const std::string& indent) {
    if (!TakesLines(value)) return InlineJson(value);
    const std::string inner = indent + std::string(INDENT);
    std::string out(1, value.is_array() ? '[' : '{');
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        out += first ? "\n" : ",\n";
        first = false;
        out += inner;
        if (value.is_object()) out += Scalar(Json(it.key())) + ": ";
        out += Block(*it, inner);
    }
    out += "\n" + indent + (value.is_array() ? ']' : '}');
    return out;
}

// The document with the value at `path` replaced, or null when the path names no value.
bool ReplaceIn(Json& doc, const std::vector<std::string>& path, const Json& value) {
    Json* at = &doc;
    for (const std::string& key : path) {
        // The contains test must come first, because operator[] would add a missing key. A path
        // can therefore replace a member but never create one.
        if (!at->is_object() || !at->contains(key)) return false;
        at = &(*at)[key];
    }
    *at = value;
    return true;
}

}  // namespace

std::string InlineJson(const Json& value) {
    if (value.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + InlineJson(value[i]);
        return out + "]";
    }
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            out += (first ? "" : ", ") + Scalar(Json(it.key())) + ": " + InlineJson(*it);
            first = false;
        }
        return out + "}";
    }
    return Scalar(value);
}

JsonEdit ReplaceJsonValue(std::string_view text, const std::vector<std::string>& path, const Json& value) {
    JsonEdit edit;
    Json expected = Json::parse(text, nullptr, false);
    if (expected.is_discarded()) {
        edit.error = "not JSON";
        return edit;
    }
    std::string where;
    for (const std::string& key : path) where += (where.empty() ? "" : ".") + key;
    // Proves that the path exists and also turns `expected` into the document that the edited text
    // is compared with below.
    if (!ReplaceIn(expected, path, value)) {
        edit.error = "has no " + where;
        return edit;
    }
    const JsonScanner scanner(text);
    const auto span = scanner.Find(path);
    if (!span) {
        edit.error = "has no " + where;
        return edit;
    }
    std::string result(text.substr(0, span->begin));
    result += Block(value, scanner.LineIndent(span->begin));
    result += text.substr(span->end);
    // Whatever the text held (a key given twice, say), the edit must change that one value and nothing else.
    const Json reread = Json::parse(result, nullptr, false);
    // In {"a": 1, "a": 2} the scanner edits the first a while the parser keeps the last, so the
    // documents differ and the edit is refused. A value with bytes that Scalar had to replace
    // fails here too.
    if (reread.is_discarded() || reread != expected) {
        edit.error = "could not be edited in place at " + where + " (is a key given twice?)";
        return edit;
    }
    edit.text = std::move(result);
    return edit;
}

}  // namespace Zorvo
