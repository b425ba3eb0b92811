#pragma once
// The one entry point through which the engine's lifecycle reaches the controllers, and the bus of
// named events. At creation it makes sure it is the only live bus, registers controllers and groups,
// lets a consent screen run first, then fixes one list of participants per stage; from then on
// every stage and every event goes to the active entries of those lists, in discovery order.
//
// The bus's run-wide state (the live bus, the run-long container, the pending instance check) belongs
// to the engine runtime the buses live in, and goes with it; with no live runtime it is the process's
// own (platform/engine/ServiceSet.h), where no bus lives, so events reach nobody. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"
#include "core/event/EventParam.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace Zorvo {

class StaticObjectsContainer;

class EventController : public _BaseBehaviour, public IController {
public:
    EventController() = default;
    ~EventController() override;

    // Delivers at once, synchronously and re-entrantly, to the live bus's active listeners; nothing
    // without a live bus.
    static void RaiseEvent(std::string_view gameEvent, const EventParam& param = {});
    // Delivers after `timeDelay` seconds of game time (0: next frame) through whichever bus is live
    // then; lost if the bus that scheduled it is destroyed first.
    static void RaiseEventDelay(float timeDelay, std::string_view gameEvent, const EventParam& param = {});

    // The live bus, or null.
    static EventController* Instance();
    // The run-long container, or null.
    static StaticObjectsContainer* StaticObjects();

    // Registers itself, then every controller in the two walked subtrees.
    void LocateController() override;

    // Set in the scene: this object survives scene loads.
    void SetDontDestroy(bool dontDestroy) { m_IsDontDestroy = dontDestroy; }
    bool isDontDestroy() const { return m_IsDontDestroy; }
    // The participant lists exist (set-up went past the consent flow).
    bool isSetUp() const { return m_IsSetUp; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Participants are kept as bare interface pointers for the per-frame walk; their handles are
    // re-checked only after some object was deleted (engine::Object::deletedCount moved), and a gone
    // participant's pointer is cleared then.
    template <class I>
    struct List {
        std::vector<I*> targets;
        std::vector<engine::Ref<engine::Component>> owners;
    };
    // Lives on the stack of each dispatch pass, so a pass learns that the bus was deleted under it.
    struct DispatchGuard {
        bool alive;
        DispatchGuard* outer;
    };

    // Each returns false when set-up must stop.
    bool CheckInstance();
    void SetUpStaticObjects();
    void LocateGroups();
    void FinishSetUp();
    void BuildLists();
    void RaiseEventLocal(std::string_view gameEvent, const EventParam& param);

    template <class F>
    void WalkParticipantObjects(F&& visit) const;
    template <class I>
    void Collect(List<I>& list) const;
    template <class I, class Call>
    void Dispatch(List<I>& list, const Call& call);
    template <class I>
    static void DropGone(List<I>& list);
    void DropGoneParticipants();

    static engine::Routine DelayRoutine(float timeDelay, std::string gameEvent, EventParam param);

    // The bus's static fields, one set per runtime.
    struct Statics {
        engine::Ref<EventController> s_Instance;
        engine::Ref<StaticObjectsContainer> s_StaticObjects;
        bool s_IsCheckInstance = false;
        engine::Ref<EventController> s_CheckOwner;  // the bus whose set-up set the flag
    };
    static Statics& RunStatics();

    bool m_IsDontDestroy = false;
    bool m_IsSetUp = false;
    uint64_t m_CheckedAtDeleteCount = 0;
    DispatchGuard* m_Guard = nullptr;
    const engine::Time* m_Time = nullptr;  // the clock readings of the runtime this bus lives in
    List<IEventListener> m_Listeners;
    List<IEventAwake> m_AwakeEvents;
    List<IEventStart> m_StartEvents;
    List<IEventUpdate> m_UpdateEvents;
    List<IEventFixedUpdate> m_FixedUpdateEvents;
    List<IEventPauseApp> m_PauseAppEvents;
    List<IEventQuitApp> m_QuitAppEvents;
    List<IEventLateUpdate> m_LateUpdateEvents;
};

}  // namespace Zorvo
