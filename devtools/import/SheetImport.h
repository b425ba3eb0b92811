#pragma once
// Imports a spreadsheet's CSV export into one table of a configuration asset: the text of the asset
// with that table replaced, what changed, and every problem named by its line in the CSV file. The
// `unwind import-sheet` command is this plus reading and writing the files.
//
//   const ConfigTable* table = FindConfigTable("levels");
//   SheetImportReport report = ImportSheet(*table, csvText, "levels.csv", assetText, "game_config.json",
//   boards); if (report.ok() && report.changed()) WriteFileAtomically(path, report.assetText);
//
// Policy: the levels table goes through the table import (GoogleSheetUtility::ParseCsvToAsset, header
// cells naming LevelData members); the revenue-event sheet is read by its own column names
// (services/revenue/EventSheetRows.h). Blank rows are dropped. The new asset must pass the asset's own loader as the
// game would read it (and, for levels given `boards`, every row must fit its board); only the table's
// own lines of the asset text change.
// Failure: any problem (a CSV that does not parse, a cell that is not UTF-8, a number that does not
// parse, a row the loader refuses, an asset without the table) leaves `assetText` empty: nothing is to be
// written. Warnings (a column naming nothing, a sheet column missing) do not stop it.
// Thread: any; no shared state (log lines aside).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/config/GameConfigLoader.h"

namespace Zorvo {

struct ConfigTable {
    enum class Kind { Levels, Events };
    Kind kind;
    std::string_view name;       // as the command line names it
    std::string_view about;      // "the level table"
    std::string_view assetFile;  // its asset in the assets folder
    std::string_view listPath;   // where its rows sit in the asset
};

const std::vector<ConfigTable>& ConfigTables();
const ConfigTable* FindConfigTable(std::string_view name);
// "levels (the level table, game_config.json), events (...)"
std::string SupportedTablesText();

struct SheetImportReport {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    // One line per entry that differs: "levelConfig.listLevelDatas[3] (line 5): numberOfColors 4 -> 5".
    std::vector<std::string> changes;
    size_t rowsBefore = 0;
    size_t rowsAfter = 0;
    size_t changeCount = 0;
    // The asset with the new table; empty when there are problems or nothing changed.
    std::string assetText;

    bool ok() const { return problems.empty(); }
    bool changed() const { return changeCount > 0; }
};

// `csvName` and `assetName` name the files in the lines ("levels.csv: line 7: ..."); `boards` (levels
// only, may be empty) finds a row's board.
SheetImportReport ImportSheet(const ConfigTable& table, std::string_view csvText, const std::string& csvName,
                              std::string_view assetText, const std::string& assetName,
                              const BoardResolver& boards = {});

}  // namespace Zorvo
