#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding) for the protected store's values.
#include <optional>
#include <string>
#include <string_view>

namespace Zorvo::Base64 {

std::string Encode(std::string_view bytes);
// Nothing unless the text is whole Base64: length a multiple of 4, alphabet only, padding at the end.
std::optional<std::string> Decode(std::string_view text);

}  // namespace Zorvo::Base64
