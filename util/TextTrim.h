#pragma once
// Text without the white space around it, as cells of a sheet and names typed by people are read.
//
//   std::string_view name = TrimWhiteSpace("  rev_inter_5\t");  // "rev_inter_5"
//
// Policy: white space is the ASCII space, tab, line feed, carriage return, form feed and vertical tab;
// nothing else (no Unicode spaces) is removed. The result views the same characters as the argument.
// Thread: any; no shared state.
#include <string_view>

namespace Zorvo {

constexpr bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

constexpr std::string_view TrimWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace Zorvo
