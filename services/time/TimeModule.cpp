/*
 * Splits a count of seconds into days, hours, minutes and seconds and prints it from the largest
 * unit in use, minutes at the least.
 */
#include "services/time/TimeModule.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Zorvo {

std::string TimeModule::FormatDuration(double seconds) const {
    // Whole seconds, never negative; NaN and huge values end up as 0 or a capped count of days.
    double clamped = std::isfinite(seconds) && seconds > 0 ? std::floor(seconds) : 0;
    // The cap keeps the cast below defined, since a double beyond the range of int64_t has no
    // valid conversion.
    if (clamped > 1e12) clamped = 1e12;
    auto total = static_cast<int64_t>(clamped);
    // 3661 gives h = 1, m = 61 % 60 = 1 and s = 1, printed as 1:01:01.
    int64_t days = total / 86400, h = total / 3600 % 24, m = total / 60 % 60, s = total % 60;
    char buf[48];
    if (days > 0)
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld:%02lld", static_cast<long long>(days),
                      static_cast<long long>(h), static_cast<long long>(m), static_cast<long long>(s));
    else if (h > 0)
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(h), static_cast<long long>(m),
                      static_cast<long long>(s));
    else
        std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(m), static_cast<long long>(s));
    return buf;
}

}  // namespace Zorvo
