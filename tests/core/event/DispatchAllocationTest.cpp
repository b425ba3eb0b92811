// The frame loop must not allocate in steady state: a stage dispatch and an event delivery to twelve
// participants are measured with a counting global operator new, switched on only around them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <memory>
#include <string>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "platform/engine/Runtime.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// The replacement pairs malloc with free on purpose; GCC cannot see that once it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace Zorvo;

namespace {

class Counter : public _BaseBehaviour, public IEventListener, public IEventUpdate {
public:
    int events = 0;
    int updates = 0;
    bool IsActive() const override { return gameObject()->activeSelf(); }
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override {
        if (gameEvent == EventList::SAVE_DATA && !param.p0.has_value()) ++events;
    }
    void BehaviourUpdate(float) override { ++updates; }
};

class CountedRegion {
public:
    CountedRegion() {
        g_allocations = 0;
        g_counting = true;
    }
    ~CountedRegion() { g_counting = false; }
    long count() const { return g_allocations.load(); }
};

}  // namespace

TEST(DispatchAllocation, StageAndEventToTwelveParticipantsAllocateNothing) {
    engine::Runtime rt;
    std::vector<Counter*> counters;
    rt.LoadScene("s", [&](engine::Scene& s) {
        engine::GameObject& bus = s.CreateRoot("Bus");
        bus.AddComponent<EventController>();
        for (int i = 0; i < 12; ++i) counters.push_back(&bus.AddChild("c" + std::to_string(i)).AddComponent<Counter>());
    });
    rt.StepFrames(2);  // past the start stage
    EventController* ec = EventController::Instance();
    ASSERT_NE(ec, nullptr);

    long stage = 0, event = 0, probe = 0;
    {
        CountedRegion region;  // the counter itself works
        auto p = std::make_unique<int>(1);
        probe = region.count();
    }
    EXPECT_EQ(probe, 1);
    {
        CountedRegion region;
        static_cast<engine::Component*>(ec)->Update();
        stage = region.count();
    }
    {
        CountedRegion region;
        EventController::RaiseEvent(EventList::SAVE_DATA);
        event = region.count();
    }
    EXPECT_EQ(stage, 0);
    EXPECT_EQ(event, 0);
    for (Counter* c : counters) {
        EXPECT_EQ(c->events, 1);
        EXPECT_EQ(c->updates, 3);  // two frames and the measured call
    }
}
