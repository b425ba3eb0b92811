// Autoplay throughput: levels the bot plays per second of wall time, from a fresh data folder, as
// `unwind --headless --autoplay 50` plays them (start-up included). The goal is 100 levels per
// second or more. The solver's case is one exact search of the hardest row with 6 slots (goal:
// under 50 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/Autoplay.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using namespace Zorvo;
using namespace Zorvo::App;

namespace {

constexpr int LEVELS = 50;

void BM_Autoplay50Levels(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogType::Exception);
    const auto dir = std::filesystem::temp_directory_path() / "unwind-autoplay-bench";
    Options options;
    options.mode = Mode::Autoplay;
    options.autoplayLevels = LEVELS;
    options.assetsDir = UNWIND_ASSETS_DIR;
    options.dataDir = dir.string();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        engine::Random::InitState(Options::HEADLESS_SEED);
        std::ostringstream out;
        state.ResumeTiming();
        if (RunAutoplay(options, out) != 0) state.SkipWithError("autoplay did not finish its levels");
    }
    state.counters["levels_per_s"] = benchmark::Counter(
        static_cast<double>(LEVELS) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Autoplay50Levels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
