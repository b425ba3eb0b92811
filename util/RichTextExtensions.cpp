/*
 * Each function copies the text into a new builder, applies one tag and returns the builder by
 * value.
 */
#include "util/RichTextExtensions.h"

namespace Zorvo::StringFormatter {

FormattedStringBuilder Size(std::string_view text, int n) {
    // The copy is spelled out because a string_view does not convert to std::string implicitly.
    FormattedStringBuilder b{std::string(text)};
    b.Size(n);
    return b;
}

FormattedStringBuilder Bold(std::string_view text) {
    FormattedStringBuilder b{std::string(text)};
    b.Bold();
    return b;
}

FormattedStringBuilder Italic(std::string_view text) {
    FormattedStringBuilder b{std::string(text)};
    b.Italic();
    return b;
}

FormattedStringBuilder Color(std::string_view text, std::string_view color) {
    FormattedStringBuilder b{std::string(text)};
    b.Color(color);
    return b;
}

}  // namespace Zorvo::StringFormatter
