// Drawing the real game scene in SDL's software renderer at 540 x 960: level 18 (fifteen rolls, ten
// colours twice over) as the game builds it, settled and idle. One steady frame (goal < 1.5 ms for the
// window's fast path) and the cost of making a renderer and drawing its first frame (surface, ImGui
// context, font bake, backdrop, one draw).
//
// The whole process's time to its first window frame (goal < 200 ms) is measured outside, on a virtual
// display with the software renderer; UNWIND_FIRST_FRAME_EXIT ends the run right after that frame:
//   Xvfb :87 -screen 0 1280x1024x24 &
//   DISPLAY=:87 SDL_RENDER_DRIVER=software UNWIND_FIRST_FRAME_EXIT=1 hyperfine -N --warmup 2 --runs 10
//     "build-release/app/unwind --data-dir /tmp/unwind-first-frame"      (one command line)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "gameplay/play/GamePlayGroup.h"
#include "platform/backend/Offscreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

using namespace Zorvo;
using namespace Zorvo::App;

namespace {

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr float FRAME = 1.0f / 60.0f;
constexpr int BIG_LEVEL = 18;

std::unique_ptr<GameSession> s_session;

// The level built and every effect of its start run out, as a player sees it before the first tap.
bool StartBigLevel() {
    engine::Log::SetStderrLevel(engine::LogType::Error);
    const auto dir = std::filesystem::temp_directory_path() / "unwind-draw-bench";
    std::filesystem::remove_all(dir);
    s_session = GameSession::Start(SessionOptions{dir.string(), UNWIND_ASSETS_DIR, nullptr});
    if (!s_session || !s_session->StepUntilStarted() || !engine::Camera::main()) return false;
    engine::Runtime& rt = s_session->runtime();
    rt.application().screenWidth = WIDTH;
    rt.application().screenHeight = HEIGHT;
    rt.StepFrames(3, FRAME);
    s_session->gamePlay()->StartCreateLevel(BIG_LEVEL);
    rt.StepSeconds(2.0, FRAME);
    return s_session->gamePlay()->listToiletRolls.size() == 15 && !s_session->gamePlay()->IsLockClick();
}

// Argument: 1 draws at 540 x 960 as a window without a GPU does; 2 is the smoothed screenshot path.
void BM_DrawGameFrame(benchmark::State& state) {
    engine::Runtime& rt = s_session->runtime();
    engine::backend::OffscreenRenderer renderer(state.range(0) == 1
                                                    ? engine::backend::OffscreenRenderer::Quality::Fast
                                                    : engine::backend::OffscreenRenderer::Quality::Smooth);
    engine::backend::RgbaImage image;
    renderer.Render(rt, WIDTH, HEIGHT, image);
    if (const char* path = std::getenv("UNWIND_DRAW_BENCH_PNG"))
        engine::backend::SavePng(image, std::string(path) + "-" + std::to_string(state.range(0)) + ".png");
    for (auto _ : state) {
        renderer.Render(rt, WIDTH, HEIGHT, image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(BM_DrawGameFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_NewRendererAndFirstDraw(benchmark::State& state) {
    engine::Runtime& rt = s_session->runtime();
    engine::backend::RgbaImage image;
    for (auto _ : state) {
        engine::backend::OffscreenRenderer renderer(engine::backend::OffscreenRenderer::Quality::Fast);
        renderer.Render(rt, WIDTH, HEIGHT, image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(BM_NewRendererAndFirstDraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!StartBigLevel()) {
        std::fprintf(stderr, "draw_bench: the game or level %d could not be set up\n", BIG_LEVEL);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    s_session->Stop();
    s_session.reset();
    benchmark::Shutdown();
    return 0;
}
