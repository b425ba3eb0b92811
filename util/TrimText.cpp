/*
 * Narrows a begin and an end index over the view, then copies what remains.
 */
#include "util/TrimText.h"

namespace Zorvo {

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string TrimText(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1])) --end;
    // Text of white space alone leaves begin equal to end, giving an empty string.
    return std::string(text.substr(begin, end - begin));
}

}  // namespace Zorvo
