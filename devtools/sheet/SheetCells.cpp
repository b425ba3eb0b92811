/*
 * Turns cell text into comparable names and numbers. Both number readers pass through NumberPart,
 * read a blank as 0 and demand that the whole remaining text is consumed, leaving the output
 * untouched on failure. Name matching folds ASCII letters only.
 */
#include "devtools/sheet/SheetCells.h"

#include <charconv>
#include <cmath>

#include "util/TextTrim.h"

namespace Zorvo::SheetCells {

namespace {

// Independent of the locale; bytes of multi-byte UTF-8 characters pass unchanged.
char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string WithoutSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// The number text without its surrounding white space and without a leading '+', which from_chars
// does not take but people write.
std::string_view NumberPart(std::string_view cell) {
    std::string_view text = Trim(cell);
    // "+5" becomes "5", but "+-5" and a lone "+" stay whole so that from_chars refuses them;
    // dropping the plus from "+-5" would read it as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <class T>
bool ReadFloating(std::string_view cell, T& out) {
    const std::string_view text = NumberPart(cell);
    if (text.empty()) {
        out = 0;
        return true;
    }
    T value{};
    const char* end = text.data() + text.size();
    // The general format takes "2.5" and "1e3" but no hexadecimal, and the decimal separator is a
    // point in every locale.
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Infinity and NaN parse, but no table of the game means them.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

std::string_view Trim(std::string_view text) { return TrimWhiteSpace(text); }

std::string NormaliseHeader(std::string_view cell) {
    std::string text(cell);
    const size_t open = text.find('(');
    if (open != std::string::npos) {
        // The search starts at the opening bracket, so in "a)b(c" nothing is cut.
        const size_t close = text.find(')', open);
        if (close != std::string::npos) text.erase(open, close - open + 1);
    }
    // WithoutSpaces removes only ' ', so Trim is still needed for tabs or line ends around the
    // name; a tab inside it remains.
    return Lower(Trim(WithoutSpaces(text)));
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerChar(c);
    return out;
}

bool IsBlank(std::string_view cell) { return Trim(cell).empty(); }

std::string EnumText(std::string_view cell) { return std::string(Trim(WithoutSpaces(cell))); }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerChar(a[i]) != LowerChar(b[i])) return false;
    return true;
}

bool ReadWhole(std::string_view cell, int64_t& out) {
    const std::string_view text = NumberPart(cell);
    if (text.empty()) {
        out = 0;
        return true;
    }
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "12abc" and "3.0" stop before the end and are refused, and 9223372036854775808 fails as out
    // of range.
    if (ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

bool ReadDecimal(std::string_view cell, double& out) { return ReadFloating(cell, out); }

bool ReadDecimal(std::string_view cell, float& out) { return ReadFloating(cell, out); }

}  // namespace Zorvo::SheetCells
