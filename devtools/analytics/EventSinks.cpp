/*
 * Turns a folder of JSON-lines files into one Report and prints it as an aligned text table. Read
 * picks and sorts the files, then gives each its own FileReader, which checks the lines, puts
 * their times on one continuous clock and folds them into the shared Report. Rows are added file
 * by file, while level counts and revenue come only from the file chosen as level source. Problems
 * are collected in the Report instead of thrown, so a caller should look at its error text before
 * using the rows.
 */
#include "devtools/analytics/EventSinks.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>

namespace Zorvo::EventSinks {

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr const char* DEFAULT_LEVEL_SOURCE = "log";

// These lines still count in Report::lines and still move the clock; they just make no row.
bool IsBookkeeping(const std::string& kind) { return kind == "session" || kind == "ready"; }

// A key holding something other than text is passed over, so a line with a numeric "name" and the
// token "abc" is named "abc", and one with neither key takes its kind.
std::string NameOf(const Json& line, const std::string& kind) {
    for (const char* key : {"name", "token"})
        if (auto it = line.find(key); it != line.end() && it->is_string()) return it->get<std::string>();
    return kind;
}

// A line {"t":3,"kind":"purchase","token":"abc","price":2} adds "token" and "price". The linear
// search keeps the names unique and in first-seen order, which a set would lose.
void AddParameters(Row& row, const Json& line) {
    auto note = [&row](const std::string& name) {
        if (std::find(row.parameters.begin(), row.parameters.end(), name) == row.parameters.end())
            row.parameters.push_back(name);
    };
    // A "params" object settles the matter even when it is empty: the line's own keys are then not
    // listed.
    if (auto params = line.find("params"); params != line.end() && params->is_object()) {
        for (auto it = params->begin(); it != params->end(); ++it) note(it.key());
        return;
    }
    for (auto it = line.begin(); it != line.end(); ++it)
        if (it.key() != "t" && it.key() != "kind" && it.key() != "name") note(it.key());
}

// The reason a line is no stand-in line, or empty.
std::string Check(const Json& line) {
    if (!line.is_object()) return "not a JSON object";
    auto t = line.find("t");
    if (t == line.end() || !t->is_number()) return "no number \"t\"";
    auto kind = line.find("kind");
    if (kind == line.end() || !kind->is_string()) return "no text \"kind\"";
    return {};
}

// Holds the state of one file. Since rowOf starts empty for each reader, the same kind and name in
// two files give two rows. It stores indexes because report.rows may reallocate as it grows, which
// would invalidate pointers.
struct FileReader {
    Report& report;
    const Options& options;
    bool isLevelSource;
    std::map<std::tuple<std::string, std::string>, size_t> rowOf;  // (kind, name) -> index in rows
    std::map<int64_t, int64_t> perLevel;

    void Read(const fs::path& path, const std::string& service) {
        std::ifstream in(path);
        if (!in) {
            report.badLines.push_back({path.string(), 0, "cannot be read"});
            return;
        }
        double offset = 0, lastInRun = 0;
        bool seenRun = false;
        std::string text;
        for (int64_t number = 1; std::getline(in, text); ++number) {
            // Blank lines are skipped silently but still numbered, so reported line numbers match
            // the file.
            if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
            // With exceptions off, a parse failure comes back as a discarded value, so one broken
            // line does not end the reading.
            Json line = Json::parse(text, nullptr, false);
            std::string why = line.is_discarded() ? "not JSON" : Check(line);
            if (!why.empty()) {
                report.badLines.push_back({path.string(), number, why});
                continue;
            }
            const double t = line["t"].get<double>();
            const std::string kind = line["kind"].get<std::string>();
            // If one run's largest t is 50, the next "session" line raises offset to 50 and a line
            // with t = 10 after it lands at 60.
            if (kind == "session") {
                // A new run: its clock starts again after the last line of the run before.
                if (seenRun) offset += lastInRun;
                seenRun = true;
                lastInRun = 0;
            }
            // The maximum is kept because a line written out of order must not shorten the run.
            lastInRun = std::max(lastInRun, t);
            const double time = offset + t;
            ++report.lines;
            // The filter sits after the clock update, so lines before `since` still push later
            // runs along and still count in report.lines.
            if (IsBookkeeping(kind) || (options.since && time < *options.since)) continue;
            Take(service, kind, line, time);
        }
    }

