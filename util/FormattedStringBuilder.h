#pragma once
// Wraps a text in nested rich-text tags for log lines and labels. Tags close in the reverse of the order
// they were opened: Bold then Red on "Hi" gives "<b><color=red>Hi</color></b>".
#include <string>
#include <string_view>
#include <vector>

// Name and tag value of every fixed color, in one place for the builder and the text forms.
// Left as written: clang-format cannot settle on a layout for a macro list (every pass moves it).
// clang-format off
#define ZORVO_RICH_TEXT_NAMED_COLORS(X)                                                              \
    X(Aqua, "aqua") X(Black, "black") X(Blue, "blue") X(Brown, "brown") X(Cyan, "cyan")              \
    X(DarkBlue, "darkblue") X(Fuchsia, "fuchsia") X(Green, "green") X(Grey, "grey")                  \
    X(LightBlue, "lightblue") X(Lime, "lime") X(Magenta, "magenta") X(Maroon, "maroon")              \
    X(Navy, "navy") X(Olive, "olive") X(Orange, "orange") X(Purple, "purple") X(Red, "red")          \
    X(Silver, "silver") X(Teal, "teal") X(White, "white") X(Yellow, "yellow")
// clang-format on

namespace Zorvo::StringFormatter {

class FormattedStringBuilder {
public:
    FormattedStringBuilder() = default;
    FormattedStringBuilder(std::string text) : m_string(std::move(text)) {}
    FormattedStringBuilder(const char* text) : m_string(text ? text : "") {}

    const std::string& String() const { return m_string; }

    // Adds to the opening tags / pushes on the closing-tag stack.
    FormattedStringBuilder& Append(std::string_view value);
    FormattedStringBuilder& PushToEnd(std::string_view value);

    // Opening tags + value + closing tags from the newest to the oldest. Leaves the builder unchanged.
    std::string Apply(std::string_view value) const;
    std::string ToString() const { return Apply(m_string); }
    operator std::string() const { return ToString(); }

    // The tag operations on a builder: each changes it and returns it, so calls chain.
    FormattedStringBuilder& Size(int n);
    FormattedStringBuilder& Bold();
    FormattedStringBuilder& Italic();
    FormattedStringBuilder& Color(std::string_view color);
#define ZORVO_NAMED_COLOR_MEMBER(Name, value) \
    FormattedStringBuilder& Name() { return Color(value); }
    ZORVO_RICH_TEXT_NAMED_COLORS(ZORVO_NAMED_COLOR_MEMBER)
#undef ZORVO_NAMED_COLOR_MEMBER

private:
    FormattedStringBuilder& Wrap(std::string_view opening, std::string_view closing);

    std::string m_openingTagsBuilder;
    std::vector<std::string> m_closingTagsStack;
    std::string m_string;
};

}  // namespace Zorvo::StringFormatter
