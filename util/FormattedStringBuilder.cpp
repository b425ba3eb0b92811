/*
 * Collects opening tags in one string and closing tags in a stack, and joins them around a text
 * only when applied. Each tag operation adds to both through Wrap, which keeps the pairs matched.
 * Size(12) then Bold() on "Hi" gives "<size=12><b>Hi</b></size>".
 */
#include "util/FormattedStringBuilder.h"

namespace Zorvo::StringFormatter {

// Adds no closing tag; a caller opening a tag this way must push its closing one too.
FormattedStringBuilder& FormattedStringBuilder::Append(std::string_view value) {
    m_openingTagsBuilder += value;
    return *this;
}

FormattedStringBuilder& FormattedStringBuilder::PushToEnd(std::string_view value) {
    m_closingTagsStack.emplace_back(value);
    return *this;
}

std::string FormattedStringBuilder::Apply(std::string_view value) const {
    std::string out = m_openingTagsBuilder;
    out += value;
    for (auto it = m_closingTagsStack.rbegin(); it != m_closingTagsStack.rend(); ++it) out += *it;
    return out;
}

FormattedStringBuilder& FormattedStringBuilder::Wrap(std::string_view opening, std::string_view closing) {
    Append(opening);
    return PushToEnd(closing);
}

FormattedStringBuilder& FormattedStringBuilder::Size(int n) {
    return Wrap("<size=" + std::to_string(n) + ">", "</size>");
}

FormattedStringBuilder& FormattedStringBuilder::Bold() { return Wrap("<b>", "</b>"); }

FormattedStringBuilder& FormattedStringBuilder::Italic() { return Wrap("<i>", "</i>"); }

// The color goes into the tag as given, without any check.
FormattedStringBuilder& FormattedStringBuilder::Color(std::string_view color) {
    std::string opening = "<color=";
    opening += color;
    opening += '>';
    return Wrap(opening, "</color>");
}

}  // namespace Zorvo::StringFormatter
