/*
 * Builds one line of JSON by appending straight to a buffer the caller owns, with no tree in
 * between. The constructor writes the opening brace, the member writers go through Name for comma,
 * name and colon, and Finish closes what is still open and adds the newline. m_Depth counts the
 * objects really open and m_Skipped those left out for being too deep, so BeginObject and
 * EndObject calls must pair. Until Finish nothing else may append to or clear the buffer, or the
 * line comes out broken.
 */
#include "platform/sdk/analytics/JsonLine.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace sdk {

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one.
size_t Utf8Length(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    size_t n = 0;
    // The smallest code point that needs n bytes. E0 80 80 decodes to 0, which is below 0x800, so
    // it is refused as overlong.
    unsigned min = 0;
    unsigned code = 0;
    // C0 and C1 could only start overlong pairs, and 80 to BF are continuation bytes, so none of
    // them may lead.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2, min = 0x80, code = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, min = 0x800, code = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, min = 0x10000, code = c & 0x07u;
    } else {
        return 0;
    }
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3, and (3 << 6) | 0x29 gives
        // U+00E9.
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

template <class T>
void AppendNumber(std::string& out, T value) {
    if constexpr (std::is_floating_point_v<T>) {
        // JSON has no spelling for infinity or NaN.
        if (!std::isfinite(value)) {
            out += "null";
            return;
        }
    }
    char buffer[32];
    // to_chars writes no terminating zero, so the text ends at `end`.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) {
        out += "null";
        return;
    }
    out.append(buffer, end);
    // A whole float still reads as one ("12.0"), as the JSON library writes it.
    if constexpr (std::is_floating_point_v<T>)
        if (std::string_view(buffer, end).find_first_of(".e") == std::string_view::npos) out += ".0";
}

}  // namespace

JsonLine::JsonLine(std::string& out) : m_Out(out) { m_Out += '{'; }

void JsonLine::AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t n = Utf8Length(text, i);
            if (n == 0) {
                out += "\\ufffd";
                ++i;
            } else {
                out.append(text.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += HEX[c >> 4];
                    out += HEX[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void JsonLine::Name(std::string_view name) {
    if (!m_First[m_Depth]) m_Out += ',';
    m_First[m_Depth] = false;
    AppendQuoted(m_Out, name);
    m_Out += ':';
}

JsonLine& JsonLine::Text(std::string_view name, std::string_view value) {
    if (m_Skipped > 0) return *this;
    Name(name);
    AppendQuoted(m_Out, value);
    return *this;
}

JsonLine& JsonLine::Int(std::string_view name, int64_t value) {
    if (m_Skipped > 0) return *this;
    Name(name);
    AppendNumber(m_Out, value);
    return *this;
}

JsonLine& JsonLine::Float(std::string_view name, float value) {
    if (m_Skipped > 0) return *this;
    Name(name);
    AppendNumber(m_Out, value);
    return *this;
}

JsonLine& JsonLine::Double(std::string_view name, double value) {
    if (m_Skipped > 0) return *this;
    Name(name);
    AppendNumber(m_Out, value);
    return *this;
}

JsonLine& JsonLine::Bool(std::string_view name, bool value) {
    if (m_Skipped > 0) return *this;
    Name(name);
    m_Out += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::BeginObject(std::string_view name) {
    // The outer object is depth 1, so three levels can nest inside it; a fourth is counted here
    // instead of written.
    if (m_Skipped > 0 || m_Depth >= MAX_DEPTH) {
        ++m_Skipped;
        return *this;
    }
    Name(name);
    m_Out += '{';
    m_First[++m_Depth] = true;
    return *this;
}

JsonLine& JsonLine::EndObject() {
    // While anything is skipped, an end belongs to the innermost skipped object, and no brace was
    // written for that one.
    if (m_Skipped > 0) {
        --m_Skipped;
        return *this;
    }
    // The outer object is left for Finish, so a surplus EndObject does no harm.
    if (m_Depth <= 1) return *this;
    m_Out += '}';
    --m_Depth;
    return *this;
}

void JsonLine::Finish() {
    if (m_Depth == 0) return;
    // Otherwise EndObject would count down skipped objects before closing the written ones.
    m_Skipped = 0;
    while (m_Depth > 1) EndObject();
    m_Out += "}\n";
    m_Depth = 0;
}

}  // namespace sdk
