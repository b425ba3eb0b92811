/*
 * Converts between a record member and its text through a FieldPointer: std::visit finds the
 * pointer's type, and that type picks the conversion at compile time. Writing parses first and
 * assigns after, so a throw leaves the member as it was. The pointer is followed without a null
 * check and owns nothing, so the record must be alive during the call.
 */
#include "devtools/cheat/FieldText.h"

#include <strings.h>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Zorvo {

namespace {

std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Marked noreturn so that callers such as ParseBool can end with it and need no return value.
[[noreturn]] void Refuse(std::string_view text, const char* what) {
    throw std::invalid_argument("\"" + std::string(text) + "\" is not " + what);
}

template <class T>
T ParseNumber(std::string_view text, const char* what) {
    std::string_view t = Trimmed(text);
    // std::from_chars accepts a leading '-' but no '+', so "+5" would fail without this.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    T value{};
    const char* end = t.data() + t.size();
    std::from_chars_result r{};
    if constexpr (std::is_floating_point_v<T>)
        r = std::from_chars(t.data(), end, value, std::chars_format::general);
    else
        r = std::from_chars(t.data(), end, value);
    // Stopping before the end is a failure too: as an int32_t, "12a" stops at the 'a' and "1.5" at
    // the point, while "3000000000" sets the out-of-range error. The message quotes the text as
    // typed, untrimmed.
    if (t.empty() || r.ec != std::errc() || r.ptr != end) Refuse(text, what);
    // std::from_chars reads "inf" and "nan" as valid floating-point values, so they are turned
    // away here.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) Refuse(text, what);
    return value;
}

template <class T>
std::string ShortestText(T value) {
    // 64 characters are more than the shortest form of the integer, float and double members
    // needs, so the error code is not checked.
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

bool ParseBool(std::string_view text) {
    // Copied into a string because strcasecmp needs a terminator, which a string_view does not
    // promise.
    const std::string t(Trimmed(text));
    if (strcasecmp(t.c_str(), "true") == 0) return true;
    if (strcasecmp(t.c_str(), "false") == 0) return false;
    Refuse(text, "True or False");
}

}  // namespace

const char* BoolText(bool value) { return value ? "True" : "False"; }

int32_t ParseInt32(std::string_view text) { return ParseNumber<int32_t>(text, "a 32-bit whole number"); }

float ParseFloat(std::string_view text) { return ParseNumber<float>(text, "a number"); }

bool IsBoolField(const FieldPointer& field) { return std::holds_alternative<bool*>(field); }

std::string FieldValueText(const FieldPointer& field) {
    return std::visit(
        [](auto* member) -> std::string {
            using M = std::remove_pointer_t<decltype(member)>;
            if constexpr (std::is_same_v<M, bool>)
                return BoolText(*member);
            else if constexpr (std::is_same_v<M, std::string>)
                return *member;
            else
                return ShortestText(*member);
        },
        field);
}

void SetFieldFromText(const FieldPointer& field, std::string_view text) {
    std::visit(
        [text](auto* member) {
            using M = std::remove_pointer_t<decltype(member)>;
            if constexpr (std::is_same_v<M, bool>)
                *member = ParseBool(text);
            else if constexpr (std::is_same_v<M, std::string>)
                *member = std::string(text);
            else if constexpr (std::is_same_v<M, int32_t>)
                *member = ParseInt32(text);
            else if constexpr (std::is_same_v<M, int64_t>)
                *member = ParseNumber<int64_t>(text, "a 64-bit whole number");
            else if constexpr (std::is_same_v<M, float>)
                *member = ParseFloat(text);
            else
                *member = ParseNumber<double>(text, "a number");
        },
        field);
}

}  // namespace Zorvo
