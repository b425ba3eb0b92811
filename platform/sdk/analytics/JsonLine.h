#pragma once
// Writes one JSON object onto the end of a text buffer, member by member, for the stand-ins' JSON-lines
// files. Nothing is allocated once the buffer has grown to its working size.
//
//   sdk::JsonLine line(buffer);
//   line.Double("t", 1.5).Text("name", "play_level").BeginObject("params").Int("level", 12).EndObject();
//   line.Finish();   // "}\n"
//
// Policy: numbers are written as their shortest text that reads back the same, floats always with a
// point or an exponent ("12.0"); a value that is not a finite number becomes null. Text is escaped; a byte that is not
// part of valid UTF-8 becomes U+FFFD, so every line is valid JSON whatever the game hands over. An object opened deeper
// than MAX_DEPTH is left out with its members. Thread: whoever owns the buffer.
#include <cstdint>
#include <string>
#include <string_view>

namespace sdk {

class JsonLine {
public:
    static constexpr int MAX_DEPTH = 4;

    // Opens the object at the end of `out`.
    explicit JsonLine(std::string& out);

    JsonLine& Text(std::string_view name, std::string_view value);
    JsonLine& Int(std::string_view name, int64_t value);
    JsonLine& Float(std::string_view name, float value);
    JsonLine& Double(std::string_view name, double value);
    JsonLine& Bool(std::string_view name, bool value);
    JsonLine& BeginObject(std::string_view name);
    JsonLine& EndObject();
    // Closes every open object and ends the line.
    void Finish();

    // `text` as a JSON string (quotes included) onto the end of `out`.
    static void AppendQuoted(std::string& out, std::string_view text);

private:
    void Name(std::string_view name);

    std::string& m_Out;
    int m_Depth = 1;    // 0 once finished
    int m_Skipped = 0;  // objects opened past MAX_DEPTH, whose members are left out
    bool m_First[MAX_DEPTH + 1] = {true, true, true, true, true};
};

}  // namespace sdk
