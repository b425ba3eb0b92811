// The hub's per-frame step with nothing queued (one locked check), and one analytics push through
// the whole pipeline to the logging service.
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

#include "core/data/storage/SecureStoreParams.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "services/hub/MainThreadDispatcher.h"
#include "services/hub/ServicesController.h"

namespace {

Zorvo::ServicesController& MakeHub(engine::Runtime& rt) {
    auto& hub = rt.activeScene().CreateRoot("Services").AddComponent<Zorvo::ServicesController>();
    hub.config = std::make_shared<Zorvo::ServicesConfig>();
    hub.secureStoreParams = Zorvo::SecureStoreParams{};
    return hub;
}

void BM_HubIdleFrameStep(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime rt;
    auto& hub = MakeHub(rt);
    hub.BehaviourAwake();
    for (auto _ : state) hub.BehaviourUpdate(1.0f / 60.0f);
}
BENCHMARK(BM_HubIdleFrameStep);

void BM_DispatcherDrainOfTenPosts(benchmark::State& state) {
    auto& d = Zorvo::MainThreadDispatcher::Instance();
    int ran = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::thread sdk([&] {
            for (int i = 0; i < 10; ++i) d.Post([&ran] { ++ran; });
        });
        sdk.join();
        state.ResumeTiming();
        d.Drain();
    }
    benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_DispatcherDrainOfTenPosts);

void BM_PushEventThroughThePipeline(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime rt;  // its own memory-only game store
    auto& hub = MakeHub(rt);
    hub.BehaviourAwake();
    Zorvo::ParamMap param;
    param.Set("level", int32_t{12});
    for (auto _ : state) hub.PushEvent("play_level", 1.0f, &param);
}
BENCHMARK(BM_PushEventThroughThePipeline);

}  // namespace

BENCHMARK_MAIN();
