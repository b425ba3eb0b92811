/*
 * Checks how calendar times turn into ticks and how the game settings time a level, choose a
 * difficulty and pass through JSON. Start and end times are read from a replaceable clock source,
 * and the length of a level is their difference in whole seconds. The tests that read the clock or
 * the pool make an engine runtime first, so a clock source set by one test ends with that test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "core/base/Pool.h"
#include "core/data/DateTime.h"
#include "core/data/Game.h"
#include "core/data/storage/JsonModule.h"
#include "core/data/storage/JsonRecords.h"
#include "platform/engine/Runtime.h"

using Zorvo::DateTime;
using Zorvo::Difficult;
using Zorvo::Game;

TEST(DateTime, TicksCountFromYearOneInLocalTime) {
    EXPECT_EQ(DateTime::FromLocal(1, 1, 1).ticks, 0);
    EXPECT_EQ(DateTime::FromLocal(1970, 1, 1).ticks, DateTime::UNIX_EPOCH_TICKS);
    // The year 2000 is divisible by 400, so a rule that merely drops century years would find one
    // day here instead of two.
    EXPECT_EQ(DateTime::FromLocal(2000, 3, 1).ticks - DateTime::FromLocal(2000, 2, 28).ticks,
              2 * 86400 * DateTime::TICKS_PER_SECOND);  // 2000 is a leap year

    // The system clock (a fresh runtime's source) reads as the local calendar time of the moment.
    // Read around it on the clock DateTime reads: time() runs on a coarser one, a few ms behind.
    engine::Runtime rt;
    using std::chrono::system_clock;
    const std::time_t before = system_clock::to_time_t(system_clock::now());
    const DateTime now = DateTime::Now();
    const std::time_t after = system_clock::to_time_t(system_clock::now());
    // Drops the part below a second, so the result is the start of the second that t falls in.
    // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
    auto local = [](std::time_t t) {
        std::tm tm{};
        localtime_r(&t, &tm);
        return DateTime::FromLocal(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    };
    EXPECT_GE(now, local(before));
    // The upper bound is the end of the second read after Now(). With after read at 10:00:01.2,
    // local(after) is 10:00:01 and now must lie below 10:00:02.
    EXPECT_LT(now.ticks, local(after).ticks + DateTime::TICKS_PER_SECOND);
}

TEST(Game, DefaultsAndDifficulty) {
    engine::Runtime rt;
    Game* g = Zorvo::Pool::Get<Game>();
    ASSERT_NE(g, nullptr);
    // The pool returns one shared object, so the changes made through g below reach whoever else
    // asks this pool.
    EXPECT_EQ(Zorvo::Pool::Get<Game>(), g);
    EXPECT_FALSE(g->isDebugReset);
    EXPECT_EQ(g->timeDelayFullAds, 0.0f);
    EXPECT_EQ(g->levelType, Zorvo::LevelType::Normal);
    EXPECT_EQ(g->difficult(), Difficult::Hard);
    EXPECT_EQ(g->numberRoll, 15);
    EXPECT_EQ(g->maxLayerPerRoll, 4);
    EXPECT_EQ(g->numberColor, 10);
    EXPECT_EQ(g->numberPerColor, 2);
    EXPECT_EQ(g->levelUnlockUndo, 4);
    EXPECT_EQ(g->levelUnlockShuffle, 8);
    EXPECT_EQ(g->levelUnlockExtraSlot, 1);
    EXPECT_FALSE(g->timeStartLevel.isSet());
    g->levelDifficult = 0;
    EXPECT_EQ(g->difficult(), Difficult::Easy);
    g->levelDifficult = 1;
    EXPECT_EQ(g->difficult(), Difficult::Medium);
}

TEST(Game, TimeFinishLevelIsWholeSecondsTruncatedTowardZero) {
    const DateTime start = DateTime::FromLocal(2026, 5, 4, 12, 0, 0);
    // Declared before the runtime so that it is destroyed after it: the clock source refers to
    // this variable, and assigning to it is enough to move the clock.
    DateTime now = start;
    engine::Runtime rt;  // the clock source goes with it
    DateTime::SetNowSource([&] { return now; });
    struct Case {
        int64_t endOffsetTicks;
        int32_t expected;
    };
    const int64_t S = DateTime::TICKS_PER_SECOND;
    // 90.9 seconds give 90. Minus 2.5 seconds give -2, where rounding down would give -3.
    // Twenty-five hours give 90000, so whole days are counted too.
    for (Case c : {Case{0, 0}, Case{S * 90 + S * 9 / 10, 90}, Case{-(S * 5 / 2), -2}, Case{S * 3600 * 25, 90000}}) {
        Game g;
        now = start;
        g.SetTimeStartLevel();
        now = DateTime::FromTicks(start.ticks + c.endOffsetTicks);
        g.SetTimeEndLevel();
        EXPECT_EQ(g.TimeFinishLevel(), c.expected) << c.endOffsetTicks;
    }
    // A level whose start was never recorded has no length.
    Game g;
    g.SetTimeEndLevel();
    EXPECT_EQ(g.TimeFinishLevel(), 0);
}

TEST(Game, SettingsHaveATextFormThatLeavesUnnamedOnesAtTheirDefaults) {
    Zorvo::JsonModule json;
    // The float member is given as the integer 30, which is accepted and written back as 30.0.
    auto g = json.FromJson<Game>(R"({"levelDifficult":0,"numberColor":6,"timeDelayFullAds":30})");
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->difficult(), Difficult::Easy);
    EXPECT_EQ(g->numberColor, 6);
    EXPECT_EQ(g->timeDelayFullAds, 30.0f);
    EXPECT_EQ(g->levelUnlockUndo, 4);
    const std::string text = json.ToJson(*g);
    // With a start position of 0, rfind can match at the beginning and nowhere else, so this
    // compares a prefix and leaves the later members open.
    EXPECT_EQ(text.rfind(R"({"isDebugReset":false,"emptyData":0,"abVersion":0,"timeDelayFullAds":30.0,"levelType":0,)",
                         0),
              0u)
        << text;
}
