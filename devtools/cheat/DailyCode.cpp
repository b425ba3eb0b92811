/*
 * Cuts an instant to its UTC day, turns that day into a seed and formats one draw of a fresh
 * generator, so the code depends on the instant and the offset alone.
 */
#include "devtools/cheat/DailyCode.h"

#include <cstdio>

#include "platform/engine/DateTime.h"
#include "util/SubtractiveRandom.h"

namespace Zorvo::DailyCode {

namespace {
constexpr int64_t SECONDS_PER_DAY = 86'400;
}

int64_t HoursAtStartOfDay(int64_t unixSeconds) {
    // Division truncates towards zero: 90,000 gives day 1 and hour 24, while -1 gives 0 here and
    // needs the step below to reach day -1, hour -24.
    int64_t days = unixSeconds / SECONDS_PER_DAY;
    if (unixSeconds % SECONDS_PER_DAY < 0) --days;  // before 1970: the day that began earlier
    return days * 24;
}

int32_t Seed(int64_t unixSeconds, int32_t seedOffset) {
    // 32-bit sum, wrapping as the generator's own seed arithmetic does.
    const auto sum = static_cast<uint32_t>(HoursAtStartOfDay(unixSeconds)) + static_cast<uint32_t>(seedOffset);
    return static_cast<int32_t>(sum);
}

std::string ForInstant(int64_t unixSeconds, int32_t seedOffset) {
    SubtractiveRandom rng(Seed(unixSeconds, seedOffset));
    char digits[8];
    // A draw of 42 becomes "000042"; draws stay below CODE_RANGE, so six digits and the terminator
    // fit.
    std::snprintf(digits, sizeof digits, "%06d", rng.Next(0, CODE_RANGE));
    return digits;
}

std::string Today(int32_t seedOffset) { return ForInstant(engine::DateTime::UtcNow().ToUnixSeconds(), seedOffset); }

}  // namespace Zorvo::DailyCode
