/*
 * Exercises the player record as JSON text, through its version labels and through its two play
 * times. Stored members are written in field order with the computed values after them, and
 * reading fills a new record by name without taking computed values from the text. A save moves
 * the previous start time into the last play time and then takes the clock as the new start, so
 * the results depend on the order of clock changes and saves.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data/DateTime.h"
#include "core/data/PlayerSecret.h"
#include "core/data/storage/JsonModule.h"
#include "core/data/storage/JsonRecords.h"
#include "platform/engine/Runtime.h"
#include "support/LogCapture.h"

using Zorvo::DateTime;
using Zorvo::PlayerSecret;

namespace {

// A clock the test sets, in a runtime of its own that it goes with.
struct ClockControl {
    void Set(DateTime t) {
        now = t;
        // The source captures this and reads the member at each call, so the object must stay
        // where it is while the source is installed.
        DateTime::SetNowSource([this] { return now; });
    }
    engine::Runtime rt;
    DateTime now;
};

}  // namespace

TEST(PlayerSecret, JsonHasMembersInFieldOrderThenTheTwoReadOnlyValues) {
    Zorvo::JsonModule json;
    PlayerSecret p;
    EXPECT_EQ(json.ToJson(p),
              R"({"lastTickPlayTime":0,"startTickPlayTime":0,"lastVersion":"","session":0,"isNoAds":false,)"
              R"("gold":0,"level":1,"levelTracking":1,"levelFirstTime":0,"countPlayLevel":0,)"
              R"("sessionStartLevel":0,"dictUserVersion":{},"isAddedSlot":false,"IsFirstTime":false,)"
              R"("LevelSessionCount":1})");

    // A tick count of 18 digits has to be printed in full as an integer, with no exponent or
    // fraction.
    p.lastTickPlayTime = 638'000'000'000'000'000;
    p.session = 3;
    p.sessionStartLevel = 2;
    p.AddUserVersion("1.2.0", "12_A", false);
    const std::string text = json.ToJson(p);
    EXPECT_NE(text.find(R"("lastTickPlayTime":638000000000000000,)"), std::string::npos) << text;
    // The count includes the starting session: with session 3 and a start at 2 it is 3 - 2 + 1 =
    // 2.
    EXPECT_NE(text.find(R"("dictUserVersion":{"1.2.0":"12_A"},"isAddedSlot":false,"IsFirstTime":false,)"
                        R"("LevelSessionCount":2})"),
              std::string::npos)
        << text;
}

TEST(PlayerSecret, ReadingIgnoresReadOnlyValuesAndAbsentMembersKeepDefaults) {
    Zorvo::JsonModule json;
    support::LogCapture log;
    // The text claims true and 99 for the computed values. The record works them out from session
    // 5 and a start of 0, giving false and 5 - 0 + 1 = 6.
    auto p = json.FromJson<PlayerSecret>(
        R"({"session":5,"IsFirstTime":true,"LevelSessionCount":99,"dictUserVersion":{"1.0":"3"},"gold":7})");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->session, 5);
    EXPECT_FALSE(p->IsFirstTime());
    EXPECT_EQ(p->LevelSessionCount(), 6);
    EXPECT_EQ(p->gold, 7);
    EXPECT_EQ(p->level, 1);
    EXPECT_EQ(p->levelTracking, 1);
    EXPECT_EQ(p->lastVersion, "");
    EXPECT_EQ(p->dictUserVersion.at("1.0"), "3");
    EXPECT_TRUE(log.warnings.empty());

    // Round trip keeps everything.
    p->isAddedSlot = true;
    p->startTickPlayTime = 42;
    auto back = json.FromJson<PlayerSecret>(json.ToJson(*p));
    ASSERT_TRUE(back.has_value());
    // Comparing the two texts covers each written member, computed values included.
    EXPECT_EQ(json.ToJson(*back), json.ToJson(*p));
}

TEST(PlayerSecret, AddUserVersionChangesAnExistingLabelOnlyWhenForced) {
    struct Case {
        bool isForceSet;
        const char* expected;
    };
    for (Case c : {Case{false, "old"}, Case{true, "new"}}) {
        PlayerSecret p;
        p.AddUserVersion("1.0", "old", false);
        p.AddUserVersion("1.0", "new", c.isForceSet);
        // A version not yet in the map is added whether forced or not, so the map ends with two
        // entries in both cases.
        p.AddUserVersion("2.0", "other", c.isForceSet);
        EXPECT_EQ(p.dictUserVersion.at("1.0"), c.expected) << "forced " << c.isForceSet;
        EXPECT_EQ(p.dictUserVersion.at("2.0"), "other");
        EXPECT_EQ(p.dictUserVersion.size(), 2u);
    }
}

TEST(PlayerSecret, SaveTimesFollowTheClockButNeverGoBackwards) {
    ClockControl clock;
    const DateTime t1 = DateTime::FromLocal(2026, 3, 1, 10, 0, 0);
    const DateTime t2 = DateTime::FromLocal(2026, 3, 1, 11, 0, 0);
    PlayerSecret p;
    clock.Set(t1);
    EXPECT_EQ(p.GetLastPlayDateTime(), t1);  // no earlier save: now
    // The first save finds no earlier start to move, so the last play time stays 0 and reading it
    // still falls back to the clock.
    p.SaveLastPlayTime();
    EXPECT_EQ(p.startTickPlayTime, t1.ticks);
    EXPECT_EQ(p.lastTickPlayTime, 0);
    EXPECT_EQ(p.GetLastPlayDateTime(), t1);

    clock.Set(t2);
    // The second save shifts 10:00 into the last play time and takes 11:00 as the start. The date
    // read back is the last one, not the new start.
    p.SaveLastPlayTime();
    EXPECT_EQ(p.lastTickPlayTime, t1.ticks);
    EXPECT_EQ(p.startTickPlayTime, t2.ticks);
    EXPECT_EQ(p.GetLastPlayDateTime(), t1);

    // The clock set back a day: both times stay where they were, then hold at the latest.
    clock.Set(DateTime::FromLocal(2026, 2, 28, 9, 0, 0));
    // The old start of 11:00 still moves into the last play time, but the clock reading is earlier
    // than that start and does not replace it.
    p.SaveLastPlayTime();
    EXPECT_EQ(p.lastTickPlayTime, t2.ticks);
    EXPECT_EQ(p.startTickPlayTime, t2.ticks);
    // Both times are now equal, so saving again under the early clock changes neither.
    p.SaveLastPlayTime();
    EXPECT_EQ(p.lastTickPlayTime, t2.ticks);
    EXPECT_EQ(p.startTickPlayTime, t2.ticks);
}
