#pragma once
// Reading the time endpoint's answer: the current time as a decimal count of seconds since
// 1970-01-01 00:00:00 UTC, nothing else.
//
// Policy: white space around the number and one leading sign are allowed; anything else (a second
// number, a fraction, a value beyond 64 bits) is no answer. Thread: any.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zorvo {

std::optional<int64_t> ParseUnixSecondsAnswer(std::string_view body);

// An answer as it may appear in a log line: without trailing white space, at most `limit` bytes,
// control bytes shown as '?', and a note of how much was left out. A broken server may send
// anything, megabytes of binary included.
std::string LoggableAnswer(std::string_view body, size_t limit = 120);

}  // namespace Zorvo
