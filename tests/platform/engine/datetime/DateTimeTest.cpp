// Calendar arithmetic, the checked edges of the tick range, local time through an installed zone, the
// day counts the retention counters take, and a wall clock the virtual frame clock drives.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <memory>
#include <ostream>

#include "platform/engine/DateTime.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WallClock.h"

using namespace engine;

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in DateTime's own
// namespace. The raw ticks show a difference that two equal texts would hide.
void PrintTo(const DateTime& t, std::ostream* os) { *os << t.ToString() << " (" << t.ticks() << ")"; }
}  // namespace engine

namespace {

constexpr int64_t S = DateTime::TICKS_PER_SECOND;

// value() throws when the date does not exist, so a mistyped date fails its test instead of
// comparing a wrong time.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromCalendar(y, mo, d, h, mi, s, DateTimeKind::Utc).value();
}
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromCalendar(y, mo, d, h, mi, s, DateTimeKind::Local).value();
}

// A zone of its own: +1 h until the change instant, +2 h from it on; the clock stands at `now`.
class ChangingZone final : public IWallClock {
public:
    ChangingZone(int64_t now, int64_t changeUtcTicks) : m_now(now), m_change(changeUtcTicks) {}
    int64_t UtcTicksNow() const override { return m_now; }
    // The question is asked with a UTC instant, and the change instant itself already has the
    // later offset.
    int64_t LocalOffsetSeconds(int64_t utcTicks) const override { return utcTicks < m_change ? 3600 : 7200; }

private:
    int64_t m_now, m_change;
};

}  // namespace

