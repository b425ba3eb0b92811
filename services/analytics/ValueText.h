#pragma once
// An event value in a log line: its shortest text ("1", "0.5", "12"), appended without allocating once
// the line's buffer has grown.
#include <charconv>
#include <string>

namespace Zorvo {

inline void AppendValueText(std::string& out, float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) out.append(buffer, end);
}

}  // namespace Zorvo
