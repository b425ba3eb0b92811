#pragma once
// A date and time of day as 64-bit ticks (100-nanosecond units since 0001-01-01 00:00, proleptic
// Gregorian calendar), either in UTC or in the local time zone, the form saved records keep.
//
//   engine::DateTime now = engine::DateTime::Now();                       // local
//   auto t = engine::DateTime::FromUnixSeconds(1700000000);               // 2023-11-14 22:13:20 UTC
//   int64_t days = now.WholeDaysSince(first);
//
// "Now" and the local zone come from the wall clock installed in WallClock.h: the system's, or one a test
// or a headless run drives from the frame loop's virtual clock.
//
// Policy: every value lies within 0001-01-01 00:00 and 9999-12-31 23:59:59.9999999. Numbers from outside
// (ticks, Unix seconds, calendar fields) are checked and give no value when out of range; arithmetic
// stops at the ends of the range. Comparisons look at the ticks only, like the saved records do; the
// differences and the same-day test first bring the other value to this one's kind. Thread: any.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class DateTimeKind : uint8_t { Utc, Local };

struct CalendarTime {
    int year = 1;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t subsecondTicks = 0;  // 0 to TICKS_PER_SECOND - 1

    bool operator==(const CalendarTime&) const = default;
};

class DateTime {
public:
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
    // Ticks of 1970-01-01 00:00.
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    // Ticks of 9999-12-31 23:59:59.9999999.
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    // 0001-01-01 00:00 UTC.
    constexpr DateTime() = default;

    static std::optional<DateTime> FromTicks(int64_t ticks, DateTimeKind kind);
    // Calendar fields out of range (month 13, 30 February, hour 24) give no value.
    static std::optional<DateTime> FromCalendar(const CalendarTime& calendar, DateTimeKind kind);
    static std::optional<DateTime> FromCalendar(int year, int month, int day, int hour, int minute, int second,
                                                DateTimeKind kind);
    // The UTC time that many seconds after 1970-01-01 00:00 UTC.
    static std::optional<DateTime> FromUnixSeconds(int64_t seconds);

    static DateTime UtcNow();
    // The current local time.
    static DateTime Now();

    int64_t ticks() const { return m_ticks; }
    DateTimeKind kind() const { return m_kind; }
    CalendarTime calendar() const;
    int dayOfYear() const;  // 1-366
    int dayOfWeek() const;  // 0 = Sunday
    // Midnight at the start of the same day, same kind.
    DateTime date() const;

    // The same instant in UTC or in local time (the local zone's offset at that instant).
    DateTime ToUniversal() const;
    DateTime ToLocal() const;
    // Whole seconds from 1970-01-01 00:00 UTC to this instant, rounded down.
    int64_t ToUnixSeconds() const;

    DateTime AddTicks(int64_t ticks) const;
    DateTime AddSeconds(int64_t seconds) const;
    DateTime AddDays(int64_t days) const;

    int64_t TicksSince(DateTime earlier) const;
    // Whole seconds / days from `earlier` to this, truncated toward zero.
    int64_t WholeSecondsSince(DateTime earlier) const { return TicksSince(earlier) / TICKS_PER_SECOND; }
    int64_t WholeDaysSince(DateTime earlier) const { return TicksSince(earlier) / TICKS_PER_DAY; }
    // Whether both fall on the same calendar day.
    bool IsSameDate(DateTime other) const;

    // "2023-11-14 22:13:20", with " UTC" after a UTC time.
    std::string ToString() const;

    friend bool operator==(DateTime a, DateTime b) { return a.m_ticks == b.m_ticks; }
    friend auto operator<=>(DateTime a, DateTime b) { return a.m_ticks <=> b.m_ticks; }

private:
    constexpr DateTime(int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {}
    static DateTime Clamped(int64_t ticks, DateTimeKind kind);
    DateTime As(DateTimeKind kind) const { return kind == DateTimeKind::Utc ? ToUniversal() : ToLocal(); }

    int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Utc;
};

}  // namespace engine
