#pragma once
// The developer menu's code of the day: six digits that change at 00:00 UTC and are the same on every
// device that day. The whole hours from 1970-01-01 00:00 UTC to 00:00 UTC of the day, plus a 32-bit
// seed offset (wrapping), seed the subtractive generator; its first draw from 0 to 999,999, with
// leading zeros, is the code.
//
//   if (typed == DailyCode::Today(seedOffset)) Unlock();
//
// Policy: the code is a secret: callers compare it and never log or show it.
// Thread: any; Today reads the engine's wall clock.
#include <cstdint>
#include <string>

namespace Zorvo::DailyCode {

constexpr int32_t CODE_RANGE = 1'000'000;

// Hours from the epoch to the start (00:00 UTC) of the day holding `unixSeconds`; a multiple of 24.
int64_t HoursAtStartOfDay(int64_t unixSeconds);
// The seed for the day holding `unixSeconds`.
int32_t Seed(int64_t unixSeconds, int32_t seedOffset);
std::string ForInstant(int64_t unixSeconds, int32_t seedOffset);
std::string Today(int32_t seedOffset);

}  // namespace Zorvo::DailyCode
