#pragma once
// Reads the analytics stand-ins' files of a data folder (analytics/<service>.jsonl, one JSON object a
// line, platform/sdk/analytics/StandInSink.h) and sums them up for a developer: one row per service,
// kind and event name with its count, first and last time and the parameters seen; events per level;
// the cumulative ad revenue over time.
//
//   EventSinks::Report report = EventSinks::Read(dataDir, {.service = "firebase"});
//   EventSinks::WriteTable(report, std::cout);
//
// Policy: times are seconds of play: within a run the stand-in's clock, and each later run of the same
// file laid after the last line of the one before (runs start at a "session" line). Session and ready
// lines are bookkeeping, not rows. Events per level and revenue come from the service asked for, or
// from "log" (the logging module hears every event as pushed). Failure: a line that is not a JSON
// object with a number "t" and a text "kind" is named as file:line with the reason and skipped; a
// folder without analytics files is the report's error. Thread: any.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Zorvo::EventSinks {

struct Options {
    // Only this service's file; empty: every one.
    std::string service;
    // Only lines at or after this time (seconds of play).
    std::optional<double> since;
};

struct Row {
    std::string service;
    std::string kind;  // "event", "purchase", "ad_revenue", "user_property", ...
    std::string name;  // the event's name, else its Adjust token, else the kind
    int64_t count = 0;
    double firstTime = 0;
    double lastTime = 0;
    // Parameter names (the members of "params", or of the line itself for other kinds), first seen first.
    std::vector<std::string> parameters;
};

struct LevelCount {
    int64_t level = 0;
    int64_t events = 0;
};

struct RevenuePoint {
    double time = 0;
    double revenue = 0;
};

struct BadLine {
    std::string file;
    int64_t line = 0;
    std::string why;
};

struct Report {
    std::string folder;                      // the analytics folder read
    std::vector<std::string> services;       // the files read, by name
    int64_t lines = 0;                       // good lines
    std::vector<Row> rows;                   // by service, then in order of first appearance
    std::string levelSource;                 // the service the next two come from
    std::vector<LevelCount> eventsPerLevel;  // ascending level
    std::vector<RevenuePoint> revenue;       // in time order
    std::vector<BadLine> badLines;
    std::string error;  // why nothing could be read; empty when the folder was read
};

Report Read(const std::string& dataDir, const Options& options = {});
// The table of rows, then the bad lines.
void WriteTable(const Report& report, std::ostream& out);

}  // namespace Zorvo::EventSinks
