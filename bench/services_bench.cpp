// The hub's per-frame step with nothing queued (one locked check), and one analytics push through
// the whole pipeline to its four services.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "core/data/storage/SecureStoreParams.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/sdk/analytics/AdjustStandIn.h"
#include "platform/sdk/analytics/AnalyticsLogStandIn.h"
#include "platform/sdk/analytics/FacebookStandIn.h"
#include "platform/sdk/analytics/FirebaseStandIn.h"
#include "services/hub/MainThreadDispatcher.h"
#include "services/hub/ServicesController.h"
#include "services/revenue/AdjustAnalyticEventConfig.h"
#ifdef UNWIND_BENCH_COUNTS_ALLOCATIONS
#include "tests/support/CountingAllocator.h"
#endif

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

// An SDK thread for the whole benchmark: it posts ten callbacks each time it is asked, so no thread
// is started per iteration.
class PostingThread {
public:
    explicit PostingThread(Zorvo::MainThreadDispatcher& d, int& ran)
        : m_thread([this, &d, &ran] {
              std::unique_lock lock(m_mutex);
              for (;;) {
                  m_wake.wait(lock, [&] { return m_stop || m_asked > m_done; });
                  if (m_stop) return;
                  for (int i = 0; i < 10; ++i) d.Post([&ran] { ++ran; });
                  m_done = m_asked;
                  m_posted.notify_one();
              }
          }) {}
    ~PostingThread() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    // Returns once the ten posts are queued.
    void PostTen() {
        std::unique_lock lock(m_mutex);
        ++m_asked;
        m_wake.notify_one();
        m_posted.wait(lock, [&] { return m_done == m_asked; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_posted;
    long m_asked = 0;
    long m_done = 0;
    bool m_stop = false;
    std::thread m_thread;  // last: it starts once the rest is set up
};

// The main thread's drain of ten posts queued by another thread; only the drain is timed.
void BM_DispatcherDrainOfTenPosts(benchmark::State& state) {
    auto& d = Zorvo::MainThreadDispatcher::Instance();
    int ran = 0;
    PostingThread sdk(d, ran);
    for (auto _ : state) {
        sdk.PostTen();
        const auto start = std::chrono::steady_clock::now();
        d.Drain();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (ran != 10 * static_cast<int>(state.iterations())) state.SkipWithError("a post did not run");
    benchmark::DoNotOptimize(ran);
}
// A fixed count: the hand-over to the posting thread costs a hundred times the drain it feeds.
BENCHMARK(BM_DispatcherDrainOfTenPosts)->UseManualTime()->Iterations(50000);

// The four SDKs up at once; no data folder, so the stand-ins build every line and then drop it at the
// end of the frame instead of filling a disk.
Zorvo::ServicesController& MakeAnalyticsHub(engine::Runtime& rt) {
    auto& hub = MakeHub(rt);
    hub.config->adjustConfig = {"app-token", "app-token"};
    hub.config->adjustEventConfig = std::make_shared<Zorvo::AdjustAnalyticEventConfig>();
    Zorvo::AdjustAnalyticEventConfig::Param row;
    row.gameEvent = "play_level";
    row.android = {"tok_play", true, true};
    hub.config->adjustEventConfig->listData.push_back(row);
    hub.firebaseSdk = std::make_shared<sdk::FirebaseStandIn>();
    hub.facebookSdk = std::make_shared<sdk::FacebookStandIn>();
    hub.adjustSdk = std::make_shared<sdk::AdjustStandIn>();
    hub.analyticsLogSink = std::make_shared<sdk::AnalyticsLogStandIn>();
    hub.BehaviourAwake();
    hub.BehaviourStart();
    rt.Step(0.02f);
    return hub;
}

// One push through the pipeline and its four modules (logging, Facebook, Firebase, Adjust), once warm,
// with the heap allocations a push makes when the tests' counting operator new is linked in.
void BM_PushEventThroughTheFourModules(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime rt;  // its own memory-only game store
    auto& hub = MakeAnalyticsHub(rt);
    Zorvo::ParamMap param;
    param.Set("level", int32_t{12});
    param.Set("time", 31.5f);
    param.Set("result", std::string("win"));
    for (int i = 0; i < 100; ++i) hub.PushEvent("play_level", 1.0f, &param);
    rt.Step(0.02f);
    long pushes = 0;
    for (auto _ : state) {
        hub.PushEvent("play_level", 1.0f, &param);
        // The stand-ins' lines go at the end of a frame; a frame now and then keeps their buffers warm.
        if (++pushes % 256 == 0) {
            state.PauseTiming();
            rt.Step(0.02f);
            state.ResumeTiming();
        }
    }
#ifdef UNWIND_BENCH_COUNTS_ALLOCATIONS
    // Counted apart from the timing: the counter takes a call stack of the first allocations it sees.
    constexpr int COUNTED = 100;
    rt.Step(0.02f);
    test_support::CountedAllocations counted;
    for (int i = 0; i < COUNTED; ++i) hub.PushEvent("play_level", 1.0f, &param);
    counted.Stop();
    state.counters["allocs_per_push"] = static_cast<double>(counted.count()) / COUNTED;
    // Where they are made (addr2line -f -C -e services_bench resolves the addresses).
    if (std::getenv("UNWIND_BENCH_DESCRIBE")) std::fprintf(stderr, "%s\n", counted.Describe().c_str());
#endif
}
BENCHMARK(BM_PushEventThroughTheFourModules);

}  // namespace

BENCHMARK_MAIN();
