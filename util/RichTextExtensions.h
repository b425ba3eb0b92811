#pragma once
// The tag operations on a plain text: each makes a new builder holding the text and applies the tag;
// chain further tags on the returned builder: Size("x", 14).Italic() gives "<size=14><i>x</i></size>".
#include <string>
#include <string_view>

#include "util/FormattedStringBuilder.h"

namespace Zorvo::StringFormatter {

FormattedStringBuilder Size(std::string_view text, int n);
FormattedStringBuilder Bold(std::string_view text);
FormattedStringBuilder Italic(std::string_view text);
FormattedStringBuilder Color(std::string_view text, std::string_view color);

#define ZORVO_NAMED_COLOR_TEXT_FORM(Name, value) \
    inline FormattedStringBuilder Name(std::string_view text) { return Color(text, value); }
ZORVO_RICH_TEXT_NAMED_COLORS(ZORVO_NAMED_COLOR_TEXT_FORM)
#undef ZORVO_NAMED_COLOR_TEXT_FORM

}  // namespace Zorvo::StringFormatter
