/*
 * Answers, from dates alone, which tests' actions reach a player, with -1 standing for no
 * override. IsOverrideResult finds the override date in the form that IsApplyResult takes.
 */
#include "services/abtest/ABTestDate.h"

#include "services/abtest/ABTestConfig.h"
#include "services/abtest/ABTestNames.h"

namespace Zorvo {

std::string ABTestDate::FullVersion() const {
    const std::string key = config ? config->KeyName : "AB_" + std::to_string(date);
    return ABTestNames::VariantName(key, version);
}

bool ABTestDate::IsApplyResult(const ABTestDate& curTest, int32_t overrideDate) const {
    // With an override at 20261220, a player of test 20240328 also gets the result actions of test
    // 20261220, although it is newer than theirs.
    return (overrideDate >= 0 && overrideDate >= date) || date < curTest.date;
}

bool ABTestDate::IsOverrideResult(const ABTestDate& activeDate, std::span<const ABTestOverrideDate> datesInForce,
                                  const std::map<int32_t, bool>& applies, int32_t& overrideDate) const {
    for (const ABTestOverrideDate& d : datesInForce) {
        // Both ends count, and the descending order makes the first date that passes the newest
        // one.
        if (d.date < date || d.date > activeDate.date) continue;
        auto it = applies.find(d.date);
        if (it == applies.end() || !it->second) continue;
        if (d.exemption && d.exemption(date, version)) continue;
        overrideDate = d.date;
        return true;
    }
    overrideDate = -1;
    return false;
}

}  // namespace Zorvo
