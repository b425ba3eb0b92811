// The code of the day, worked out here from the rule itself: whole hours from the epoch to 00:00 UTC
// of the day, plus the seed offset in 32 bits, seed the subtractive generator, whose first draw from
// 0 to 999,999 is written with six digits.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "devtools/cheat/DailyCode.h"
#include "devtools/cheat/DeveloperMenuSettings.h"
#include "devtools/cheat/MenuFixture.h"
#include "platform/engine/WallClock.h"
#include "support/LogCapture.h"
#include "util/SubtractiveRandom.h"

using namespace Zorvo;
using namespace std::chrono;
using menutest::MenuFixture;

namespace {

struct Day {
    year_month_day date;
    int32_t offset;
    const char* code;  // from a separate model of the generator, for these seeds
};

int64_t UnixSeconds(year_month_day date, hours h, minutes m, seconds s) {
    return duration_cast<seconds>(sys_days(date).time_since_epoch() + h + m + s).count();
}

std::string ExpectedCode(year_month_day date, int32_t offset) {
    const int64_t hoursAtMidnight = duration_cast<hours>(sys_days(date).time_since_epoch()).count();
    const auto seed = static_cast<int32_t>(static_cast<uint32_t>(hoursAtMidnight) + static_cast<uint32_t>(offset));
    SubtractiveRandom rng(seed);
    char text[8];
    std::snprintf(text, sizeof text, "%06d", rng.Next(1'000'000));
    return text;
}

class FixedWallClock final : public engine::IWallClock {
public:
    explicit FixedWallClock(int64_t unixSeconds) : m_seconds(unixSeconds) {}
    int64_t UtcTicksNow() const override {
        return engine::DateTime::UNIX_EPOCH_TICKS + m_seconds * engine::DateTime::TICKS_PER_SECOND;
    }
    int64_t LocalOffsetSeconds(int64_t) const override { return 5 * 3600; }  // a zone east of UTC

private:
    int64_t m_seconds;
};

const Day DAYS[] = {
    {2024y / February / 29, 12345, "888313"},
    {2025y / June / 15, 12345, "922273"},
    {1999y / December / 31, 12345, "668561"},
    // Offsets that make the sum wrap around the 32-bit range.
    {2024y / February / 29, INT32_MAX, "949526"},
    {2024y / February / 29, INT32_MIN, "427101"},
};

}  // namespace

TEST(DailyCode, IsTheRulesDrawForTheUtcDayAtAnyTimeOfThatDay) {
    for (const Day& d : DAYS) {
        const std::string expected = ExpectedCode(d.date, d.offset);
        EXPECT_EQ(expected, d.code) << int(d.date.year());
        for (auto [h, m, s] : {std::tuple{0, 0, 0}, {13, 37, 5}, {23, 59, 59}}) {
            const int64_t at = UnixSeconds(d.date, hours(h), minutes(m), seconds(s));
            EXPECT_EQ(DailyCode::ForInstant(at, d.offset), expected) << int(d.date.year()) << " " << h << ":" << m;
        }
    }
}

TEST(DailyCode, ChangesAtMidnightUtcNotLocalMidnight) {
    const year_month_day day = 2024y / March / 10;
    const int64_t lastSecond = UnixSeconds(day, hours(23), minutes(59), seconds(59));
    EXPECT_EQ(DailyCode::HoursAtStartOfDay(lastSecond) % 24, 0);
    EXPECT_EQ(DailyCode::HoursAtStartOfDay(lastSecond + 1) - DailyCode::HoursAtStartOfDay(lastSecond), 24);
    EXPECT_NE(DailyCode::ForInstant(lastSecond, 12345), DailyCode::ForInstant(lastSecond + 1, 12345));
    // Before 1970 the day still starts at its own midnight.
    EXPECT_EQ(DailyCode::HoursAtStartOfDay(-1), -24);
}

TEST_F(MenuFixture, TheMenuAsksTheWallClockForTodaysCode) {
    for (const Day& d : DAYS) {
        // 02:00 UTC: already the next day in the local zone, still this day in UTC.
        engine::ScopedWallClock clock(
            std::make_shared<FixedWallClock>(UnixSeconds(d.date, hours(2), minutes(0), seconds(0))));
        menu->codeSeedOffset = d.offset;
        EXPECT_EQ(menu->GetOTPPassword(), d.code);
    }
}

TEST(DeveloperMenuSettings, TheSeedOffsetIsReadAndItsTextNeverQuoted) {
    EXPECT_EQ(DeveloperMenuSettings::ReadSeedOffset(R"({"codeSeedOffset": -42})", "f.json"), -42);
    for (const char* text :
         {R"({"codeSeedOffset": 98765x})", R"({"codeSeedOffset": 3000000000})", R"({"codeSeedOffset": "98765"})",
          R"({"codeSeedOffset": 9876.5})", R"({"other": 98765})", "[98765]"}) {
        support::LogCapture log;
        EXPECT_FALSE(DeveloperMenuSettings::ReadSeedOffset(text, "f.json")) << text;
        ASSERT_EQ(log.errors.size(), 1u) << text;
        EXPECT_NE(log.errors[0].find("f.json"), std::string::npos);
        for (const auto& line : log.lines) {
            EXPECT_EQ(line.message.find("98765"), std::string::npos) << line.message;
            EXPECT_EQ(line.message.find("3000000000"), std::string::npos) << line.message;
        }
    }
}

TEST(DeveloperMenuSettings, TheShippedSettingsHoldAnOffset) {
    support::LogCapture log;
    const DeveloperMenuSettings s = DeveloperMenuSettings::Load(UNWIND_ASSETS_DIR);
    EXPECT_TRUE(s.codeSeedOffset.has_value());
    EXPECT_TRUE(log.errors.empty());
}
