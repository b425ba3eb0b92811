#pragma once
// The name forms an A/B test lives by: a test's key is "AB_" + its date (yyyymmdd), a variant is the
// key + "_v" + its version ("AB_20220414_v2"). Every number of a test is read out of these names.
//
// Policy:  a number is a whole 32-bit integer, an optional sign then digits and nothing else; any
//          other text reads as none, and each caller says what none means for it.
// Thread:  pure functions, any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zorvo::ABTestNames {

// Empty or white space only: no name at all.
bool IsBlank(std::string_view name);

// The whole text as a 32-bit integer, or none.
std::optional<int32_t> ParseInt(std::string_view text);

// The test's date: the integer after the key's last underscore.
std::optional<int32_t> DateOfKey(std::string_view keyName);

// The variant's version: the integer after the name's last "v".
std::optional<int32_t> VersionOfVariant(std::string_view variantName);

// The version as the assignment report reads it: the third underscore-separated part of the name
// without its first character ("AB_20220414_v2" gives 2).
std::optional<int32_t> ReportedVersionOfVariant(std::string_view variantName);

// key + "_v" + version.
std::string VariantName(std::string_view keyName, int32_t version);

}  // namespace Zorvo::ABTestNames
