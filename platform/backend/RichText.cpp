/*
 * Splits marked-up text into plain text and runs that say which stretch has which colour.
 * ParseRichText walks the input once, keeps open colours on a small fixed stack and starts a new
 * run at each colour change, while ParseColor reads the value of a colour tag. Size, bold and
 * italic tags are dropped, and tags it does not accept stay in the text as written. Run bounds are
 * byte offsets into the plain text, not character counts.
 */
#include "platform/backend/RichText.h"

#include <array>
#include <cctype>

namespace engine::backend {
namespace {

constexpr size_t MAX_NESTING = 8;

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts a value with or without double quotes, either as # and 3, 4, 6 or 8 hex digits or as a
// listed name in lower case. On false, out is left as it was.
bool ParseColor(std::string_view v, Color& out) {
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        const size_t n = v.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        // Alpha starts at 1 and stays so for the forms with 3 or 6 digits, which fill only the
        // first three channels.
        float ch[4] = {1, 1, 1, 1};
        const size_t digits = (n == 3 || n == 4) ? 1 : 2;
        for (size_t i = 0; i < n / digits; ++i) {
            int value = 0;
            for (size_t d = 0; d < digits; ++d) {
                int h = Hex(v[i * digits + d]);
                if (h < 0) return false;
                value = value * 16 + h;
            }
            // One digit over 15 equals that digit doubled over 255: in #f80 the 8 gives 8 / 15,
            // the same as 88 hex, 136 / 255.
            ch[i] = digits == 1 ? static_cast<float>(value) / 15.0f : static_cast<float>(value) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr std::array<Named, 12> NAMES{{{"white", {1, 1, 1, 1}},
                                                  {"black", {0, 0, 0, 1}},
                                                  {"red", {1, 0, 0, 1}},
                                                  {"green", {0, 0.5f, 0, 1}},
                                                  {"blue", {0, 0, 1, 1}},
                                                  {"yellow", {1, 1, 0, 1}},
                                                  {"orange", {1, 0.65f, 0, 1}},
                                                  {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                  {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                                  {"cyan", {0, 1, 1, 1}},
                                                  {"magenta", {1, 0, 1, 1}},
                                                  {"lime", {0, 1, 0, 1}}}};
    for (const Named& n : NAMES)
        if (n.name == v) {
            out = n.color;
            return true;
        }
    return false;
}

}  // namespace

// For "a<color=red>b</color>c" the plain text is "abc", with runs 0 to 1 uncoloured, 1 to 2 red
// and 2 to 3 uncoloured. With richText off, the text passes through whole as a single run.
void ParseRichText(std::string_view text, bool richText, std::string& plain, std::vector<TextRun>& runs) {
    plain.clear();
    runs.clear();
    std::array<Color, MAX_NESTING> stack{};
    size_t depth = 0;
    auto startRun = [&] {
        // A run that has received no text yet is replaced, so tags standing side by side, or one
        // at the very start, leave no empty run behind.
        if (!runs.empty() && runs.back().begin == plain.size()) runs.pop_back();
        TextRun r;
        r.begin = r.end = plain.size();
        r.hasColor = depth > 0;
        // The innermost open colour wins; closing it brings back the one outside it.
        if (depth > 0) r.color = stack[depth - 1];
        runs.push_back(r);
    };
    startRun();
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            // Without a closing bracket the '<' is ordinary text, as in "a < b".
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag.substr(0, 6) == "color=") {
                    Color c;
                    if (ParseColor(tag.substr(6), c) && depth < MAX_NESTING) {
                        stack[depth++] = c;
                        startRun();
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color") {
                    if (depth > 0) --depth;
                    startRun();
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                           tag.substr(0, 5) == "size=") {
                    // Taken out; see the header.
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Reached by ordinary characters and by the '<' of a refused tag, whose remaining
        // characters then follow one by one. The run started before the loop means back() has
        // something to extend.
        plain.push_back(text[i++]);
        runs.back().end = plain.size();
    }
    // A tag at the end of the text leaves an empty run, which is dropped. Empty input still yields
    // one empty run, so callers get at least one.
    if (!runs.empty() && runs.back().begin == runs.back().end && runs.size() > 1) runs.pop_back();
}

}  // namespace engine::backend
