// The CSV import into both tables it knows, against the shipped assets. An import that succeeds and
// changes something hands out an asset the game's own loader reads.
#include "FuzzInput.h"
#include "devtools/import/SheetImport.h"
#include "gameplay/config/GameConfigLoader.h"
#include "services/hub/ServicesConfigLoader.h"

namespace {

// The table is pointed to, not copied, so the entries ConfigTables() hands out must outlive the
// run.
struct ShippedTable {
    const Zorvo::ConfigTable* table;
    std::string assetText;
};
std::vector<ShippedTable> g_tables;

// Every kind other than Levels goes to the services loader, so a new kind with another format
// needs its own branch.
bool LoadsAsShipped(const Zorvo::ConfigTable& table, const std::string& assetText) {
    if (table.kind == Zorvo::ConfigTable::Kind::Levels) return Zorvo::LoadGameConfigText(assetText, "fuzz").ok();
    return Zorvo::LoadServicesConfigText(assetText, "fuzz").ok();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    for (const Zorvo::ConfigTable& table : Zorvo::ConfigTables())
        g_tables.push_back({&table, fuzz::Asset(std::string(table.assetFile))});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view csv = fuzz::Text(data, size);
    // Each import starts from the shipped text and its result is discarded, so inputs do not build
    // on each other and a failure repeats from its input alone.
    for (const ShippedTable& shipped : g_tables) {
        Zorvo::SheetImportReport report = Zorvo::ImportSheet(*shipped.table, csv, "fuzz.csv", shipped.assetText,
                                                             std::string(shipped.table->assetFile));
        if (!report.ok()) fuzz::Require(report.assetText.empty(), "a failed import writes nothing");
        // An import that succeeds without a change is not passed to the loader.
        if (report.ok() && report.changed())
            fuzz::Require(LoadsAsShipped(*shipped.table, report.assetText), "an imported asset loads");
    }
    return 0;
}
