#pragma once
// Numbers as the stores write them: the shortest text that reads back to the same value.
#include <cstdint>
#include <string>
#include <string_view>

namespace Zorvo::NumberText {

std::string Float(float value);
std::string Double(double value);
// The whole text must be the number (no spaces, no trailing characters).
bool Parse(std::string_view text, int32_t& out);
bool Parse(std::string_view text, int64_t& out);
bool Parse(std::string_view text, float& out);
bool Parse(std::string_view text, double& out);

}  // namespace Zorvo::NumberText
