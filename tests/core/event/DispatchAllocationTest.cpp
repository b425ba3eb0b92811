// The frame loop must not allocate in steady state: a stage dispatch and an event delivery to twelve
// participants are measured with the counting global operator new, switched on only around them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "platform/engine/Runtime.h"
#include "tests/support/CountingAllocator.h"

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

    ASSERT_TRUE(test_support::AllocationCounter::IsLive());
    long stage = 0, event = 0;
    {
        test_support::CountedAllocations counted;
        static_cast<engine::Component*>(ec)->Update();
        stage = counted.count();
    }
    {
        test_support::CountedAllocations counted;
        EventController::RaiseEvent(EventList::SAVE_DATA);
        event = counted.count();
    }
    EXPECT_EQ(stage, 0);
    EXPECT_EQ(event, 0);
    for (Counter* c : counters) {
        EXPECT_EQ(c->events, 1);
        EXPECT_EQ(c->updates, 3);  // two frames and the measured call
    }
}
