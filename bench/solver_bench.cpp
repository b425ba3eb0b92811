// `unwind solve` on the hardest board of levels 1-200 (level 98: the most taps searched), its
// answers for 6 and 7 slots with the least-filling lines (goal under 50 ms), and `unwind report` over levels 1-200 with
// its default random plays, on two worker threads, files and plots included (goal under 30 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/LevelBoards.h"
#include "app/LevelSolver.h"
#include "app/ReportCommand.h"
#include "platform/engine/Log.h"

using namespace Zorvo;
using namespace Zorvo::App;

namespace {

constexpr int HARDEST_LEVEL = 98;

void BM_SolveHardestLevel(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogType::Exception);
    BoardPicture board;
    {
        LevelBoards boards(UNWIND_ASSETS_DIR);
        std::string why;
        if (!boards.Picture(HARDEST_LEVEL, 6, board, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
    }
    BoardPicture seven = board;
    seven.traySlots = 7;
    for (auto _ : state) {
        SolveResult six = SolveWithLeastFill(board);
        SolveResult withSeven = SolveWithLeastFill(seven);
        if (six.solvable != Solvable::Yes || withSeven.solvable != Solvable::Yes)
            state.SkipWithError("the hardest level is not solved");
        benchmark::DoNotOptimize(six);
        benchmark::DoNotOptimize(withSeven);
    }
}
BENCHMARK(BM_SolveHardestLevel)->Unit(benchmark::kMillisecond);

void BM_Report200Levels(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogType::Exception);
    const auto dir = std::filesystem::temp_directory_path() / "unwind-report-bench";
    Options options;
    options.mode = Mode::Report;
    options.assetsDir = UNWIND_ASSETS_DIR;
    options.reportFirst = 1;
    options.reportLast = 200;
    options.reportOut = dir.string();
    for (auto _ : state) {
        std::ostringstream out, err;
        if (RunReportCommand(options, out, err) != 0) state.SkipWithError("the report was not written");
    }
}
BENCHMARK(BM_Report200Levels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
