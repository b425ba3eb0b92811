// `unwind import-sheet` run as a designer would, on copies of the shipped assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/config/GameConfigLoader.h"
#include "services/hub/ServicesConfigLoader.h"
#include "tests/app/RunUnwind.h"

using apptest::RunResult;
using apptest::RunUnwind;
using namespace Zorvo;
namespace fs = std::filesystem;

namespace {

// Reads in binary, so line endings and stray bytes compare exactly as they are on disk. A file
// that cannot be opened gives an empty string.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a command
// is started on it.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A final line break adds no empty line, so a difference in that alone would not show here.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

using Cells = std::vector<std::vector<std::string>>;

// The shipped level table as a designer's sheet holds it: friendly headers, a notes column.
Cells ShippedLevelSheet() {
    const auto doc = nlohmann::json::parse(Read(fs::path(UNWIND_ASSETS_DIR) / GAME_CONFIG_FILE));
    Cells cells = {{"Index", "Number Max Layers Per Roll", "Number Of Colors", "Number Of Each Colors (triples)",
                    "Board", "Roll Count", "Notes"}};
    // Row 0 is the header, so the level with index n sits in cells[n]; the tests below edit rows
    // by that rule. The note holds a comma and quotes, which forces quoting in every level row.
    for (const auto& row : doc["levelConfig"]["listLevelDatas"]) {
        cells.push_back(
            {std::to_string(row["index"].get<int>()), std::to_string(row["numberMaxLayersPerRoll"].get<int>()),
             std::to_string(row["numberOfColors"].get<int>()), std::to_string(row["numberOfEachColors"].get<int>()),
             row["board"].get<std::string>(), std::to_string(row["rollCount"].get<int>()), "tuned, \"by hand\""});
    }
    return cells;
}

// Google Sheets' CSV: CRLF between rows, quotes where a cell needs them, no line break at the end.
std::string GoogleCsv(const Cells& cells) {
    std::string out;
    for (size_t r = 0; r < cells.size(); ++r) {
        if (r) out += "\r\n";
        for (size_t c = 0; c < cells[r].size(); ++c) {
            const std::string& cell = cells[r][c];
            if (c) out += ',';
            if (cell.find_first_of(",\"\r\n") == std::string::npos) {
                out += cell;
                continue;
            }
            out += '"';
            // A quote inside a quoted cell is doubled, so the note tuned, "by hand" is written as
            // "tuned, ""by hand""".
            for (char ch : cell) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            out += '"';
        }
    }
    return out;
}

class ImportSheet : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder. The tests change only these copies, never the shipped assets.
    ImportSheet() : dir(apptest::TempDataDir("import-sheet-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
        fs::copy_file(fs::path(UNWIND_ASSETS_DIR) / GAME_CONFIG_FILE, config);
        fs::copy_file(fs::path(UNWIND_ASSETS_DIR) / SERVICES_CONFIG_FILE, services);
    }
    ~ImportSheet() override { fs::remove_all(dir); }

    // The sheet is saved in the same folder as the two assets, so the folder holds three files
    // after an import. Each call overwrites the previous sheet.
    RunResult Import(const std::string& table, const std::string& csvText, const fs::path& asset) {
        Write(csv, csvText);
        return RunUnwind("import-sheet " + table + " " + csv.string() + " --asset " + asset.string());
    }
    // Counts the folder's entries, so a temporary file left behind by the command shows up as a
    // fourth.
    size_t Files() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    // Must stay declared before the three paths below: members are initialised in declaration
    // order, and their initialisers read it.
    fs::path dir;
    fs::path config = dir / GAME_CONFIG_FILE;
    fs::path services = dir / SERVICES_CONFIG_FILE;
    fs::path csv = dir / "levels.csv";
};

}  // namespace

