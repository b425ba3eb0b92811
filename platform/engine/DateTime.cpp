/*
 * Converts calendar dates, Unix seconds and clock readings to a count of ticks and back, and does
 * arithmetic on that count. Numbers from outside go through the From methods, which refuse what is
 * out of range, while clock readings, zone conversions and sums pass through Clamped, so m_ticks
 * stays between 0 and MAX_TICKS. The civil-date helpers count days from 1970-01-01, and
 * DAYS_TO_UNIX_EPOCH shifts that to the tick origin. Time and zone offsets are asked of the
 * current wall clock on each call.
 */
#include "platform/engine/DateTime.h"

#include <cstdio>

#include "platform/engine/WallClock.h"

namespace engine {
namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t DAYS_TO_UNIX_EPOCH = 719'162;
constexpr int64_t MIN_UNIX_SECONDS = -DateTime::UNIX_EPOCH_TICKS / DateTime::TICKS_PER_SECOND;
// The division drops the last fraction of a second and gives 253402300799, the final whole second
// of year 9999.
constexpr int64_t MAX_UNIX_SECONDS = (DateTime::MAX_TICKS - DateTime::UNIX_EPOCH_TICKS) / DateTime::TICKS_PER_SECOND;

bool IsLeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int64_t y, int m) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : DAYS[m - 1];
}

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar (negative before it).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so the leap day comes last and one formula covers the month
    // lengths. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
    // 135080 - 719468 gives 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted down first; that makes era a
    // floor and keeps yoe within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int64_t year;
    int month;
    int day;
};

// The inverse of DaysFromCivil.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365, or the last days of an era would land in a
    // later year. For 1970-01-01, (135080 - 92 + 3 - 0) / 365 gives 369.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March, so 10 and 11 are January and February; they belong to the next civil
    // year, hence the 1 added to the year below.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2), month, day};
}

// Takes one off the truncated quotient when there is a remainder and the signs differ: -5000000
// ticks, half a second before 1970, is second -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// An overflowing product becomes the int64_t limit on the side of count's sign, which AddTicks
// then brings to the matching end of the range.
int64_t SaturatingTicks(int64_t count, int64_t ticksPerUnit) {
    int64_t out;
    if (__builtin_mul_overflow(count, ticksPerUnit, &out)) return count < 0 ? INT64_MIN : INT64_MAX;
    return out;
}

int64_t OffsetTicksAt(int64_t utcTicks) {
    return CurrentWallClock()->LocalOffsetSeconds(utcTicks) * DateTime::TICKS_PER_SECOND;
}

}  // namespace

DateTime DateTime::Clamped(int64_t ticks, DateTimeKind kind) {
    return DateTime(ticks < 0 ? 0 : ticks > MAX_TICKS ? MAX_TICKS : ticks, kind);
}

std::optional<DateTime> DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > MAX_TICKS) return std::nullopt;
    return DateTime(ticks, kind);
}

std::optional<DateTime> DateTime::FromCalendar(const CalendarTime& c, DateTimeKind kind) {
    // The month must be tested before DaysInMonth is called, because it indexes that function's
    // table.
    if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12 || c.day < 1 ||
        c.day > DaysInMonth(c.year, c.month) || c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 ||
        c.second < 0 || c.second > 59 || c.subsecondTicks < 0 || c.subsecondTicks >= TICKS_PER_SECOND)
        return std::nullopt;
    const int64_t days = DaysFromCivil(c.year, c.month, c.day) + DAYS_TO_UNIX_EPOCH;
    const int64_t seconds = int64_t{c.hour} * 3600 + int64_t{c.minute} * 60 + c.second;
    return DateTime(days * TICKS_PER_DAY + seconds * TICKS_PER_SECOND + c.subsecondTicks, kind);
}

std::optional<DateTime> DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second,
                                               DateTimeKind kind) {
    return FromCalendar(CalendarTime{year, month, day, hour, minute, second, 0}, kind);
}

std::optional<DateTime> DateTime::FromUnixSeconds(int64_t seconds) {
    if (seconds < MIN_UNIX_SECONDS || seconds > MAX_UNIX_SECONDS) return std::nullopt;
    return DateTime(UNIX_EPOCH_TICKS + seconds * TICKS_PER_SECOND, DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() { return Clamped(CurrentWallClock()->UtcTicksNow(), DateTimeKind::Utc); }

DateTime DateTime::Now() { return UtcNow().ToLocal(); }

CalendarTime DateTime::calendar() const {
    const Civil civil = CivilFromDays(m_ticks / TICKS_PER_DAY - DAYS_TO_UNIX_EPOCH);
    const int64_t inDay = m_ticks % TICKS_PER_DAY;
    const int64_t seconds = inDay / TICKS_PER_SECOND;
    return CalendarTime{static_cast<int>(civil.year),
                        civil.month,
                        civil.day,
                        static_cast<int>(seconds / 3600),
                        static_cast<int>(seconds / 60 % 60),
                        static_cast<int>(seconds % 60),
                        inDay % TICKS_PER_SECOND};
}

int DateTime::dayOfYear() const {
    const int64_t days = m_ticks / TICKS_PER_DAY - DAYS_TO_UNIX_EPOCH;
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1) + 1);
}

int DateTime::dayOfWeek() const {
    return static_cast<int>((m_ticks / TICKS_PER_DAY + 1) % 7);  // 0001-01-01 was a Monday
}

DateTime DateTime::date() const { return DateTime(m_ticks - m_ticks % TICKS_PER_DAY, m_kind); }

DateTime DateTime::ToUniversal() const {
    if (m_kind == DateTimeKind::Utc) return *this;
    // The offset belongs to the UTC instant, which is what is being looked for: guess, then correct once
    // (enough across a daylight-saving change).
    const int64_t guess = m_ticks - OffsetTicksAt(m_ticks);
    // For noon in a zone one hour ahead, the guess is 11:00 UTC, and the offset in force at that
    // instant decides the result.
    const int64_t offset = OffsetTicksAt(guess);
    return Clamped(m_ticks - offset, DateTimeKind::Utc);
}

DateTime DateTime::ToLocal() const {
    if (m_kind == DateTimeKind::Local) return *this;
    return Clamped(m_ticks + OffsetTicksAt(m_ticks), DateTimeKind::Local);
}

int64_t DateTime::ToUnixSeconds() const { return FloorDiv(ToUniversal().m_ticks - UNIX_EPOCH_TICKS, TICKS_PER_SECOND); }

DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t sum;
    if (__builtin_add_overflow(m_ticks, ticks, &sum)) sum = ticks < 0 ? 0 : MAX_TICKS;
    return Clamped(sum, m_kind);
}

DateTime DateTime::AddSeconds(int64_t seconds) const { return AddTicks(SaturatingTicks(seconds, TICKS_PER_SECOND)); }

DateTime DateTime::AddDays(int64_t days) const { return AddTicks(SaturatingTicks(days, TICKS_PER_DAY)); }

// Negative when `earlier` is in fact later. Two local times are subtracted as clock readings, so a
// change of offset between them is part of the difference.
int64_t DateTime::TicksSince(DateTime earlier) const { return m_ticks - earlier.As(m_kind).m_ticks; }

bool DateTime::IsSameDate(DateTime other) const {
    return m_ticks / TICKS_PER_DAY == other.As(m_kind).m_ticks / TICKS_PER_DAY;
}

std::string DateTime::ToString() const {
    const CalendarTime c = calendar();
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d%s", c.year, c.month, c.day, c.hour, c.minute,
                  c.second, m_kind == DateTimeKind::Utc ? " UTC" : "");
    return text;
}

}  // namespace engine