    void Take(const std::string& service, const std::string& kind, const Json& line, double time) {
        const std::string name = NameOf(line, kind);
        // The index offered is the one push_back is about to fill, so map and vector stay in step.
        // A new row starts with count 0 and both times set to this line's, letting the code below
        // treat new and old rows alike.
        auto [it, fresh] = rowOf.try_emplace({kind, name}, report.rows.size());
        if (fresh) report.rows.push_back({service, kind, name, 0, time, time, {}});
        Row& row = report.rows[it->second];
        ++row.count;
        row.firstTime = std::min(row.firstTime, time);
        row.lastTime = std::max(row.lastTime, time);
        AddParameters(row, line);
        if (!isLevelSource || kind != "event") return;
        const auto params = line.find("params");
        if (params == line.end() || !params->is_object()) return;
        // Only JSON integers count: a level written as 3.0 or "3" is ignored.
        if (auto level = params->find("level"); level != params->end() && level->is_number_integer())
            ++perLevel[level->get<int64_t>()];
        if (auto rev = params->find("cumulative_revenue"); rev != params->end() && rev->is_number())
            report.revenue.push_back({time, rev->get<double>()});
    }
};

}  // namespace

Report Read(const std::string& dataDir, const Options& options) {
    Report report;
    const fs::path folder = fs::path(dataDir) / "analytics";
    report.folder = folder.string();
    std::error_code ec;
    std::vector<fs::path> files;
    // With the error code passed, a missing folder yields an empty range instead of an exception
    // and ends in the "no analytics files" error below.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".jsonl") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the row order repeatable.
    std::sort(files.begin(), files.end());
    if (!options.service.empty()) {
        const fs::path wanted = folder / (options.service + ".jsonl");
        files.erase(std::remove_if(files.begin(), files.end(), [&](const fs::path& p) { return p != wanted; }),
                    files.end());
        if (files.empty()) {
            report.error = "no " + wanted.string();
            return report;
        }
    }
    if (files.empty()) {
        report.error = "no analytics files in " + folder.string();
        return report;
    }
    report.levelSource = options.service.empty() ? DEFAULT_LEVEL_SOURCE : options.service;
    for (const fs::path& path : files) {
        const std::string service = path.stem().string();
        report.services.push_back(service);
        FileReader reader{report, options, service == report.levelSource, {}, {}};
        reader.Read(path, service);
        // Files other than the level source leave perLevel empty, and std::map hands the levels
        // over in ascending order.
        for (const auto& [level, events] : reader.perLevel) report.eventsPerLevel.push_back({level, events});
    }
    // Times can step back within a run, hence the sort; being stable, it keeps points of equal
    // time in file order.
    std::stable_sort(report.revenue.begin(), report.revenue.end(),
                     [](const RevenuePoint& a, const RevenuePoint& b) { return a.time < b.time; });
    return report;
}

void WriteTable(const Report& report, std::ostream& out) {
    out << "analytics in " << report.folder << ": " << report.services.size() << " services, " << report.lines
        << " lines\n";
    const std::vector<std::string> heads = {"SERVICE", "KIND", "NAME", "COUNT", "FIRST(s)", "LAST(s)", "PARAMETERS"};
    std::vector<std::vector<std::string>> cells;
    auto seconds = [](double t) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.2f", t);
        return std::string(buffer);
    };
    for (const Row& row : report.rows) {
        std::string params;
        for (const std::string& p : row.parameters) params += (params.empty() ? "" : ", ") + p;
        cells.push_back({row.service, row.kind, row.name, std::to_string(row.count), seconds(row.firstTime),
                         seconds(row.lastTime), params});
    }
    // Each column is as wide as its longest cell or heading, so the subtraction in writeRow cannot
    // go below zero.
    std::vector<size_t> width(heads.size());
    for (size_t c = 0; c < heads.size(); ++c) {
        width[c] = heads[c].size();
        for (const auto& r : cells) width[c] = std::max(width[c], r[c].size());
    }
    auto writeRow = [&](const std::vector<std::string>& r) {
        for (size_t c = 0; c < r.size(); ++c) {
            // Columns 3 to 5, the count and the two times, are right-aligned; the last column gets
            // no padding, which avoids trailing blanks.
            const bool number = c >= 3 && c <= 5;
            const std::string pad(width[c] - r[c].size(), ' ');
            if (c + 1 == r.size())
                out << r[c];
            else
                out << (number ? pad + r[c] : r[c] + pad) << "  ";
        }
        out << "\n";
    };
    writeRow(heads);
    for (const auto& r : cells) writeRow(r);
    for (const BadLine& bad : report.badLines)
        out << "skipped " << bad.file << ":" << bad.line << ": " << bad.why << "\n";
}

}  // namespace Zorvo::EventSinks
