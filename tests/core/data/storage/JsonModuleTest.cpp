/*
 * Fixes how records become JSON text and how they come back. Writing walks the record's own field
 * list and then its computed properties, while reading starts from a new record and replaces the
 * members whose names and values fit. Misfits within one text are gathered into a single warning,
 * and text that yields no record gives an empty optional. A log capture has to exist before the
 * read whose warnings it counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/storage/JsonModule.h"
#include "core/data/storage/JsonRecords.h"
#include "support/LogCapture.h"
#include "tests/core/data/storage/SampleRecords.h"

using namespace support;
using namespace storage_test;  // the sample records
using Zorvo::JsonModule;

namespace {

TEST(JsonModule, WritesMembersInFieldOrderThenProperties) {
    JsonModule json;
    PlayerShaped fresh;
    EXPECT_EQ(json.ToJson(fresh),
              R"({"lastTickPlayTime":0,"startTickPlayTime":0,"lastVersion":"","session":0,"isNoAds":false,)"
              R"("gold":0,"level":1,"levelTracking":1,"levelFirstTime":0,"countPlayLevel":0,"sessionStartLevel":0,)"
              R"("dictUserVersion":{},"isAddedSlot":false,"IsFirstTime":false,"LevelSessionCount":1})");

    PlayerShaped p;
    p.lastTickPlayTime = 638000000000000000;
    p.session = 1;
    p.sessionStartLevel = 1;
    p.lastVersion = "1.2.0";
    // The map sorts its keys, so 1.1.0 is written before 1.2.0 whatever the order here, and the
    // expected text is stable.
    p.dictUserVersion = {{"1.2.0", "B"}, {"1.1.0", "A"}};
    std::string text = json.ToJson(p);
    EXPECT_NE(text.find(R"("lastTickPlayTime":638000000000000000,)"), std::string::npos);
    EXPECT_NE(text.find(R"("dictUserVersion":{"1.1.0":"A","1.2.0":"B"},)"), std::string::npos);
    EXPECT_NE(text.find(R"("IsFirstTime":true,"LevelSessionCount":1})"), std::string::npos);
    // Equality compares the stored members, which is enough because the two computed values follow
    // from them.
    EXPECT_EQ(json.FromJson<PlayerShaped>(text), p);
}

TEST(JsonModule, EveryMemberKindRoundTrips) {
    JsonModule json;
    AllKinds a;
    a.flag = true;
    // Enum members are written as their number, here 2.
    a.mode = Mode::Server;
    // Written as 0.1, the short form that reads back as the same float. Widened to double first,
    // it would appear as 0.10000000149011612.
    a.revenue = 0.1f;
    a.ticks = -5;
    // JSON object names must be strings, so numeric keys are written as text, in the map's numeric
    // order: -1 comes before 3.
    a.byCount = {{3, 0.5f}, {-1, 2.0f}};
    a.byStep = {{0.25f, 1.0f}};
    a.milestones = {{1.5f, 0.3f, "rev_1"}, {2, 0, ""}};
    // The default of this member is not empty, so the round trip shows that an empty text is
    // written and read instead of being skipped.
    a.note = "";
    std::string text = json.ToJson(a);
    EXPECT_EQ(text,
              R"({"flag":true,"mode":2,"revenue":0.1,"ticks":-5,"byCount":{"-1":2.0,"3":0.5},"byStep":{"0.25":1.0},)"
              R"("milestones":[{"step":1.5,"value":0.3,"eventName":"rev_1"},{"step":2.0,"value":0.0,"eventName":""}],)"
              R"("note":""})");
    EXPECT_EQ(json.FromJson<AllKinds>(text), a);
}

TEST(JsonModule, ReadingMatchesByNameKeepsDefaultsAndIgnoresProperties) {
    JsonModule json;
    LogCapture log;
    // A null leaves the member at its default and an unknown name is passed over, both without a
    // warning.
    auto p = json.FromJson<PlayerShaped>(
        R"({"IsFirstTime":true,"LevelSessionCount":40,"level":7,"unknown":[1,2],"session":3,"gold":null})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->level, 7);
    EXPECT_EQ(p->session, 3);
    EXPECT_EQ(p->levelTracking, 1) << "absent members keep the defaults of a new record";
    EXPECT_EQ(p->gold, 0);
    EXPECT_FALSE(p->IsFirstTime());
    EXPECT_TRUE(log.warnings.empty());
}

TEST(JsonModule, MembersThatDoNotFitKeepTheirDefaultsWithOneWarning) {
    JsonModule json;
    LogCapture log;
    // Containers lose just the entries that do not fit: of the three map entries "5" survives, and
    // of the two milestones the first is kept with its absent members at their defaults. A bool
    // does not accept 1, and an enum does not accept its name.
    auto a = json.FromJson<AllKinds>(
        R"({"flag":1,"mode":"Server","revenue":"x","ticks":3.0,"byCount":{"two":1.0,"4":"x","5":6},)"
        R"("milestones":[{"step":1},7],"note":12})",
        "sample");
    ASSERT_TRUE(a);
    AllKinds d;
    EXPECT_EQ(a->flag, d.flag);
    EXPECT_EQ(a->mode, d.mode);
    EXPECT_EQ(a->revenue, d.revenue);
    EXPECT_EQ(a->ticks, 3) << "a whole number written with a fraction part still fits";
    EXPECT_EQ(a->byCount, (std::map<int32_t, float>{{5, 6.0f}}));
    EXPECT_EQ(a->milestones, (std::vector<Milestone>{{1, 0, ""}}));
    EXPECT_EQ(a->note, d.note);
    // The one line carries the caller's label and the path of each dropped value, with the key or
    // index in brackets.
    ASSERT_EQ(log.warnings.size(), 1u);
    for (const char* path :
         {"sample", "flag", "mode", "revenue", "byCount[two]", "byCount[4]", "milestones[1]", "note"})
        EXPECT_NE(log.warnings[0].find(path), std::string::npos) << path << " in " << log.warnings[0];

    // The capture still holds the first warning, which would spoil the count below.
    log.Clear();
    // 99999999999 is above the int32_t maximum of 2147483647, so gold keeps its default instead of
    // a wrapped number. The lowest int32_t value still fits.
    auto big = json.FromJson<PlayerShaped>(R"({"gold":99999999999,"level":-2147483648})");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->gold, 0);
    EXPECT_EQ(big->level, INT32_MIN);
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST(JsonModule, TextThatYieldsNothing) {
    JsonModule json;
    // Empty text and null mean no record and pass silently. Cut or invalid JSON, and valid JSON
    // that is not an object, give one warning each.
    struct Case {
        const char* text;
        size_t warnings;
    } cases[] = {{"", 0}, {"null", 0}, {"{\"level\":", 1}, {"{oops}", 1}, {"[1,2]", 1}, {"5", 1}, {"\"text\"", 1}};
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(json.FromJson<PlayerShaped>(c.text, "entry \"X\"")) << c.text;
        ASSERT_EQ(log.warnings.size(), c.warnings) << c.text;
        if (c.warnings) {
            EXPECT_NE(log.warnings[0].find("entry \"X\""), std::string::npos);
        }
    }
}

TEST(JsonModule, TextThatIsNotUtf8IsWrittenNotRefused) {
    JsonModule json;
    PlayerShaped p;
    // The byte 0xff cannot occur in UTF-8. It is written as the replacement character U+FFFD,
    // whose bytes are EF BF BD, so one bad byte does not cost the whole record.
    p.lastVersion = "1.0\xff";
    std::string text = json.ToJson(p);
    EXPECT_NE(text.find("\"lastVersion\":\"1.0\xEF\xBF\xBD\""), std::string::npos);
}

TEST(JsonModule, FieldListServesOtherReadersInOrder) {
    std::vector<std::string> names;
    PlayerShaped p;
    // Visits thirteen fields first and two properties after them, so index 12 is the last field
    // and the total is 15.
    Zorvo::ForEachField(p, [&](const char* name, auto&) { names.push_back(name); });
    Zorvo::ForEachProperty(p, [&](const char* name, auto) { names.push_back(name); });
    ASSERT_EQ(names.size(), 15u);
    EXPECT_EQ(names.front(), "lastTickPlayTime");
    EXPECT_EQ(names[12], "isAddedSlot");
    EXPECT_EQ(names.back(), "LevelSessionCount");
}

}  // namespace
