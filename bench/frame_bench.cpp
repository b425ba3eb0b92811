// Cost of one headless frame of the whole game (Runtime::Step of 1/60 s) on the biggest board:
// level 18, ten colours twice over on fifteen rolls. The animated case measures only frames inside a
// tap's 0.4 s, so the fly effect and the tray slot's grow are always running; the undo that resets
// the board for the next tap happens outside the timed part. The goal is a median under 50 us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/BoardInput.h"
#include "app/GameSession.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ToiletRoll.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

using namespace Zorvo;
using namespace Zorvo::App;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int BIG_LEVEL = 18;
// Frames that fit inside a tap's 0.4 s timeline.
constexpr int FRAMES_PER_TAP = 23;
constexpr int MAX_SETTLE_FRAMES = 600;

struct BigBoard {
    std::unique_ptr<GameSession> session;
    ToiletRoll* roll = nullptr;  // the one tapped and undone over and over

    bool Start() {
        engine::Log::SetStderrLevel(engine::LogType::Error);
        const auto dir = std::filesystem::temp_directory_path() / "unwind-frame-bench";
        std::filesystem::remove_all(dir);
        session = GameSession::Start(SessionOptions{dir.string(), UNWIND_ASSETS_DIR, nullptr});
        if (!session || !engine::Camera::main() || !session->StepUntilStarted()) return false;
        rt().StepFrames(3, FRAME);
        session->gamePlay()->StartCreateLevel(BIG_LEVEL);
        rt().StepFrames(3, FRAME);
        for (const auto& ref : session->gamePlay()->listToiletRolls)
            if (ToiletRoll* r = ref.get(); r && !r->listColorIDs.empty()) {
                roll = r;
                break;
            }
        return roll && session->gamePlay()->listToiletRolls.size() == 15;
    }

    engine::Runtime& rt() { return session->runtime(); }

    bool Tap() {
        engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(roll->transform()->position());
        return TapAtScreen({p.x, p.y}).target == TapTarget::Roll && session->gamePlay()->IsLockClick();
    }

    // Until input opens again; false when it never does.
    bool Settle() {
        for (int i = 0; i < MAX_SETTLE_FRAMES; ++i) {
            if (!session->gamePlay()->IsLockClick()) return true;
            rt().Step(FRAME);
        }
        return false;
    }

    // The board back as it was before the tap, then the next tap.
    bool Retap() {
        if (!Settle()) return false;
        if (!session->gamePlay()->listSteps.empty() && !session->gamePlay()->Undo()) return false;
        return Settle() && Tap();
    }
};

BigBoard* s_game = nullptr;

double Percentile(std::vector<double>& v, double q) {
    if (v.empty()) return 0;
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
    return v[i];
}

// Median and 90th percentile of the single frames, in microseconds, next to the usual mean.
void ReportFrames(benchmark::State& state, std::vector<double>& micros) {
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p90_us"] = Percentile(micros, 0.9);
}

void BM_FrameWithTapInFlight(benchmark::State& state) {
    BigBoard& g = *s_game;
    if (!g.Retap()) {
        state.SkipWithError("the tap could not be set up");
        return;
    }
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int sinceTap = 0;
    for (auto _ : state) {
        if (sinceTap == FRAMES_PER_TAP) {
            state.PauseTiming();
            if (!g.Retap()) {
                state.SkipWithError("the tap could not be set up again");
                break;
            }
            sinceTap = 0;
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        g.rt().Step(FRAME);
        const auto t1 = std::chrono::steady_clock::now();
        ++sinceTap;
        if (!g.session->gamePlay()->IsLockClick()) {
            state.SkipWithError("a measured frame had no tap in flight");
            break;
        }
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    ReportFrames(state, micros);
}
BENCHMARK(BM_FrameWithTapInFlight)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
    BigBoard& g = *s_game;
    if (!g.Settle()) {
        state.SkipWithError("the board did not settle");
        return;
    }
    g.rt().StepFrames(60, FRAME);
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        g.rt().Step(FRAME);
        const auto t1 = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    ReportFrames(state, micros);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BigBoard game;
    if (!game.Start()) {
        std::fprintf(stderr, "frame_bench: the game or level %d could not be set up\n", BIG_LEVEL);
        return 1;
    }
    s_game = &game;
    benchmark::RunSpecifiedBenchmarks();
    s_game = nullptr;
    game.session->Stop();
    benchmark::Shutdown();
    return 0;
}
