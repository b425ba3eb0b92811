// Reading the stand-ins' files back for a developer: rows per service and event, times across runs,
// the filters, events per level and revenue, and lines that are no stand-in lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "devtools/analytics/EventSinks.h"
#include "support/TempFolder.h"

using namespace Zorvo;

namespace {

class Sinks : public ::testing::Test {
protected:
    // The analytics folder must exist before Write runs, because an ofstream does not create
    // missing folders. Files are read back from this subfolder while the reader is given its
    // parent.
    Sinks() { std::filesystem::create_directories(folder / "analytics"); }
    void Write(const std::string& service, const std::vector<std::string>& lines) {
        // Opening this way truncates, so a second Write for the same service replaces the file.
        std::ofstream out(folder / ("analytics/" + service + ".jsonl"));
        for (const std::string& l : lines) out << l << "\n";
    }
    // The pointer leads into the report's own rows, so the report must outlive it. Null means
    // there is no such row, which some tests expect.
    const EventSinks::Row* Find(const EventSinks::Report& r, const std::string& service, const std::string& name) {
        for (const auto& row : r.rows)
            if (row.service == service && row.name == name) return &row;
        return nullptr;
    }

    support::TempFolder folder;
};

// A session line opens a run and the times start again from there, so the 2.0 in the second run is
// an earlier number than the 31.0 before it but a later moment.
const std::vector<std::string> LOG_TWO_RUNS = {
    R"({"t":0.0,"kind":"session","service":"log","utc":"2024-03-10 10:00:00 UTC"})",
    R"({"t":1.5,"kind":"event","name":"play_level","value":1.0,"params":{"level":1,"count":1,"cumulative_revenue":0.0}})",
    R"({"t":30.0,"kind":"event","name":"show_full_ad","value":1.0,"params":{"count":1,"position":"end","cumulative_revenue":0.004}})",
    R"({"t":31.0,"kind":"event","name":"play_level","value":1.0,"params":{"level":2,"count":2,"cumulative_revenue":0.004}})",
    R"({"t":0.5,"kind":"session","service":"log","utc":"2024-03-10 11:00:00 UTC"})",
    R"({"t":2.0,"kind":"event","name":"play_level","value":1.0,"params":{"level":2,"count":3,"ab":"B","cumulative_revenue":0.004}})",
    R"({"t":3.0,"kind":"user_property","name":"Level","value":"2"})",
};

TEST_F(Sinks, RowsCountEachEventWithItsTimesAcrossRunsAndTheParametersSeen) {
    Write("log", LOG_TWO_RUNS);
    Write("adjust", {R"({"t":0.0,"kind":"session"})", R"({"t":0.5,"kind":"ready","delay":0.5})",
                     R"({"t":0.2,"kind":"event","token":"tok_play"})",
                     R"({"t":9.0,"kind":"ad_revenue","source":"applovin","revenue":0.004,"currency":"USD"})"});
    const EventSinks::Report r = EventSinks::Read(folder.path);
    ASSERT_TRUE(r.error.empty()) << r.error;
    // Sorted by name: log was written first but is listed second.
    EXPECT_EQ(r.services, (std::vector<std::string>{"adjust", "log"}));
    // Session and ready lines count too, though they give no rows: 7 in log and 4 in adjust.
    EXPECT_EQ(r.lines, 11);
    EXPECT_TRUE(r.badLines.empty());

    const EventSinks::Row* play = Find(r, "log", "play_level");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->count, 3);
    EXPECT_DOUBLE_EQ(play->firstTime, 1.5);
    // The second run starts after the first run's last line, at 31 s.
    EXPECT_DOUBLE_EQ(play->lastTime, 33.0);
    // Names stay in the order they are first seen. "ab" occurs only in the third play_level line,
    // so it is added at the end.
    EXPECT_EQ(play->parameters, (std::vector<std::string>{"level", "count", "cumulative_revenue", "ab"}));
    // This event line has no name, so its token serves as the row's name.
    ASSERT_NE(Find(r, "adjust", "tok_play"), nullptr);
    // An ad_revenue line has neither a name nor a token and is listed under its kind.
    const EventSinks::Row* revenue = Find(r, "adjust", "ad_revenue");
    ASSERT_NE(revenue, nullptr);
    EXPECT_EQ(revenue->parameters, (std::vector<std::string>{"source", "revenue", "currency"}));
    EXPECT_EQ(Find(r, "adjust", "ready"), nullptr);