TEST(DateTime, UnixSecondsAndCalendarAgree) {
    struct Case {
        int64_t unix;
        CalendarTime calendar;
        // Days of the year count from 1 and days of the week from Sunday as 0: 1 January 1970, a
        // Thursday, is day 1 and weekday 4.
        int dayOfYear, dayOfWeek;
    };
    const Case cases[] = {
        {0, {1970, 1, 1, 0, 0, 0}, 1, 4},
        {1700000000, {2023, 11, 14, 22, 13, 20}, 318, 2},
        {951782400, {2000, 2, 29, 0, 0, 0}, 60, 2},
        {1735603200, {2024, 12, 31, 0, 0, 0}, 366, 2},
        {-1, {1969, 12, 31, 23, 59, 59}, 365, 3},
        {-62135596800, {1, 1, 1, 0, 0, 0}, 1, 1},
        {253402300799, {9999, 12, 31, 23, 59, 59}, 365, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unix);
        const std::optional<DateTime> t = DateTime::FromUnixSeconds(c.unix);
        ASSERT_TRUE(t);
        // The formula holds before 1970 too: -1 gives the ticks one second below the epoch.
        EXPECT_EQ(t->ticks(), DateTime::UNIX_EPOCH_TICKS + c.unix * S);
        EXPECT_EQ(t->kind(), DateTimeKind::Utc);
        EXPECT_EQ(t->calendar(), c.calendar);
        EXPECT_EQ(t->dayOfYear(), c.dayOfYear);
        EXPECT_EQ(t->dayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(t->ToUnixSeconds(), c.unix);
        // Both ways back, from the calendar fields and from the ticks, must arrive at the same
        // value.
        EXPECT_EQ(DateTime::FromCalendar(c.calendar, DateTimeKind::Utc), t);
        EXPECT_EQ(DateTime::FromTicks(t->ticks(), DateTimeKind::Utc), t);
    }
    EXPECT_EQ(DateTime::FromUnixSeconds(1700000000)->ToString(), "2023-11-14 22:13:20 UTC");
    // The range ends on the last tick of a second, so the subsecond part is one less than a full
    // second.
    EXPECT_EQ(DateTime::FromTicks(DateTime::MAX_TICKS, DateTimeKind::Utc)->calendar().subsecondTicks, S - 1);
    // Seconds round down, not toward zero: one tick before the epoch belongs to second -1, where a
    // plain division would give 0.
    EXPECT_EQ(DateTime::FromTicks(DateTime::UNIX_EPOCH_TICKS - 1, DateTimeKind::Utc)->ToUnixSeconds(), -1);
}

// Numbers from outside (a time server's answer, a stored tick text) can be anything.
TEST(DateTime, NumbersOutsideTheRangeGiveNoValue) {
    // The two middle-sized numbers lie one second beyond the ends accepted above, 253402300799 and
    // -62135596800. The two extremes would overflow if they were multiplied into ticks before the
    // range check.
    for (int64_t unix : {INT64_MAX, INT64_MIN, int64_t{253402300800}, int64_t{-62135596801}})
        EXPECT_FALSE(DateTime::FromUnixSeconds(unix)) << unix;
    for (int64_t ticks : {int64_t{-1}, DateTime::MAX_TICKS + 1, INT64_MIN, INT64_MAX})
        EXPECT_FALSE(DateTime::FromTicks(ticks, DateTimeKind::Local)) << ticks;
    // Each row breaks one field by the smallest step or by a calendar rule. 1900 has no 29
    // February because it divides by 100 but not by 400, while 2000, accepted below, divides by
    // 400.
    const CalendarTime bad[] = {
        {2023, 2, 29},
        {1900, 2, 29},
        {2000, 13, 1},
        {2000, 4, 31},
        {2000, 1, 0},
        {0, 1, 1},
        {10000, 1, 1},
        {2000, 1, 1, 24},
        {2000, 1, 1, 0, 60},
        {2000, 1, 1, 0, 0, 60},
        {2000, 1, 1, 0, 0, 0, S},
        {2000, 1, 1, -1},
    };
    for (const CalendarTime& c : bad)
        EXPECT_FALSE(DateTime::FromCalendar(c, DateTimeKind::Utc)) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_TRUE(DateTime::FromCalendar({2000, 2, 29}, DateTimeKind::Utc));
    EXPECT_TRUE(DateTime::FromCalendar({2024, 2, 29, 23, 59, 59, S - 1}, DateTimeKind::Utc));
}

TEST(DateTime, ArithmeticStopsAtTheEndsOfTheRange) {
    const DateTime max = *DateTime::FromTicks(DateTime::MAX_TICKS, DateTimeKind::Utc);
    // A default-made DateTime stands at the low end of the range, which is what the clamped
    // results below are compared with.
    const DateTime min;
    EXPECT_EQ(max.AddSeconds(1), max);
    // This many days does not fit in 64-bit ticks, so the limit has to be found before
    // multiplying, or the result would wrap.
    EXPECT_EQ(max.AddDays(INT64_MAX), max);
    EXPECT_EQ(max.AddTicks(INT64_MAX), max);
    EXPECT_EQ(min.AddTicks(-1), min);
    EXPECT_EQ(min.AddDays(INT64_MIN), min);
    // This sum does not overflow, but it falls below zero and must still stop at the low end.
    EXPECT_EQ(max.AddTicks(INT64_MIN), min);
    // 2024 is a leap year, so two days after 28 February is 1 March, with 29 February between
    // them.
    EXPECT_EQ(Utc(2024, 2, 28, 12).AddDays(2), Utc(2024, 3, 1, 12));
    EXPECT_EQ(Utc(2024, 3, 1, 12).AddSeconds(-86400), Utc(2024, 2, 29, 12));
    EXPECT_EQ(Utc(2024, 3, 1, 12, 30).date(), Utc(2024, 3, 1));
}

TEST(DateTime, LocalTimeFollowsTheInstalledZone) {
    VirtualClock clock;
    // The zone is three hours ahead, so 22:13:20 UTC on the 14th reads 01:13:20 on the 15th. The
    // virtual clock is not stepped here, so Now and UtcNow can be compared exactly.
    ScopedWallClock installed(std::make_shared<FrameWallClock>(clock, Utc(2023, 11, 14, 22, 13, 20), 3 * 3600));
    const DateTime utc = *DateTime::FromUnixSeconds(1700000000);
    const DateTime local = utc.ToLocal();
    EXPECT_EQ(local.kind(), DateTimeKind::Local);
    EXPECT_EQ(local.calendar(), (CalendarTime{2023, 11, 15, 1, 13, 20}));
    EXPECT_EQ(local.ToUniversal().ticks(), utc.ticks());
    EXPECT_EQ(local.ToUnixSeconds(), 1700000000);
    EXPECT_EQ(local.ToString(), "2023-11-15 01:13:20");
    EXPECT_EQ(DateTime::Now().ticks(), local.ticks());
    EXPECT_EQ(DateTime::UtcNow().ticks(), utc.ticks());
    // The same instant in two kinds: the same day, no days between.
    EXPECT_TRUE(utc.IsSameDate(local));
    // Two UTC times are compared by their UTC days, the 14th and the 15th, although in this zone
    // both fall on the 15th.
    EXPECT_FALSE(utc.IsSameDate(Utc(2023, 11, 15, 0, 0, 0)));
    EXPECT_EQ(local.WholeSecondsSince(utc), 0);
}

// Local 01:30 lies before the change (UTC 00:30, +1 h), though read as a UTC time it would lie after it.
TEST(DateTime, LocalToUtcTakesTheOffsetOfTheInstantItself) {
    const int64_t change = Utc(2024, 3, 31, 1).ticks();
    ScopedWallClock installed(std::make_shared<ChangingZone>(change, change));
    // Taking the offset for 01:30 as if it were UTC would give +2 h and end at 23:30 the day
    // before; the right offset, +1 h, gives 00:30.
    EXPECT_EQ(Local(2024, 3, 31, 1, 30).ToUniversal(), Utc(2024, 3, 31, 0, 30));
    EXPECT_EQ(Local(2024, 3, 31, 3, 30).ToUniversal(), Utc(2024, 3, 31, 1, 30));
    EXPECT_EQ(Utc(2024, 3, 31, 0, 59, 59).ToLocal(), Local(2024, 3, 31, 1, 59, 59));
    // At the change local time jumps from 02:00 to 03:00; one second earlier it still reads
    // 01:59:59.
    EXPECT_EQ(Utc(2024, 3, 31, 1).ToLocal(), Local(2024, 3, 31, 3));
}

// What the retention counters ask of two local times.
TEST(DateTime, WholeDaysTruncateTowardZeroAndDatesCompareByCalendarDay) {
    struct Case {
        DateTime first, now;
        int64_t days;
        bool sameDate;
    };
    // Day counts and dates answer different questions. From 23:00 to 08:00 the next morning is 9
    // hours: no whole day, yet another date. One second short of 48 hours counts 1. Going back 36
    // hours is -1.5 days and truncates to -1, and going back 12 hours gives 0.
    const Case cases[] = {
        {Local(2026, 3, 1, 23), Local(2026, 3, 2, 8), 0, false},
        {Local(2026, 3, 1, 10), Local(2026, 3, 3, 9, 59, 59), 1, false},
        {Local(2026, 3, 1, 10), Local(2026, 3, 3, 10), 2, false},
        {Local(2026, 3, 1, 0), Local(2026, 3, 1, 23, 59, 59), 0, true},
        {Local(2026, 3, 2, 8), Local(2026, 3, 1, 20), 0, false},  // the clock went back half a day
        {Local(2026, 3, 3, 8), Local(2026, 3, 1, 20), -1, false},
        {Local(2024, 2, 28, 12), Local(2024, 3, 1, 12), 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.ToString() + " -> " + c.now.ToString());
        EXPECT_EQ(c.now.WholeDaysSince(c.first), c.days);
        EXPECT_EQ(c.now.IsSameDate(c.first), c.sameDate);
    }
}

TEST(DateTime, FrameWallClockMovesWithTheVirtualClock) {
    Runtime rt;
    const DateTime start = Utc(2026, 5, 4, 23, 59, 0);
    ScopedWallClock installed(std::make_shared<FrameWallClock>(rt.clock(), start, 0));
    EXPECT_EQ(DateTime::UtcNow(), start);
    // 1440 frames of 1/16 second make 90 seconds, which carries 23:59:00 past midnight to
    // 00:00:30. A sixteenth is exact in binary floating point, so adding the steps up brings no
    // rounding error.
    rt.StepFrames(16 * 90, 1.0f / 16);
    EXPECT_EQ(DateTime::UtcNow(), Utc(2026, 5, 5, 0, 0, 30));
    EXPECT_EQ(DateTime::Now().WholeSecondsSince(start.ToLocal()), 90);
}

TEST(DateTime, SystemClockAndZoneMatchTheOperatingSystem) {
    // The system time is read on both sides of UtcNow, so the check holds even when a second ticks
    // over in between.
    const std::time_t before = std::time(nullptr);
    const DateTime utc = DateTime::UtcNow();
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(utc.ToUnixSeconds(), before);
    EXPECT_LE(utc.ToUnixSeconds(), after);

    // The system is asked about the same instant and not for a new reading, so the fields cannot
    // differ by a second that passed meanwhile.
    const std::time_t at = static_cast<std::time_t>(utc.ToUnixSeconds());
    std::tm tm{};
    ASSERT_TRUE(localtime_r(&at, &tm));
    const CalendarTime local = utc.ToLocal().calendar();
    // The C library counts years from 1900 and months from 0.
    EXPECT_EQ(local.year, tm.tm_year + 1900);
    EXPECT_EQ(local.month, tm.tm_mon + 1);
    EXPECT_EQ(local.day, tm.tm_mday);
    EXPECT_EQ(local.hour, tm.tm_hour);
    EXPECT_EQ(local.minute, tm.tm_min);
    EXPECT_EQ(local.second, tm.tm_sec);
}
