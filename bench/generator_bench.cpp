// Cost of building the board of the largest level row the way level play does: Init (row look-up,
// board template clone, colour deal) plus CreateLevelV2, and the share of it that is not the seeded
// random draws themselves. The goal is under 100 us per board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Pool.h"
#include "gameplay/config/GameConfig.h"
#include "gameplay/config/RandomPro.h"
#include "gameplay/level/Bracket.h"
#include "gameplay/level/LevelContent.h"
#include "gameplay/level/LevelGenerator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

using namespace Zorvo;

namespace {

struct Setup {
    engine::Runtime rt;
    LevelContent content;
    LevelGenerator* gen = nullptr;
    int level = 0;  // a level of the row with the most layers
    int rolls = 0;
    Setup() {
        engine::Log::SetStderrLevel(engine::LogType::Error);
        content = LoadLevelContent(UNWIND_ASSETS_DIR);
        if (!content.ok()) return;
        Pool::Set(content.config);
        gen = &rt.activeScene().CreateRoot("LevelGenerator").AddComponent<LevelGenerator>();
        int64_t most = -1;
        for (const LevelData& row : content.config->levelConfig.listLevelDatas)
            if (row.TotalLayers() > most && row.templateBracket) {
                most = row.TotalLayers();
                level = row.index;
                rolls = static_cast<int>(row.templateBracket->GetComponent<Bracket>()->listToiletRolls.size());
            }
    }
};

Setup* s_setup = nullptr;
Setup& Shared() { return *s_setup; }

void BM_InitAndCreateLevelV2(benchmark::State& state) {
    Setup& s = Shared();
    if (!s.gen) {
        state.SkipWithError("the level content did not load");
        return;
    }
    for (auto _ : state) {
        bool ok = s.gen->Init(s.level, s.level) && s.gen->CreateLevelV2();
        benchmark::DoNotOptimize(ok);
        state.PauseTiming();
        s.gen->Clear();
        s.rt.Step(0.0f);
        state.ResumeTiming();
    }
}

// The board template copy alone, the part of Init the engine does.
void BM_TemplateCloneOnly(benchmark::State& state) {
    Setup& s = Shared();
    if (!s.gen) {
        state.SkipWithError("the level content did not load");
        return;
    }
    const engine::GameObject& board = *s.content.config->levelConfig.GetLevelData(s.level)->templateBracket;
    for (auto _ : state) {
        engine::GameObject& copy = s.rt.Instantiate(board, s.gen->gameObject());
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        s.rt.Destroy(&copy);
        s.rt.Step(0.0f);
        state.ResumeTiming();
    }
}

// The same draws as one build of that level, and nothing else: the colour shuffle, the capacity
// draws and one weighted draw per layer over as many weights as the board has rolls.
void BM_RandomDrawsOnly(benchmark::State& state) {
    Setup& s = Shared();
    if (!s.gen) {
        state.SkipWithError("the level content did not load");
        return;
    }
    const LevelData& row = *s.content.config->levelConfig.GetLevelData(s.level);
    const int total = static_cast<int>(row.TotalLayers());
    const int base = total / s.rolls;
    std::vector<int32_t> colors(static_cast<size_t>(total));
    std::vector<float> weights(static_cast<size_t>(s.rolls), 3.0f);
    for (auto _ : state) {
        RandomPro r(s.level);
        for (int i = 0; i < total; ++i) colors[static_cast<size_t>(i)] = i % row.numberOfColors;
        r.Shuffle(colors);
        int remainder = total - base * s.rolls;
        for (int i = 0; i < s.rolls && remainder > 0; ++i)
            remainder -= std::min(remainder, r.Range(1, row.numberMaxLayersPerRoll - base + 1));
        int sum = 0;
        for (int i = 0; i < total; ++i) sum += r.WeightRandom(weights);
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_InitAndCreateLevelV2)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TemplateCloneOnly)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RandomDrawsOnly)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Keeps each benchmark's median and prints the share of a build spent outside the draws.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median") m_median[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Summary() const {
        auto build = m_median.find("BM_InitAndCreateLevelV2");
        auto draws = m_median.find("BM_RandomDrawsOnly");
        auto clone = m_median.find("BM_TemplateCloneOnly");
        if (build == m_median.end() || draws == m_median.end() || clone == m_median.end() || build->second <= 0) return;
        std::printf(
            "\nlevel %d (%d rolls): median build %.1f us (goal < 100 us), of which %.0f%% outside the "
            "random draws (draws alone %.1f us; the template copy alone %.1f us)\n",
            Shared().level, Shared().rolls, build->second, 100.0 * (1.0 - draws->second / build->second), draws->second,
            clone->second);
    }

private:
    std::map<std::string, double> m_median;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto setup = std::make_unique<Setup>();
    s_setup = setup.get();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Summary();
    benchmark::Shutdown();
    s_setup = nullptr;
    return 0;
}
