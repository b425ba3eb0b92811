#pragma once
// Reads the markup of a UI text into plain characters and colour runs: <color=#RGB>, #RRGGBB,
// #RRGGBBAA or a colour name, closed by </color> (nested colours return to the outer one); <b>, <i>
// and <size=N> with their closing tags are taken out (the UI font is bold already and a text keeps
// one size). Anything else that looks like a tag stays as text, as does all markup when rich text is
// off. Internal to the backend.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine::backend {

struct TextRun {
    size_t begin = 0, end = 0;  // byte range in the plain text
    bool hasColor = false;
    Color color;
};

// `plain` and `runs` are cleared and refilled; their capacity is kept for the next call.
void ParseRichText(std::string_view text, bool richText, std::string& plain, std::vector<TextRun>& runs);

}  // namespace engine::backend
