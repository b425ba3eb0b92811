// The tween step with a board's worth of animation running: 100 tweens per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr int TWEENS = 100;
constexpr float FRAME = 1.0f / 60;

// 100 endless transform and value tweens, stepped one frame per iteration.
void BM_Step100RunningTweens(benchmark::State& state) {
    engine::Runtime rt;
    tween::Tweens& tw = tween::Tweens::Of(rt);
    std::vector<float> weights(TWEENS / 2);
    for (int i = 0; i < TWEENS / 2; ++i) {
        engine::GameObject& go = rt.activeScene().CreateRoot("roll" + std::to_string(i));
        tw.LocalMove(go.transform(), {1, 2, 0}, 0.3f + 0.01f * i).SetLoops(-1, tween::LoopType::Yoyo);
        tw.To(&weights[i], 100.0f, 0.4f).SetEase(tween::Ease::InOutSine).SetLoops(-1).SetTarget(&go);
    }
    rt.Step(FRAME);
    for (auto _ : state) {
        rt.Step(FRAME);
        benchmark::DoNotOptimize(weights.data());
    }
    state.SetItemsProcessed(state.iterations() * TWEENS);
}
BENCHMARK(BM_Step100RunningTweens);

// 100 short tweens and delayed calls started, run to their ends and recycled, over and over.
void BM_Churn100Tweens(benchmark::State& state) {
    engine::Runtime rt;
    tween::Tweens& tw = tween::Tweens::Of(rt);
    engine::GameObject& go = rt.activeScene().CreateRoot("tray");
    int fired = 0;
    for (auto _ : state) {
        for (int i = 0; i < TWEENS / 2; ++i) {
            tw.Scale(go.transform(), 0.5f * (i % 3), FRAME).SetId(i);
            tw.DelayedCall(
                FRAME, [&fired] { ++fired; }, true);
        }
        rt.Step(FRAME);
        rt.Step(FRAME);
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * TWEENS);
}
BENCHMARK(BM_Churn100Tweens);

}  // namespace

BENCHMARK_MAIN();
