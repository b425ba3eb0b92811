#pragma once
// A local date and time as a tick count: 100-nanosecond units since 0001-01-01 00:00 local time,
// the form the player record stores. The source of "now" can be replaced, so tests can move the
// clock (backwards too) without touching the system's.
#include <compare>
#include <cstdint>
#include <functional>

namespace Zorvo {

struct DateTime {
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    // Ticks of 1970-01-01 00:00.
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    int64_t ticks = 0;  // 0: no date set

    static constexpr DateTime FromTicks(int64_t t) { return DateTime{t}; }
    // The given local calendar time (proleptic Gregorian; month 1-12, day 1-31); unset when it is not a
    // date of the calendar. Both this and Now() go through engine::DateTime and its wall clock.
    static DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // The current local time, from the replaced source when one is set.
    static DateTime Now();
    // Null puts the system clock back. The source belongs to the live engine runtime, so a new runtime
    // reads the system clock until it is given one; with no live runtime it is the process's own
    // (platform/engine/ServiceSet.h). Main thread only.
    static void SetNowSource(std::function<DateTime()> source);

    bool isSet() const { return ticks != 0; }
    // Whole seconds from `earlier` to this, truncated toward zero.
    int64_t SecondsSince(DateTime earlier) const { return (ticks - earlier.ticks) / TICKS_PER_SECOND; }

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace Zorvo
