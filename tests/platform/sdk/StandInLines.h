#pragma once
// A stand-in's file read back, one JSON value per line, members in the order written.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sdktest {

using Line = nlohmann::ordered_json;

// Lines of the file (none when it is missing); a line that is not JSON fails the test.
inline std::vector<Line> ReadLines(const std::string& path) {
    std::vector<Line> out;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) out.push_back(Line::parse(text));
    return out;
}

// Only the lines of one kind.
inline std::vector<Line> OfKind(const std::vector<Line>& lines, const std::string& kind) {
    std::vector<Line> out;
    for (const Line& l : lines)
        if (l.value("kind", "") == kind) out.push_back(l);
    return out;
}

}  // namespace sdktest
