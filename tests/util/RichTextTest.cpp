/*
 * Pins the exact markup the rich text builder produces, from free functions and from chained calls
 * alike. Each chained style nests inside the earlier ones, and the builder converts to a string
 * with its text in the middle.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/RichTextExtensions.h"

using namespace Zorvo::StringFormatter;

TEST(RichText, TagsCloseInReverseOrder) {
    struct Case {
        std::string built, expected;
    };
    const Case cases[] = {
        {Size("x", 14).Italic(), "<size=14><i>x</i></size>"},
        {Bold("Hi").Red(), "<b><color=red>Hi</color></b>"},
        {Color("v", "#ff00ffaa").Bold().Size(-3), "<color=#ff00ffaa><b><size=-3>v</size></b></color>"},
        {Italic(""), "<i></i>"},
        {DarkBlue("d").LightBlue(), "<color=darkblue><color=lightblue>d</color></color>"},
        {FormattedStringBuilder("plain"), "plain"},
        {FormattedStringBuilder(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(RichText, EveryNamedColorUsesItsTagName) {
// Adjacent literals are joined here, so each value in the color list must be a string literal.
#define ZORVO_CHECK_COLOR(Name, value)                               \
    EXPECT_EQ(std::string(Name("t")), "<color=" value ">t</color>"); \
    EXPECT_EQ(std::string(FormattedStringBuilder("t").Name()), "<color=" value ">t</color>");
    ZORVO_RICH_TEXT_NAMED_COLORS(ZORVO_CHECK_COLOR)
#undef ZORVO_CHECK_COLOR
}

TEST(RichText, ApplyWrapsAnyTextAndLeavesTheBuilderUnchanged) {
    FormattedStringBuilder b("kept");
    // PushToEnd places its text before the closing tags already there, which keeps the nesting
    // right when paired with Append.
    b.Bold().Append("<u>").PushToEnd("</u>");
    EXPECT_EQ(b.Apply("other"), "<b><u>other</u></b>");
    EXPECT_EQ(b.ToString(), "<b><u>kept</u></b>");
    EXPECT_EQ(b.ToString(), "<b><u>kept</u></b>");
    EXPECT_EQ(b.String(), "kept");
}
