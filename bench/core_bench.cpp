// Cost of the event bus's per-frame paths against the plain loop they replace: a stage dispatch to
// twelve participants and an event delivery to twelve listeners, vs twelve virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

using namespace Zorvo;

namespace {

constexpr int PARTICIPANTS = 12;

class Participant : public _BaseBehaviour, public IEventListener, public IEventUpdate {
public:
    long sum = 0;
    bool IsActive() const override { return gameObject()->activeSelf(); }
    void OnEventRaise(std::string_view gameEvent, const EventParam&) override {
        if (gameEvent == EventList::SAVE_DATA) ++sum;
    }
    void BehaviourUpdate(float deltaTime) override { sum += deltaTime > 0; }
};

// The bus sits in another library and cannot see the participants' type; the plain loops must not see
// it either, or the compiler guesses the target and inlines it, which is no longer a virtual call.
#if defined(__GNUC__) && !defined(__clang__)
#define PLAIN_VIRTUAL __attribute__((optimize("no-devirtualize-speculatively", "no-devirtualize")))
#else
#define PLAIN_VIRTUAL
#endif

struct Bus {
    engine::Runtime rt;  // the bus's registries are its own
    EventController* ec = nullptr;
    std::vector<Participant*> parts;
    Bus() {
        rt.LoadScene("bench", [&](engine::Scene& s) {
            engine::GameObject& bus = s.CreateRoot("Bus");
            bus.AddComponent<EventController>();
            for (int i = 0; i < PARTICIPANTS; ++i)
                parts.push_back(&bus.AddChild("p" + std::to_string(i)).AddComponent<Participant>());
        });
        rt.StepFrames(2);
        ec = EventController::Instance();
    }
};

void BM_StageDispatch12(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    Bus bus;
    engine::Component* ec = bus.ec;
    for (auto _ : state) ec->Update();
    benchmark::DoNotOptimize(bus.parts[0]->sum);
}
BENCHMARK(BM_StageDispatch12);

void BM_RaiseEvent12(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    Bus bus;
    for (auto _ : state) EventController::RaiseEvent(EventList::SAVE_DATA);
    benchmark::DoNotOptimize(bus.parts[0]->sum);
}
BENCHMARK(BM_RaiseEvent12);

// The baseline: the same twelve objects called through their interface in a plain array.
PLAIN_VIRTUAL void BM_PlainVirtualLoop12(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    Bus bus;
    std::vector<IEventUpdate*> plain(bus.parts.begin(), bus.parts.end());
    float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dt);
        for (IEventUpdate* p : plain) p->BehaviourUpdate(dt);
    }
    benchmark::DoNotOptimize(bus.parts[0]->sum);
}
BENCHMARK(BM_PlainVirtualLoop12);

// For reference: the plain loop with the active test each entry must pass, i.e. the floor of any
// dispatch that honours IsActive().
PLAIN_VIRTUAL void BM_PlainLoopWithIsActive12(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    Bus bus;
    std::vector<IEventUpdate*> plain(bus.parts.begin(), bus.parts.end());
    float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dt);
        for (IEventUpdate* p : plain)
            if (p->IsActive()) p->BehaviourUpdate(dt);
    }
    benchmark::DoNotOptimize(bus.parts[0]->sum);
}
BENCHMARK(BM_PlainLoopWithIsActive12);

// The event baseline: twelve direct OnEventRaise calls.
PLAIN_VIRTUAL void BM_PlainEventLoop12(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    Bus bus;
    std::vector<IEventListener*> plain(bus.parts.begin(), bus.parts.end());
    EventParam param;
    for (auto _ : state) {
        benchmark::DoNotOptimize(param);
        for (IEventListener* p : plain) p->OnEventRaise(EventList::SAVE_DATA, param);
    }
    benchmark::DoNotOptimize(bus.parts[0]->sum);
}
BENCHMARK(BM_PlainEventLoop12);

}  // namespace

BENCHMARK_MAIN();
