/*
 * Turns the body of a time answer into a 64-bit count of seconds or into nothing, and separately
 * makes a body short and printable for a log line. Neither function keeps state.
 */
#include "services/time/TimeAnswer.h"

#include <charconv>

namespace Zorvo {

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::optional<int64_t> ParseUnixSecondsAnswer(std::string_view body) {
    size_t begin = 0, end = body.size();
    while (begin < end && IsWhite(body[begin])) ++begin;
    while (end > begin && IsWhite(body[end - 1])) --end;
    std::string_view number = body.substr(begin, end - begin);
    // from_chars takes a minus but not a plus; a plus may only lead a digit.
    if (!number.empty() && number[0] == '+') {
        number.remove_prefix(1);
        // Without this check "+-5" would pass, because from_chars accepts the minus that is left.
        if (number.empty() || number[0] < '0' || number[0] > '9') return std::nullopt;
    }
    if (number.empty()) return std::nullopt;
    int64_t value = 0;
    const char* last = number.data() + number.size();
    auto [ptr, ec] = std::from_chars(number.data(), last, value);
    // "12.5" stops at the point, so ptr falls short of last and the whole answer is refused.
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

std::string LoggableAnswer(std::string_view body, size_t limit) {
    // Taken before trimming, so the note gives the size as received.
    const size_t size = body.size();
    while (!body.empty() && IsWhite(body.back())) body.remove_suffix(1);
    std::string out(body.substr(0, limit));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    if (body.size() > limit) out += "... (" + std::to_string(size) + " bytes)";
    return out;
}

}  // namespace Zorvo
