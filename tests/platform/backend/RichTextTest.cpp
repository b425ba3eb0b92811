/*
 * Checks how marked-up text is split into plain text and coloured runs. Parse wraps ParseRichText,
 * which fills both through output arguments, so that a test can look at the two results together.
 * Markup that cannot be understood has to come through unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/RichText.h"

using engine::Color;
using engine::backend::ParseRichText;
using engine::backend::TextRun;

namespace {

struct Parsed {
    std::string plain;
    std::vector<TextRun> runs;
};

Parsed Parse(const std::string& text, bool rich = true) {
    Parsed p;
    ParseRichText(text, rich, p.plain, p.runs);
    return p;
}

TEST(RichText, ColourTagsBecomeRunsAndOtherKnownTagsAreTakenOut) {
    Parsed p = Parse("Tap <color=#FF0000>a <b>roll</b></color> now");
    EXPECT_EQ(p.plain, "Tap a roll now");
    ASSERT_EQ(p.runs.size(), 3u);
    EXPECT_FALSE(p.runs[0].hasColor);
    // Offsets count in the plain text, with end one past the last character, so this run goes from
    // 4 to 10. The bold tag inside does not split it.
    EXPECT_EQ(p.plain.substr(p.runs[1].begin, p.runs[1].end - p.runs[1].begin), "a roll");
    EXPECT_TRUE(p.runs[1].hasColor);
    EXPECT_EQ(p.runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(p.runs[2].hasColor);
}

TEST(RichText, NestedColoursReturnToTheOuterOne) {
    Parsed p = Parse("<color=blue>a<color=#00FF0080>b</color>c</color>");
    EXPECT_EQ(p.plain, "abc");
    ASSERT_EQ(p.runs.size(), 3u);
    EXPECT_EQ(p.runs[0].color, (Color{0, 0, 1, 1}));
    // The last two of the eight hex digits are alpha: 80 is 128 out of 255.
    EXPECT_NEAR(p.runs[1].color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(p.runs[2].color, (Color{0, 0, 1, 1}));
}

TEST(RichText, UnknownOrBrokenMarkupStaysAsTextAsDoesAllMarkupWhenOff) {
    // In the second row G is not a hex digit, so the whole tag stays as text.
    struct Case {
        std::string in;
        bool rich;
        std::string plain;
    } cases[] = {
        {"a <wave>b</wave>", true, "a <wave>b</wave>"},
        {"<color=#GG0000>x", true, "<color=#GG0000>x"},
        {"1 < 2 and 3 > 2", true, "1 < 2 and 3 > 2"},
        {"unclosed <color=red", true, "unclosed <color=red"},
        {"<color=red>x</color>", false, "<color=red>x</color>"},
        {"", true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.in, c.rich).plain, c.plain) << c.in;
}

}  // namespace
