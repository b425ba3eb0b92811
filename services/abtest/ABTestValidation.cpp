/*
 * Collects the faults of one test without stopping at the first, so that one run logs them
 * together. Errors make ok() false, while warnings leave it true.
 */
#include "services/abtest/ABTestValidation.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "services/abtest/ABTestConfig.h"
#include "services/abtest/ABTestNames.h"

namespace Zorvo {

namespace {

constexpr std::string_view PREFIX = "AB ";

std::string Fault(std::string_view what, std::string_view keyName = {}) {
    return std::string(PREFIX).append(what).append(keyName);
}

}  // namespace

ABTestValidation ValidateAbTest(const ABTestConfig& config) {
    ABTestValidation v;
    const std::string& key = config.KeyName;
    if (ABTestNames::IsBlank(key)) v.errors.push_back(Fault("Key name is empty"));

    const std::vector<std::string>& names = config.ListEventsAB;
    for (size_t i = 0; i < names.size(); ++i) {
        if (ABTestNames::IsBlank(names[i])) v.errors.push_back(Fault("event name is empty:", key));
        // Searches only the entries before i, so the first use of a name passes and each repeat
        // adds an error: three equal names give two.
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) !=
            names.begin() + static_cast<std::ptrdiff_t>(i))
            v.errors.push_back(Fault("Duplicate event name:", key));
    }

    const std::vector<int32_t>& ratio = config.ListRandomRatio;
    if (ratio.size() != names.size()) v.errors.push_back(Fault("Event array and ratio array are not same size:", key));
    // Summed in 64 bits, so that large 32-bit weights cannot wrap round to 0.
    int64_t sum = 0;
    for (size_t i = 0; i < ratio.size(); ++i) {
        sum += ratio[i];
        if (ratio[i] == 0) {
            // A size mismatch is recorded above but does not end the check, so i may lie past the
            // last name.
            const std::string variant = i < names.size() ? names[i] : std::string();
            v.warnings.push_back(Fault("ratio = 0: ", key) + "," + variant + " (warning)");
        }
    }
    // Two empty lists match in size but sum to 0, so a test without variants fails here.
    if (sum == 0) v.errors.push_back(Fault("Sum ratio = 0:", key));
    return v;
}

}  // namespace Zorvo
