// The retention day counts: distinct calendar days ("Dx") and days since the first reading ("Dy"), as a
// series of server-clock readings sees them, across a restart and a clock moved back.
#include <gtest/gtest.h>

#include <string>

#include "core/data/storage/JsonModule.h"
#include "core/data/storage/PrefsModule.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "services/analytics/RetentionModule.h"
#include "services/time/ITimeServer.h"
#include "support/LogCapture.h"

using namespace Zorvo;

namespace {

// A server clock that reads whatever local time the test set.
class SetClock final : public ITimeServer {
public:
    void SetCheckType(TimeCheckType) override {}
    void RequestTimeAuto(float, Callback) override {}
    void RequestTimeNow(Callback) override {}
    bool IsHaveTimeNow() const override { return true; }
    // Both getters give the same moment, one as local and one as universal time, so a test sets a
    // single value.
    engine::DateTime GetTimeNowToLocal() const override { return now; }
    engine::DateTime GetTimeNow() const override { return now.ToUniversal(); }
    void SetServerURL(std::string) override {}

    engine::DateTime now;
};

// The result of FromCalendar is dereferenced unchecked, so the day must exist in March and the
// hour must be valid.
engine::DateTime At(int day, int hour) {
    return *engine::DateTime::FromCalendar(2024, 3, day, hour, 0, 0, engine::DateTimeKind::Local);
}

class Retention : public ::testing::Test {
protected:
    // One reading; returns {Dx, Dy} after it.
    std::pair<int, int> Read(RetentionModule& retention, engine::DateTime t) {
        // The clock has to be set first: UpdateTimeNow takes its reading from it, and the counts
        // returned are those after that reading.
        clock.now = t;
        retention.UpdateTimeNow();
        return {retention.GetCountDate(), retention.GetCountDay()};
    }

    engine::Runtime rt;
    JsonModule json;
    PrefsModule data{json};
    SetClock clock;
    support::LogCapture log;
};

TEST_F(Retention, CountsDistinctDaysAndDaysSinceTheFirstReading) {
    RetentionModule retention(data, clock);
    EXPECT_EQ(retention.GetCountDate(), 1);
    EXPECT_EQ(retention.GetCountDay(), 1);
    // The steps run on one module and build on each other, so their order matters.
    struct Step {
        engine::DateTime at;
        std::pair<int, int> dxDy;
        const char* what;
    };
    // Dy is one more than the whole days since the first reading: 9 hours give 1, 24 hours give 2,
    // and 58 hours (the 13th, 9:00) give 3. Dx goes up whenever the date differs from the last
    // reading's, even backwards, hence 4 at the end.
    const Step steps[] = {
        {At(10, 23), {1, 1}, "first reading, 23:00"},
        {At(10, 23), {1, 1}, "same day again"},
        {At(11, 8), {2, 1}, "08:00 next day: another date, not yet a whole day"},
        {At(11, 23), {2, 2}, "a whole day after the first"},
        {At(13, 9), {3, 3}, "two calendar days later"},
        {At(9, 12), {4, 3}, "a clock moved back before the first reading keeps Dy"},
    };
    for (const Step& s : steps) EXPECT_EQ(Read(retention, s.at), s.dxDy) << s.what;
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(Retention, TheCountsSurviveARestartAndStartFromOneUntilTheFirstReading) {
    {
        RetentionModule retention(data, clock);
        Read(retention, At(10, 9));
        Read(retention, At(12, 9));
    }
    // The new module answers 1 and 1 although 2 and 3 were reached before: stored counts show only
    // after a reading.
    RetentionModule restarted(data, clock);
    EXPECT_EQ(restarted.GetCountDate(), 1);
    EXPECT_EQ(restarted.GetCountDay(), 1);
    // Still the 12th, so Dx stays at 2. From the 10th, 9:00, to now is 2 days and 11 hours, two
    // whole days, so Dy is 3.
    EXPECT_EQ(Read(restarted, At(12, 20)), std::make_pair(2, 3));
    // Both times are stored as ticks in text form. The first one never moves, while the last
    // follows each reading, here from 9:00 to 20:00.
    EXPECT_EQ(engine::PlayerPrefs::Instance().GetString("Retention.FirstTime"), std::to_string(At(10, 9).ticks()));
    EXPECT_EQ(engine::PlayerPrefs::Instance().GetString("Retention.LastTime"), std::to_string(At(12, 20).ticks()));
}

TEST_F(Retention, ADamagedStoredTimeOrCountIsReplacedWithAWarning) {
    engine::PlayerPrefs::Instance().SetString("Retention.FirstTime", "yesterday");
    // This one is valid, so the damage is limited to the first time and the count, and just two
    // warnings are expected.
    engine::PlayerPrefs::Instance().SetString("Retention.LastTime", std::to_string(At(10, 9).ticks()));
    engine::PlayerPrefs::Instance().SetInt("Retention.CountDate", -4);
    RetentionModule retention(data, clock);
    // The first time reads as now: no whole day yet; the last was another day.
    EXPECT_EQ(Read(retention, At(12, 9)), std::make_pair(2, 1));
    ASSERT_EQ(log.warnings.size(), 2u);
    EXPECT_NE(log.warnings[0].find("Retention.FirstTime"), std::string::npos) << log.warnings[0];
    EXPECT_NE(log.warnings[1].find("Retention.CountDate"), std::string::npos) << log.warnings[1];
}

}  // namespace
