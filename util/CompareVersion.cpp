/*
 * Turns dotted version texts into four numbers and compares them from left to right. Parsing
 * reports a bad text as an empty optional; the comparison goes through a wrapper that turns that
 * into an exception, so it never ranks an invalid version.
 */
#include "util/CompareVersion.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Zorvo {
namespace {

std::optional<int> ParseComponent(std::string_view part) {
    if (part.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > INT32_MAX) return std::nullopt;
    }
    return static_cast<int>(value);
}

CompareVersion::Version ParseOrThrow(std::string_view text) {
    auto v = CompareVersion::TryParse(text);
    if (!v) throw std::invalid_argument("Not a version (2 to 4 dot-separated numbers): \"" + std::string(text) + "\"");
    return *v;
}

}  // namespace

std::optional<CompareVersion::Version> CompareVersion::TryParse(std::string_view text) {
    std::array<int, 4> parts{-1, -1, -1, -1};
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = text.find('.', start);
        std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Reached with four parts already stored, so a fifth one refuses the text before anything
        // is written past the array.
        if (count == parts.size()) return std::nullopt;
        auto value = ParseComponent(part);
        // An empty part fails too, which refuses "", "1..2" and "1.2.".
        if (!value) return std::nullopt;
        parts[count++] = *value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (count < 2) return std::nullopt;
    return Version{parts[0], parts[1], parts[2], parts[3]};
}

int CompareVersion::Compare(std::string_view version, std::string_view compareVersion) {
    Version a = ParseOrThrow(version);
    Version b = ParseOrThrow(compareVersion);
    std::array<int, 4> pa{a.major, a.minor, a.build, a.revision};
    std::array<int, 4> pb{b.major, b.minor, b.build, b.revision};
    // The first difference decides: "1.2" against "1.2.0" ties on 1 and 2, then -1 < 0 gives -1.
    for (std::size_t i = 0; i < pa.size(); ++i) {
        if (pa[i] != pb[i]) return pa[i] < pb[i] ? -1 : 1;
    }
    return 0;
}

}  // namespace Zorvo
