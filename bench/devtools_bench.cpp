// The table import of a 1,000-row level sheet over a table of the same size (a re-import, so the change
// count compares every row), and reading the same sheet from its CSV text.
#include <benchmark/benchmark.h>

#include <string>

#include "devtools/sheet/GoogleSheetUtility.h"
#include "gameplay/config/LevelConfig.h"
#include "platform/engine/Log.h"
#include "util/CsvReader.h"

namespace {

using namespace Zorvo;

constexpr int ROWS = 1000;

// A designer's sheet: friendly headers, one column the import ignores; `variant` changes every tenth row.
SheetRows LevelSheet(int variant) {
    SheetRows rows = {{"Index", "Number Max Layers Per Roll", "Number Of Colors (palette)", "Number Of Each Colors",
                       "Board", "Roll Count", "Notes"}};
    for (int i = 1; i <= ROWS; ++i) {
        const int colors = 2 + i % 9 + (i % 10 == 0 ? variant : 0);
        rows.push_back({std::to_string(i), std::to_string(3 + i % 3), std::to_string(colors), std::to_string(1 + i % 3),
                        "board_" + std::to_string(1 + i % 20), std::to_string(3 + i % 13), "tuned by hand"});
    }
    return rows;
}

std::string CsvText(const SheetRows& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) text += (c ? "," : "") + row[c];
        text += "\r\n";
    }
    return text;
}

void BM_ParseCsvToAsset_1000Rows(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);  // the change-count line of every import
    const SheetRows sheets[2] = {LevelSheet(0), LevelSheet(1)};
    LevelConfig levels;
    GoogleSheetUtility::ParseCsvToAsset(sheets[1], levels, "LevelConfig");
    size_t turn = 0;
    for (auto _ : state) {
        SheetImportResult result = GoogleSheetUtility::ParseCsvToAsset(sheets[turn++ % 2], levels, "LevelConfig");
        if (!result.imported || result.changeCount != ROWS / 10) state.SkipWithError("the import went wrong");
        benchmark::DoNotOptimize(levels.listLevelDatas.data());
    }
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_ParseCsvToAsset_1000Rows)->Unit(benchmark::kMicrosecond);

void BM_ReadCsv_1000Rows(benchmark::State& state) {
    const std::string text = CsvText(LevelSheet(0));
    for (auto _ : state) {
        CsvTable table = ReadCsv(text);
        benchmark::DoNotOptimize(table.rows.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadCsv_1000Rows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