    EXPECT_EQ(r.levelSource, "log");
    ASSERT_EQ(r.eventsPerLevel.size(), 2u);
    EXPECT_EQ(r.eventsPerLevel[1].level, 2);
    // Level 2 is played once in each run, at 31.0 and at 2.0, so the count is added up across
    // runs.
    EXPECT_EQ(r.eventsPerLevel[1].events, 2);
    // The four points match the log events that carry cumulative_revenue. The second is the ad at
    // 30 s, the first one with a total above zero.
    ASSERT_EQ(r.revenue.size(), 4u);
    EXPECT_DOUBLE_EQ(r.revenue[1].time, 30.0);
    EXPECT_DOUBLE_EQ(r.revenue[1].revenue, 0.004);

    std::ostringstream table;
    EventSinks::WriteTable(r, table);
    // The exact text pins the column widths and the two decimals for times, so a change to the
    // table layout has to be made here as well.
    EXPECT_NE(table.str().find("log      event          play_level        3      1.50    33.00  level, count, "
                               "cumulative_revenue, ab"),
              std::string::npos)
        << table.str();
}

TEST_F(Sinks, TheServiceAndSinceFiltersLeaveTheRestOut) {
    Write("log", LOG_TWO_RUNS);
    Write("facebook", {R"({"t":0.0,"kind":"session"})", R"({"t":4.0,"kind":"event","name":"play_level"})"});
    const EventSinks::Report r = EventSinks::Read(folder.path, {"facebook", std::nullopt});
    EXPECT_EQ(r.services, std::vector<std::string>{"facebook"});
    EXPECT_EQ(r.levelSource, "facebook");
    // The session line gives no row, so play_level is the only one left.
    ASSERT_EQ(r.rows.size(), 1u);

    // The limit applies to the joined timeline and includes its own value. The play_level events
    // lie at 1.5, 31 and 33, so two remain; by its own run's clock the last would be at 2.0 and
    // drop out.
    const EventSinks::Report late = EventSinks::Read(folder.path, {"log", 31.0});
    const EventSinks::Row* play = Find(late, "log", "play_level");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->count, 2);
    EXPECT_EQ(Find(late, "log", "show_full_ad"), nullptr);

    // A service asked for by name is reported with the file that was expected, while a folder
    // without any files gets a general message.
    EXPECT_EQ(EventSinks::Read(folder.path, {"adjust", std::nullopt}).error,
              "no " + (folder / "analytics/adjust.jsonl"));
    EXPECT_NE(EventSinks::Read(folder / "nowhere").error.find("no analytics files in "), std::string::npos);
}

TEST_F(Sinks, LinesThatAreNoStandInLinesAreNamedAndSkipped) {
    Write("log", {R"({"t":0.0,"kind":"session"})", "{not json", R"([1,2])", R"({"kind":"event","name":"x"})",
                  R"({"t":"soon","kind":"event"})", R"({"t":1.0,"name":"x"})", "",
                  R"({"t":2.0,"kind":"event","name":"kept"})"});
    const EventSinks::Report r = EventSinks::Read(folder.path);
    const std::string file = folder / "analytics/log.jsonl";
    ASSERT_EQ(r.badLines.size(), 5u);
    EXPECT_EQ(r.badLines[0].file, file);
    EXPECT_EQ(r.badLines[0].line, 2);
    EXPECT_EQ(r.badLines[0].why, "not JSON");
    EXPECT_EQ(r.badLines[1].why, "not a JSON object");
    // A missing "t" and a "t" that holds text get the same reason, as both leave the line without
    // a usable time.
    EXPECT_EQ(r.badLines[2].why, "no number \"t\"");
    EXPECT_EQ(r.badLines[3].why, "no number \"t\"");
    EXPECT_EQ(r.badLines[4].line, 6);
    EXPECT_EQ(r.badLines[4].why, "no text \"kind\"");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].name, "kept");
    std::ostringstream table;
    EventSinks::WriteTable(r, table);
    // Refused lines also appear in the printed table, as file, line number and reason.
    EXPECT_NE(table.str().find("skipped " + file + ":2: not JSON"), std::string::npos) << table.str();
}

}  // namespace
