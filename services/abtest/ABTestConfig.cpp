/*
 * Derives numbers, action names and authoring defaults from the texts of one A/B test. Dates and
 * versions are not stored but parsed from KeyName and ListEventsAB on each call, so renaming a
 * test or a variant changes them at once. Text that does not parse reads as 0.
 */
#include "services/abtest/ABTestConfig.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Random.h"
#include "services/abtest/ABTestDate.h"
#include "services/abtest/ABTestNames.h"

namespace Zorvo {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace

int32_t ABTestConfig::Date() const { return ABTestNames::DateOfKey(KeyName).value_or(0); }

int32_t ABTestConfig::GetVersion(int32_t abValue) const {
    // The check comes before the cast to size_t, which would turn -1 into a huge index.
    if (!HasVariant(abValue)) return 0;
    return ABTestNames::VersionOfVariant(ListEventsAB[static_cast<size_t>(abValue)]).value_or(0);
}

ABTestDate ABTestConfig::GetAbTestDate(int32_t abValue) const { return {this, Date(), GetVersion(abValue)}; }

bool ABTestConfig::IsPlatform(std::string_view platformName) const {
    return platform.empty() || platformName.empty() || EqualsIgnoringCase(platform, platformName);
}

std::string ABTestConfig::GetUpdateAbTestAction() const {
    if (!ABTestNames::IsBlank(customUpdateAction)) return customUpdateAction;
    return std::string(UPDATE_PREFIX) + std::to_string(Date());
}

std::string ABTestConfig::GetResultAbTestAction() const {
    if (!ABTestNames::IsBlank(customResultAction)) return customResultAction;
    return std::string(RESULT_PREFIX) + std::to_string(Date());
}

std::string ABTestConfig::GetAbTestAction(std::string_view prefix) const {
    return prefix == UPDATE_PREFIX ? GetUpdateAbTestAction() : GetResultAbTestAction();
}

void ABTestConfig::SetDefaultRatioAndAB() {
    ListRandomRatio.assign(ListEventsAB.size(), 1);
    if (ListEventsAB.empty()) return;
    const std::string& first = ListEventsAB.front();
    const size_t at = first.rfind("_v");
    // The + 2 skips "_v". With three variants and a first named "AB_20240328_v1", v is 1 and the
    // others become "AB_20240328_v2" and "AB_20240328_v3"; their old names are lost.
    const int32_t v = at == std::string::npos ? 0 : ABTestNames::ParseInt(first.substr(at + 2)).value_or(0);
    for (size_t k = 1; k < ListEventsAB.size(); ++k)
        ListEventsAB[k] = ABTestNames::VariantName(KeyName, v + static_cast<int32_t>(k));
}

std::string ABTestConfig::GetLastAbName() const { return ListEventsAB.empty() ? std::string() : ListEventsAB.back(); }

bool ABTestConfig::CheckSemiOverride() const {
    // Without the first test, a draw of exactly 0 would pass at 0 percent.
    return percentOverride > 0 && engine::Random::Range(0.0f, 100.0f) <= percentOverride;
}

}  // namespace Zorvo
