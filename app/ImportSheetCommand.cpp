/*
 * Merges a spreadsheet's CSV text into a JSON asset in memory and replaces the asset on disk only
 * once the whole sheet has been accepted. The table name picks the asset and the kind of check;
 * both files are read, then ImportSheet turns their texts into a report of warnings, problems,
 * changes and the new asset text. Level tables also get a board resolver, built from content
 * loaded under a temporary engine runtime. Unknown tables, unreadable files and bad rows all
 * return before the write.
 */
#include "app/ImportSheetCommand.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/GameAssets.h"
#include "devtools/import/SheetImport.h"
#include "gameplay/level/LevelContent.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/FileText.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Zorvo::App {

namespace {

constexpr int EXIT_FILES = 1;
constexpr int EXIT_REFUSED = 2;

// The report says everything the loaders would log; their own lines would only repeat it.
class QuietLog {
public:
    QuietLog() { engine::Log::SetStderrEnabled(false); }
    // Runs on every return after the object is made, so a refused sheet does not leave stderr
    // logging off.
    ~QuietLog() { engine::Log::SetStderrEnabled(true); }
};

// The boards beside the asset when it sits in an assets folder of its own, else the game's.
std::string BoardsFolder(const std::string& assetPath, const Options& options) {
    // A bare file name such as game_config.json has an empty parent path, so the lookup is in the
    // working directory and "." is returned. With the error_code overload a failed lookup counts
    // as no boards there instead of throwing.
    const std::filesystem::path folder = std::filesystem::path(assetPath).parent_path();
    std::error_code ec;
    if (std::filesystem::exists(folder / BOARDS_FILE, ec)) return folder.empty() ? "." : folder.string();
    return AssetsFolder(options.assetsDir);
}

}  // namespace

int RunImportSheetCommand(const Options& options, std::ostream& out, std::ostream& err) {
    const ConfigTable* table = FindConfigTable(options.importTable);
    if (!table) {
        err << "unwind import-sheet: no table \"" << options.importTable << "\"; the tables are "
            << SupportedTablesText() << "\n";
        return EXIT_REFUSED;
    }
    const std::string assetPath = options.importAsset.empty()
                                      ? AssetsFolder(options.assetsDir) + "/" + std::string(table->assetFile)
                                      : options.importAsset;
    const engine::FileText csv = engine::ReadFileText(options.importCsv);
    if (!csv.ok()) {
        err << "unwind import-sheet: " << options.importCsv << ": cannot read (" << csv.error << ")\n";
        return EXIT_FILES;
    }
    const engine::FileText asset = engine::ReadFileText(assetPath);
    if (!asset.ok()) {
        err << "unwind import-sheet: " << assetPath << ": cannot read (" << asset.error << ")\n";
        return EXIT_FILES;
    }

    QuietLog quiet;
    // Board templates are put together by the engine; they are only looked at here.
    engine::Runtime runtime;
    // Declared outside the branch so the loaded boards still exist while ImportSheet uses the
    // resolver, and after the runtime so they are destroyed before it.
    std::unique_ptr<LevelContent> content;
    BoardResolver boards;
    if (table->kind == ConfigTable::Kind::Levels) {
        const std::string folder = BoardsFolder(assetPath, options);
        content = std::make_unique<LevelContent>(LoadLevelContent(folder));
        // Only the roll and the boards are tested, so mistakes elsewhere in the content do not
        // turn the row check off.
        if (content->roll.ok() && content->boards.ok() && !content->boards.boards.empty())
            boards = content->boards.Resolver();
        else
            err << "warning: the boards of " << folder << " did not load; rows are not checked against them\n";
    }

    const SheetImportReport report = ImportSheet(*table, csv.text, options.importCsv, asset.text, assetPath, boards);
    for (const std::string& w : report.warnings) err << "warning: " << w << "\n";
    if (!report.ok()) {
        for (const std::string& p : report.problems) err << p << "\n";
        err << "unwind import-sheet: nothing written; " << assetPath << " is as it was\n";
        return EXIT_REFUSED;
    }
    for (const std::string& change : report.changes) out << change << "\n";
    out << table->name << ": " << report.rowsBefore << " rows before, " << report.rowsAfter
        << " after; Change Count: " << report.changeCount << "\n";
    if (!report.changed()) {
        out << "no change; " << assetPath << " left as it was\n";
        return 0;
    }
    // An empty string means the write succeeded.
    const std::string why = engine::WriteFileAtomically(assetPath, report.assetText);
    if (!why.empty()) {
        err << "unwind import-sheet: " << assetPath << ": not written (" << why << ")\n";
        return EXIT_FILES;
    }
    out << "wrote " << assetPath << "\n";
    return 0;
}

}  // namespace Zorvo::App
