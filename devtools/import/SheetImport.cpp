/*
 * Turns the rows of a CSV sheet into a new version of one list in a JSON asset and reports what
 * differs. A run parses and checks the sheet, reads the old and new lists through the reader for
 * that kind of table, lists the differences, edits the asset text and passes it to the asset's
 * loader. Every stage writes to one shared report, and a failing stage ends the run before the
 * asset text is stored. Each new entry keeps the position of its source row, so later messages can
 * name a line of the sheet.
 */
#include "devtools/import/SheetImport.h"

#include <algorithm>
#include <optional>

#include "core/data/storage/JsonConvert.h"
#include "devtools/import/JsonTextEdit.h"
#include "devtools/sheet/GoogleSheetUtility.h"
#include "gameplay/config/LevelConfig.h"
#include "services/hub/ServicesConfigLoader.h"
#include "services/revenue/EventSheetRows.h"
#include "util/CsvReader.h"

namespace Zorvo {

namespace {

using Json = JsonConvert::Json;

// A sheet saved in a legacy code page would put every accented cell here; a few lines say enough.
constexpr size_t MAX_ENCODING_PROBLEMS = 10;

// "a.b" gives {"a", "b"}: the first dot is at 1, so the next key starts at 2, finds no dot and
// ends at the path's size. The start then moves to 4, past the size, which stops the loop.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> keys;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t dot = std::min(path.find('.', start), path.size());
        keys.emplace_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    return keys;
}

// The result points into `doc` and is valid only as long as `doc` is. Null means that a key is
// missing or that a value on the way is not an object.
const Json* Find(const Json& doc, const std::vector<std::string>& path) {
    const Json* at = &doc;
    for (const std::string& key : path) {
        if (!at->is_object() || !at->contains(key)) return nullptr;
        at = &(*at)[key];
    }
    return at;
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t code = 0;
        if (byte < 0x80) {
            ++i;
            continue;
        } else if ((byte & 0xE0) == 0xC0) {
            extra = 1;
            code = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            extra = 2;
            code = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            extra = 3;
            code = byte & 0x07;
        } else {
            return false;
        }
        // The last continuation byte would be at i + extra, so a sequence cut off by the end of
        // the text is refused before the loop reads past it.
        if (i + extra >= text.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by the number of continuation bytes: the smallest code point that needs that
        // many. The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9, which is at least 0x80 and passes; C0
        // 80 gives 0, which is overlong.
        static constexpr uint32_t SMALLEST[] = {0, 0x80, 0x800, 0x10000};
        if (code < SMALLEST[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// What either reader hands to Run. `value` is what gets written at `path` and may be larger than
// the list: for events it is the whole object around it, while oldList and newList hold just the
// entries.
struct TableEdit {
    std::vector<std::string> path;  // the value of the asset that is replaced
    Json value;
    Json oldList;  // arrays of entries, for the change lines
    Json newList;
    std::vector<size_t> sourceRows;  // per entry of newList, its position in the rows
    size_t changeCount = 0;
};

// Serves a single import. It keeps references to the table, the asset name and the report, so
// these must outlive it, and AtEntry and EntryLine work only after Run has filled m_sourceRows.
class Importer {
public:
    Importer(const ConfigTable& table, std::string csvName, const std::string& assetName, SheetImportReport& report)
        : m_table(table), m_csvName(std::move(csvName)), m_assetName(assetName), m_report(report) {}

    void Run(std::string_view csvText, std::string_view assetText, const BoardResolver& boards) {
        m_csv = ReadCsv(csvText);
        if (!m_csv.ok()) return Problem(AtLine(m_csv.errorLine) + m_csv.error);
        if (m_csv.rows.empty()) return Problem(m_csvName + ": the sheet is empty (no header row)");
        // Comes before the readers, so cell text that ends up in JSON values or in messages is
        // known to be UTF-8.
        if (!CheckEncoding()) return;
        const Json doc = Json::parse(assetText, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) return Problem(m_assetName + ": not a JSON object");

        std::optional<TableEdit> edit = m_table.kind == ConfigTable::Kind::Levels ? ReadLevels(doc) : ReadEvents(doc);
        if (!edit) return;
        // Has to be set before ListChanges and the checks below, which look up the sheet line of
        // an entry through it.
        m_sourceRows = edit->sourceRows;
        m_report.rowsBefore = edit->oldList.size();
        m_report.rowsAfter = edit->newList.size();
        m_report.changeCount = edit->changeCount;
        ListChanges(*edit);
        // An unchanged table ends here with no problem and an empty assetText, so the loader and
        // board checks are not run for it.
        if (!m_report.changed()) return;

        JsonEdit text = ReplaceJsonValue(assetText, edit->path, edit->value);
        if (!text.ok()) return Problem(m_assetName + ": " + text.error);
        if (!CheckAsset(text.text)) return;
        // Boards are looked up only for rows the loader has accepted, and only when the caller
        // gave a resolver.
        if (m_table.kind == ConfigTable::Kind::Levels && boards && !CheckBoards(*edit, boards)) return;
        // The only place that stores the text, reached after every check has passed.
        m_report.assetText = std::move(text.text);
    }

private:
    void Problem(std::string text) { m_report.problems.push_back(std::move(text)); }
    void Warning(std::string text) { m_report.warnings.push_back(std::move(text)); }
    std::string AtLine(size_t line) const { return m_csvName + ": line " + std::to_string(line) + ": "; }
    std::string AtRow(size_t row) const { return AtLine(m_csv.lines[row]); }
    // Entry `i` of the new list, by the line of the row it came from.
    std::string AtEntry(size_t i) const { return AtRow(m_sourceRows[i]); }

    bool CheckEncoding() {
        size_t found = 0;
        for (size_t r = 0; r < m_csv.rows.size(); ++r) {
            for (size_t c = 0; c < m_csv.rows[r].size(); ++c) {
                if (IsUtf8(m_csv.rows[r][c])) continue;
                // Counting goes on after the limit so that the rest can be summed up: 13 bad cells
                // give 10 lines and then "3 more". The header row is checked as well.
                if (found++ < MAX_ENCODING_PROBLEMS)
                    Problem(AtRow(r) + "cell " + std::to_string(c + 1) +
                            " is not UTF-8 text (export the sheet as \"CSV UTF-8\")");
            }
        }
        if (found > MAX_ENCODING_PROBLEMS)
            Problem(m_csvName + ": " + std::to_string(found - MAX_ENCODING_PROBLEMS) + " more cells are not UTF-8");
        return found == 0;
    }

    void WarnUnnamedColumns(const std::vector<std::string>& names, std::string_view record) {
        const std::vector<std::string>& header = m_csv.rows[0];
        const std::vector<size_t> columns = GoogleSheetUtility::detail::MapHeader(header, names);
        for (size_t c = 0; c < columns.size(); ++c) {
            // A column with a blank header cell is passed over silently; only a header with text
            // that matches no member is worth a warning.
            if (columns[c] != GoogleSheetUtility::detail::NO_MEMBER || SheetCells::IsBlank(header[c])) continue;
            Warning(AtRow(0) + "column " + std::to_string(c + 1) + " \"" + header[c] + "\" names no member of " +
                    std::string(record) + "; it is not imported");
        }
    }

    std::optional<TableEdit> ReadLevels(const Json& doc) {
        TableEdit edit;
        edit.path = SplitPath(m_table.listPath);
        const Json* list = Find(doc, edit.path);
        if (!list || !list->is_array()) {
            Problem(m_assetName + ": has no list " + std::string(m_table.listPath));
            return std::nullopt;
        }
        LevelConfig levels;
        JsonConvert::ReadIssues issues;
        JsonConvert::FromValue(*list, levels.listLevelDatas, issues, std::string(m_table.listPath));
        // The old list is written back from the typed rows, not copied from the asset, so both
        // sides of the comparison have the same form. It must be taken before the import below, as
        // the new rows are read from the same `levels`.
        edit.oldList = JsonConvert::ToValue(levels.listLevelDatas);

        WarnUnnamedColumns(GoogleSheetUtility::detail::Members<LevelData>::Names(), "LevelData");
        const SheetImportResult result = GoogleSheetUtility::ParseCsvToAsset(m_csv.rows, levels, "LevelConfig");
        if (!result.imported) {
            if (result.badCell) {
                const SheetImportResult::BadCell& bad = *result.badCell;
                Problem(AtRow(bad.row) + "column \"" + bad.header + "\": \"" + bad.text + "\" is not " + bad.expected);
            } else {
                Problem(m_csvName + ": " + result.error);
            }
            return std::nullopt;
        }
        edit.newList = JsonConvert::ToValue(levels.listLevelDatas);
        edit.value = edit.newList;
        edit.sourceRows = result.sourceRows;
        edit.changeCount = result.changeCount;
        return edit;
    }

    std::optional<TableEdit> ReadEvents(const Json& doc) {
        constexpr const char* KEY = "adjustEventConfig";
        if (!doc.contains(KEY)) {
            Problem(m_assetName + ": has no " + KEY +
                    ", so the revenue-event sheet has no asset here; tables: " + SupportedTablesText());
            return std::nullopt;
        }
        const Json& sheet = doc[KEY];
        // Null is accepted and stands for a table with no entries yet; the object around the list
        // is then created further down.
        if (!sheet.is_null() && !sheet.is_object()) {
            Problem(m_assetName + ": " + KEY + " is neither an object nor null");
            return std::nullopt;
        }
        AdjustAnalyticEventConfig config;
        JsonConvert::ReadIssues issues;
        if (sheet.is_object()) JsonConvert::FromValue(sheet, config, issues, KEY);
        // Copied before config.listData is overwritten with the sheet's rows, as the old side of
        // the comparison.
        const std::vector<AdjustAnalyticEventConfig::Param> before = config.listData;

        EventSheetRead read = ReadEventSheetRows(m_csv.rows);
        // A header that matches none of the columns suggests a different sheet and stops the
        // import. If only some are missing, each one gives a warning and the import goes on.
        if (read.missingColumns.size() == EVENT_SHEET_COLUMNS.size()) {
            std::string names;
            for (std::string_view c : EVENT_SHEET_COLUMNS)
                names += (names.empty() ? "\"" : ", \"") + std::string(c) + "\"";
            Problem(AtRow(0) + "the header names none of the revenue-event sheet's columns (" + names + ")");
            return std::nullopt;
        }
        for (const std::string& missing : read.missingColumns)
            Warning(AtRow(0) + "no column \"" + missing + "\"; its cells read as empty");
        if (!read.ok()) {
            Problem(AtRow(read.errorRow) + read.error);
            return std::nullopt;
        }
        config.listData = std::move(read.listData);

        TableEdit edit;
        // The path stops at the object instead of going on to its list, because ReplaceJsonValue
        // cannot create members and a null value has no list to replace.
        edit.path = {KEY};
        // Starting from a copy of the existing object keeps its other members; only listData is
        // set anew.
        edit.value = sheet.is_object() ? sheet : Json::object({{"adjustEventConfigUrl", ""}});
        edit.oldList = JsonConvert::ToValue(before);
        edit.newList = JsonConvert::ToValue(config.listData);
        edit.value["listData"] = edit.newList;
        edit.sourceRows = std::move(read.sourceRows);
        edit.changeCount = GoogleSheetUtility::CalculateChange(&before, &config.listData);
        return edit;
    }

    // "numberOfColors 4 -> 5, board "a" -> "b"": the members that differ, nested ones by their path.
    static void Differences(const Json& before, const Json& after, const std::string& prefix, std::string& out) {
        // Recurses while both sides are objects, adding each key and a dot to the prefix. Anything
        // else, lists included, is compared and printed as a whole.
        if (before.is_object() && after.is_object()) {
            for (auto it = after.begin(); it != after.end(); ++it) {
                const std::string name = prefix + it.key();
                if (before.contains(it.key()))
                    Differences(before[it.key()], *it, name + ".", out);
                else
                    out += (out.empty() ? "" : ", ") + name + " (new) " + InlineJson(*it);
            }
            for (auto it = before.begin(); it != before.end(); ++it)
                if (!after.contains(it.key())) out += (out.empty() ? "" : ", ") + prefix + it.key() + " (gone)";
            return;
        }
        if (before == after) return;
        // Drops the dot that the recursion added at the end: "numberOfColors." becomes
        // "numberOfColors".
        std::string name = prefix.empty() ? prefix : prefix.substr(0, prefix.size() - 1);
        out += (out.empty() ? "" : ", ") + name + " " + InlineJson(before) + " -> " + InlineJson(after);
    }

    std::string EntryName(size_t i) const { return std::string(m_table.listPath) + "[" + std::to_string(i) + "]"; }
    std::string EntryLine(size_t i) const { return "line " + std::to_string(m_csv.lines[m_sourceRows[i]]); }

    // Entries are paired by position, not by any key. A row inserted at position 1 of a three-row
    // list is therefore compared with the old entry 1, the later ones shift likewise, and entry 3
    // is listed as added.
    void ListChanges(const TableEdit& edit) {
        const size_t count = std::max(edit.oldList.size(), edit.newList.size());
        for (size_t i = 0; i < count; ++i) {
            // A removed entry has no row in the sheet, so it is named without a line; EntryLine
            // would index past m_sourceRows.
            if (i >= edit.newList.size()) {
                m_report.changes.push_back(EntryName(i) + ": removed " + InlineJson(edit.oldList[i]));
                continue;
            }
            const std::string at = EntryName(i) + " (" + EntryLine(i) + ")";
            if (i >= edit.oldList.size()) {
                m_report.changes.push_back(at + ": added " + InlineJson(edit.newList[i]));
                continue;
            }
            std::string what;
            Differences(edit.oldList[i], edit.newList[i], "", what);
            if (!what.empty()) m_report.changes.push_back(at + ": " + what);
        }
    }

    // "...listLevelDatas[3]..." in a loader's line: the entry it is about, if any.
    std::optional<size_t> EntryIn(const std::string& line) const {
        const std::string key = std::string(m_table.listPath) + "[";
        const size_t at = line.find(key);
        if (at == std::string::npos) return std::nullopt;
        size_t i = 0;
        size_t p = at + key.size();
        // At least one digit must follow the bracket; otherwise the text would be taken for entry
        // 0.
        if (p >= line.size() || line[p] < '0' || line[p] > '9') return std::nullopt;
        for (; p < line.size() && line[p] >= '0' && line[p] <= '9'; ++p)
            i = i * 10 + static_cast<size_t>(line[p] - '0');
        // An index outside the new list is dropped, so callers can pass the result straight to
        // AtEntry.
        if (i >= m_sourceRows.size()) return std::nullopt;
        return i;
    }

    // The game's own loader of the asset has the last word on the new text.
    bool CheckAsset(const std::string& text) {
        // The casts give both branches of the conditional the one type it needs. The loader reads
        // the whole asset, so an error outside the imported table stops the import as well.
        const engine::AssetReport loaded =
            m_table.kind == ConfigTable::Kind::Levels
                ? static_cast<engine::AssetReport>(LoadGameConfigText(text, m_assetName))
                : static_cast<engine::AssetReport>(LoadServicesConfigText(text, m_assetName));
        for (const std::string& error : loaded.errors) {
            const std::optional<size_t> entry = EntryIn(error);
            Problem(entry ? AtEntry(*entry) + error : error);
        }
        // Only warnings about an entry of this table are passed on; the others are left out of the
        // report.
        for (const std::string& warning : loaded.warnings) {
            if (const std::optional<size_t> entry = EntryIn(warning)) Warning(AtEntry(*entry) + warning);
        }
        return loaded.errors.empty();
    }

    // Goes through all rows instead of stopping at the first bad one, so a single run names every
    // row that does not fit.
    bool CheckBoards(const TableEdit& edit, const BoardResolver& boards) {
        std::vector<LevelData> rows;
        JsonConvert::ReadIssues issues;
        // Keeps the order of newList, so position i here is the same entry that AtEntry(i) looks
        // up.
        JsonConvert::FromValue(edit.newList, rows, issues, "");
        bool ok = true;
        for (size_t i = 0; i < rows.size(); ++i) {
            const LevelData& row = rows[i];
            const std::string at = AtEntry(i) + "index " + std::to_string(row.index) + ": ";
            const std::optional<BoardTemplate> board = boards(row.board);
            if (!board) {
                Problem(at + "no board template \"" + row.board + "\"");
                ok = false;
                continue;
            }
            // The fit is tested with the board's own roll count, not the row's. If the board has
            // 12 rolls and the row says 10, the test uses 12, and a row that passes still gets the
            // warning below.
            const LevelRowCheck check = CheckLevelRow(row, board->rollCount);
            if (!check.problem.empty()) {
                Problem(at + "cannot be built on \"" + row.board + "\": " + check.problem);
                ok = false;
            } else if (board->rollCount != row.rollCount) {
                Warning(at + "\"" + row.board + "\" has " + std::to_string(board->rollCount) +
                        " rolls, the row was tuned for " + std::to_string(row.rollCount));
            }
        }
        return ok;
    }

    const ConfigTable& m_table;
    std::string m_csvName;
    const std::string& m_assetName;
    SheetImportReport& m_report;
    CsvTable m_csv;
    std::vector<size_t> m_sourceRows;  // per entry of the new list, its position in the rows
};

}  // namespace

// Built on first use and kept until the program ends, so a pointer from FindConfigTable stays
// valid.
const std::vector<ConfigTable>& ConfigTables() {
    static const std::vector<ConfigTable> tables = {
        {ConfigTable::Kind::Levels, "levels", "the level table", GAME_CONFIG_FILE, "levelConfig.listLevelDatas"},
        {ConfigTable::Kind::Events, "events", "the revenue-event sheet", SERVICES_CONFIG_FILE,
         "adjustEventConfig.listData"},
    };
    return tables;
}

// The name must match exactly, including case; null means there is no such table.
const ConfigTable* FindConfigTable(std::string_view name) {
    for (const ConfigTable& t : ConfigTables())
        if (t.name == name) return &t;
    return nullptr;
}

std::string SupportedTablesText() {
    std::string text;
    for (const ConfigTable& t : ConfigTables())
        text += (text.empty() ? "" : ", ") + std::string(t.name) + " (" + std::string(t.about) + ", " +
                std::string(t.assetFile) + ")";
    return text;
}

// The importer fills `report` by reference and is gone before it is returned. Failures found in
// the sheet or the asset come back as problems in it.
SheetImportReport ImportSheet(const ConfigTable& table, std::string_view csvText, const std::string& csvName,
                              std::string_view assetText, const std::string& assetName, const BoardResolver& boards) {
    SheetImportReport report;
    Importer(table, csvName, assetName, report).Run(csvText, assetText, boards);
    return report;
}

}  // namespace Zorvo
