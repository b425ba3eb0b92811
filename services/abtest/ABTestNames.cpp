/*
 * Takes test and variant names apart and puts variant names together. The readers each cut one
 * piece out of the name and hand it to ParseInt, so a missing separator and an unreadable number
 * both come back as none.
 */
#include "services/abtest/ABTestNames.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Zorvo::ABTestNames {

bool IsBlank(std::string_view name) {
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); });
}

std::optional<int32_t> ParseInt(std::string_view text) {
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    // from_chars takes a minus but no plus, hence the plus dropped by hand; without the second
    // test "+-5" would read as -5.
    if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "12a" leaves ptr short of the end and a number beyond 32 bits sets ec; both give none.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<int32_t> DateOfKey(std::string_view keyName) {
    const size_t underscore = keyName.rfind('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    return ParseInt(keyName.substr(underscore + 1));
}

std::optional<int32_t> VersionOfVariant(std::string_view variantName) {
    const size_t v = variantName.rfind('v');
    if (v == std::string_view::npos) return std::nullopt;
    return ParseInt(variantName.substr(v + 1));
}

std::optional<int32_t> ReportedVersionOfVariant(std::string_view variantName) {
    std::string_view rest = variantName;
    for (int skip = 0; skip < 2; ++skip) {
        const size_t underscore = rest.find('_');
        if (underscore == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(underscore + 1);
    }
    // "AB_20220414_v2_b" is down to "v2_b" after the two skips, and to "v2" here.
    const std::string_view part = rest.substr(0, rest.find('_'));
    // "AB_1_" ends up here with nothing left, and substr(1) on an empty view would throw.
    if (part.empty()) return std::nullopt;
    return ParseInt(part.substr(1));
}

std::string VariantName(std::string_view keyName, int32_t version) {
    return std::string(keyName) + "_v" + std::to_string(version);
}

}  // namespace Zorvo::ABTestNames