TEST_F(ImportSheet, ChangedRowsAreWrittenIntoTheirOwnLinesAndPrinted) {
    Cells cells = ShippedLevelSheet();
    cells[4][1] = "4";                                                  // index 4 may hold 4 layers per roll
    // Inserted after the edit of cells[4] and below it, so that row keeps its sheet line. It
    // becomes a line of six commas, which the command must pass over: the counts below stay at 20
    // rows.
    cells.insert(cells.begin() + 10, std::vector<std::string>(7, ""));  // a blank row between 9 and 10
    const std::string before = Read(config);

    RunResult r = Import("levels", GoogleCsv(cells), config);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("levelConfig.listLevelDatas[3] (line 5): numberMaxLayersPerRoll 3 -> 4"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("levels: 20 rows before, 20 after; Change Count: 1"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("column 7 \"Notes\" names no member"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("wrote " + config.string()), std::string::npos) << r.output;

    const std::vector<std::string> oldLines = Lines(before), newLines = Lines(Read(config));
    // The line-by-line comparison needs equal counts. Exactly one differing line shows that the
    // command edits the row in place and leaves the layout of the rest of the file alone.
    ASSERT_EQ(oldLines.size(), newLines.size());
    std::vector<size_t> differing;
    for (size_t i = 0; i < oldLines.size(); ++i)
        if (oldLines[i] != newLines[i]) differing.push_back(i);
    ASSERT_EQ(differing.size(), 1u);
    EXPECT_NE(newLines[differing[0]].find("{\"index\": 4, \"numberMaxLayersPerRoll\": 4,"), std::string::npos);

    // Reads the result back with the game's own loader, so the edited file must still be a valid
    // config and not merely contain the right text.
    GameConfigLoadResult loaded = LoadGameConfigFile(config.string());
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.config->levelConfig.GetLevelData(4)->numberMaxLayersPerRoll, 4);
    EXPECT_EQ(Files(), 3u);  // the two assets and the sheet: no temporary file

    // The same sheet again changes nothing and leaves the file alone.
    const auto written = fs::last_write_time(config);
    RunResult again = Import("levels", GoogleCsv(cells), config);
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_NE(again.output.find("no change"), std::string::npos) << again.output;
    // An unchanged write time shows more than equal contents would: the file was not even
    // rewritten with the same bytes.
    EXPECT_EQ(fs::last_write_time(config), written);
}

namespace {

struct RefusedCase {
    const char* name;
    std::function<std::string(Cells&)> sheet;  // edits the shipped sheet and returns the CSV text
    std::string says;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedSheets : public ImportSheet, public ::testing::WithParamInterface<RefusedCase> {};

const RefusedCase REFUSED_CASES[] = {
    {"NumberThatDoesNotParse",
     [](Cells& c) {
         c[6][2] = "four";
         return GoogleCsv(c);
     },
     "levels.csv: line 7: column \"Number Of Colors\": \"four\" is not a whole number"},
    {"RowThatCannotBeWound",
     [](Cells& c) {
         // Eight rolls of at most 3 layers hold 24, fewer than the 36 needed. Each cell is a valid
         // number by itself; only the row as a whole is impossible.
         c[4][3] = "3";  // 36 layers on 8 rolls of at most 3
         return GoogleCsv(c);
     },
     "levels.csv: line 5: "},
    {"BoardThatDoesNotExist",
     [](Cells& c) {
         c[2][4] = "board_99";
         return GoogleCsv(c);
     },
     "levels.csv: line 3: index 2: no board template \"board_99\""},
    {"LevelKeyLeftOut",
     [](Cells& c) {
         // A removed row has no sheet line to point at, so the message names the missing index
         // instead.
         c.erase(c.begin() + 7);
         return GoogleCsv(c);
     },
     "no row with index 7"},
    {"CellInALegacyCodePage",
     [](Cells& c) {
         // In UTF-8 the byte E9 opens a three-byte sequence, and nothing that follows here can
         // continue it. The cell is in the Notes column, so even a column that fills no member is
         // checked.
         c[12][6] = "caf\xE9";
         return GoogleCsv(c);
     },
     "levels.csv: line 13: cell 7 is not UTF-8 text"},
    {"QuoteNeverClosed", [](Cells& c) { return GoogleCsv(c) + "\r\n21,3,\"3,1"; },
     "levels.csv: line 22: a quoted cell is never closed"},
    {"HeaderOfAnotherTable",
     [](Cells& c) {
         c[0] = {"Event", "Adjust Android", "Firebase Android", "x", "y", "z", "w"};
         return GoogleCsv(c);
     },
     "no column of the sheet names a member"},
};

}  // namespace

TEST_P(RefusedSheets, NameTheBadRowAndWriteNothing) {
    const RefusedCase& c = GetParam();
    Cells cells = ShippedLevelSheet();
    const std::string before = Read(config);
    RunResult r = Import("levels", c.sheet(cells), config);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("nothing written"), std::string::npos) << r.output;
    // Comparing the whole file, along with the file count below, shows that a refusal leaves
    // neither a partial edit nor a temporary file.
    EXPECT_EQ(Read(config), before);
    EXPECT_EQ(Files(), 3u);
}

// GoogleTest appends this name to the test's name, so each case name must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, RefusedSheets, ::testing::ValuesIn(REFUSED_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImportSheet, TheRevenueEventSheetGoesIntoTheServicesConfig) {
    // Gathers the awkward parts of a real export: a byte order mark before the first header, a row
    // of commas only, empty flags, a lower-case "true", and a line break inside a quoted cell.
    const std::string sheet =
        "\xEF\xBB\xBF"
        "Event,Adjust Android,Adjust iOS,Firebase Android,Firebase iOS,"
        "Adjust in app revenue Android,Adjust in app revenue iOS,Comment\r\n"
        "rev_inter_5,abc123,def456,TRUE,FALSE,TRUE,true,\"every fifth, counted\"\r\n"
        ",,,,,,,\r\n"
        "rev_all_ad_10_cent,tok10,tok10i,TRUE,TRUE,,,\"two\nlines\"\r\n";
    // The game ships a sheet of its own: this one takes its place.
    const ServicesConfigLoadResult shipped = LoadServicesConfigFile(services.string());
    ASSERT_TRUE(shipped.ok() && shipped.config->adjustEventConfig);
    const size_t before = shipped.config->adjustEventConfig->listData.size();
    // More than two shipped rows are needed, so that importing two both overwrites entries and
    // removes at least entry 2, which the output is searched for.
    ASSERT_GT(before, 2u);
    RunResult r = Import("events", sheet, services);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("adjustEventConfig.listData[1] (line 4): gameEvent "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("adjustEventConfig.listData[2]: removed {"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("events: " + std::to_string(before) + " rows before, 2 after"), std::string::npos)
        << r.output;

    ServicesConfigLoadResult loaded = LoadServicesConfigFile(services.string());
    ASSERT_TRUE(loaded.ok());
    ASSERT_TRUE(loaded.config->adjustEventConfig);
    const auto& list = loaded.config->adjustEventConfig->listData;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].gameEvent, "rev_inter_5");
    EXPECT_EQ(list[1].gameEvent, "rev_all_ad_10_cent");
    EXPECT_EQ(list[0].android.adjustEventId, "abc123");
    EXPECT_TRUE(list[0].android.isAdjustRev);
    EXPECT_FALSE(list[0].iOS.isAdjustRev);  // "true" is not "TRUE"
    EXPECT_TRUE(list[1].iOS.isPushEventFirebase);

    // An asset without a place for the sheet says which tables there are.
    RunResult misplaced = Import("events", sheet, config);
    EXPECT_EQ(misplaced.status, 2) << misplaced.output;
    EXPECT_NE(misplaced.output.find("has no adjustEventConfig"), std::string::npos) << misplaced.output;
}

TEST_F(ImportSheet, AnUnknownTableListsTheSupportedOnes) {
    RunResult r = Import("colours", "a\n1\n", config);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("levels (the level table, game_config.json), events (the revenue-event sheet, "
                            "services_config.json)"),
              std::string::npos)
        << r.output;
    // Leaving out the sheet and the asset is a usage error with status 2, while a well-formed
    // command whose sheet does not exist ends with status 1.
    RunResult missing = RunUnwind("import-sheet levels");
    EXPECT_EQ(missing.status, 2) << missing.output;
    RunResult unreadable =
        RunUnwind("import-sheet levels " + (dir / "nope.csv").string() + " --asset " + config.string());
    EXPECT_EQ(unreadable.status, 1) << unreadable.output;
}
