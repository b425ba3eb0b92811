/*
 * Number text through to_chars and from_chars, which ignore the locale, so a decimal comma setting
 * cannot change what is stored. The public functions only pick the type for two shared templates.
 */
#include "core/data/storage/NumberText.h"

#include <charconv>
#include <system_error>

namespace Zorvo::NumberText {
namespace {

template <class T>
std::string Shortest(T value) {
    // Ample room: the longest shortest form of a double takes 24 characters.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

template <class T>
bool ParseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    // from_chars takes no leading '+', which the stores never write but people do.
    if (*begin == '+' && text.size() > 1 && begin[1] != '-') ++begin;
    // Parsed into a local so that `out` keeps its value on failure. "12 " fails because parsing
    // stops before the space, and "3000000000" fails as an int32_t because it is out of range.
    T value{};
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace

std::string Float(float value) { return Shortest(value); }
std::string Double(double value) { return Shortest(value); }
bool Parse(std::string_view text, int32_t& out) { return ParseWhole(text, out); }
bool Parse(std::string_view text, int64_t& out) { return ParseWhole(text, out); }
bool Parse(std::string_view text, float& out) { return ParseWhole(text, out); }
bool Parse(std::string_view text, double& out) { return ParseWhole(text, out); }

}  // namespace Zorvo::NumberText
