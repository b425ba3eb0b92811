#pragma once
// White space cut from both ends of a text, as ids typed into a configuration often carry it.
#include <string>
#include <string_view>

namespace Zorvo {

// `text` without leading and trailing ASCII white space (space, tab, line breaks, vertical tab, form
// feed). Anything inside is kept.
std::string TrimText(std::string_view text);

}  // namespace Zorvo
