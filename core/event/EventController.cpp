/*
 * Picks one live bus, gathers the components that take part, and passes engine callbacks and named
 * events on to them. Awake() settles which bus is live, registers controllers and groups, and
 * reaches FinishSetUp() directly or through the consent callback. FinishSetUp() builds the
 * participant lists once, and after that the stage methods and RaiseEventLocal() all go through
 * Dispatch(). Since participants may delete objects or raise further events while being called,
 * Dispatch() watches the engine's deletion count and a chain of stack guards.
 */
#include "core/event/EventController.h"

#include <memory>

#include "core/base/Controllers.h"
#include "core/event/IConsentController.h"
#include "core/event/StaticObjectsContainer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceSet.h"
#include "platform/engine/Time.h"

namespace Zorvo {

EventController::Statics& EventController::RunStatics() { return engine::Held<Statics>(); }

EventController* EventController::Instance() { return RunStatics().s_Instance.get(); }
StaticObjectsContainer* EventController::StaticObjects() { return RunStatics().s_StaticObjects.get(); }

// --- set-up

void EventController::Awake() {
    m_Time = &engine::Runtime::Current().time();
    Statics& run = RunStatics();
    // A check left pending by a bus that no longer exists (its scene ended before its start stage)
    // must not block the next one.
    if (!run.s_IsCheckInstance || !run.s_CheckOwner) {
        run.s_IsCheckInstance = true;
        run.s_CheckOwner = engine::Ref<EventController>(this);
        if (!CheckInstance()) return;
    }
    // A second bus waking while the first one's check is pending skips the check and stops here,
    // because s_Instance names the other bus.
    if (run.s_Instance.get() != this) return;

    engine::Log::Info("EventController Awake");
    engine::Runtime& rt = engine::Runtime::Current();
    if (m_IsDontDestroy) rt.DontDestroyOnLoad(*gameObject());

    // Must come before LocateController(), whose walk starts with the container's subtree.
    SetUpStaticObjects();
    LocateController();
    LocateGroups();

    IConsentController* consent = rt.FindObjectOfType<IConsentController>();
    if (!consent) {
        FinishSetUp();
        return;
    }
    // Nothing is dispatched until the consent flow ends; the inactive object also holds back the
    // engine's own calls to it and to everything beneath it.
    gameObject()->SetActive(false);
    // A handle, not a bare pointer: the consent flow may end after this bus has been destroyed.
    engine::Ref<EventController> self(this);
    // Shared so that all copies of the callback see the same flag.
    auto done = std::make_shared<bool>(false);
    consent->StartGetConsent([self, done] {
        if (*done) return;  // a flow that reports twice must not set up twice
        *done = true;
        EventController* ec = self.get();
        if (!ec || ec->isDestroyPending()) return;
        // Reactivated first, so the awake stage runs with the bus object active.
        ec->gameObject()->SetActive(true);
        ec->FinishSetUp();
    });
}

// Makes the newcomer win. With an old bus kept from an earlier scene and one new bus, others is 1:
// the old object is destroyed and the new bus becomes live. With two new ones others is 2, nothing
// says which to prefer, and the application quits. If no other bus is found, the current one
// stays.
bool EventController::CheckInstance() {
    engine::Runtime& rt = engine::Runtime::Current();
    std::vector<EventController*> found;
    rt.FindObjectsOfType(found);
    Statics& run = RunStatics();
    EventController* current = run.s_Instance.get();
    EventController* first = nullptr;
    int others = 0;
    for (EventController* ec : found) {
        if (ec == current) continue;
        if (!first) first = ec;
        ++others;
    }
    if (others > 1) {
        engine::Log::Exception("More than 1 EventController on Scene");
        engine::Application::Get().Quit();
        return false;
    }
    if (first) {
        if (current) rt.Destroy(current->gameObject());
        run.s_Instance = engine::Ref<EventController>(first);
    }
    return true;
}

// The first container found is kept for the rest of the run. Containers that arrive with later
// scenes are destroyed, so the walk only ever uses the kept one.
void EventController::SetUpStaticObjects() {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::Ref<StaticObjectsContainer>& kept = RunStatics().s_StaticObjects;
    if (!kept) {
        StaticObjectsContainer* container = rt.FindObjectOfType<StaticObjectsContainer>();
        if (!container) return;  // not an error: the walks cover this object's subtree only
        kept = engine::Ref<StaticObjectsContainer>(container);
        rt.DontDestroyOnLoad(*container->gameObject());
        return;
    }
    std::vector<StaticObjectsContainer*> all;
    rt.FindObjectsOfType(all);
    for (StaticObjectsContainer* c : all)
        if (c != kept.get()) rt.Destroy(c->gameObject());
}

// Children of each walked parent in order, each followed by its own children: two levels, no deeper.
// The run-long container's subtree comes first, then this object's.
template <class F>
void EventController::WalkParticipantObjects(F&& visit) const {
    auto walk = [&visit](engine::GameObject* parent) {
        if (!parent) return;
        for (size_t i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* child = parent->child(i);
            visit(*child);
            for (size_t j = 0; j < child->childCount(); ++j) visit(*child->child(j));
        }
    };
    if (StaticObjectsContainer* container = StaticObjects()) walk(container->staticControllersParent.get());
    walk(gameObject());
}

void EventController::LocateController() {
    // The walk visits children and never the bus's own object, so the bus has to add itself.
    Controllers::Add<EventController>(this);
    WalkParticipantObjects([](engine::GameObject& go) {
        IController* controller = go.GetComponent<IController>();
        if (controller && go.activeSelf()) controller->LocateController();
    });
}

// Unlike controllers, groups are looked up across the whole runtime, not just in the two walked
// subtrees.
void EventController::LocateGroups() {
    std::vector<IGroup*> groups;
    engine::Runtime::Current().FindObjectsOfType(groups);
    for (IGroup* group : groups) group->LocateGroup();
}

template <class I>
void EventController::Collect(List<I>& list) const {
    list.targets.clear();
    list.owners.clear();
    WalkParticipantObjects([&list](engine::GameObject& go) {
        I* target = go.GetComponent<I>();
        if (!target || !target->IsActive()) return;
        list.targets.push_back(target);
        // The stage interfaces do not derive from Component, so a dynamic_cast across the object
        // is needed to get a handle that can tell when it is gone.
        list.owners.emplace_back(dynamic_cast<engine::Component*>(target));
    });
}

template <class I>
void EventController::DropGone(List<I>& list) {
    for (size_t i = 0; i < list.targets.size(); ++i)
        if (list.targets[i] && !list.owners[i]) list.targets[i] = nullptr;
}

// Covers every list, because the recorded deletion count is shared by all of them.
void EventController::DropGoneParticipants() {
    DropGone(m_Listeners);
    DropGone(m_AwakeEvents);
    DropGone(m_StartEvents);
    DropGone(m_UpdateEvents);
    DropGone(m_FixedUpdateEvents);
    DropGone(m_PauseAppEvents);
    DropGone(m_QuitAppEvents);
    DropGone(m_LateUpdateEvents);
    m_CheckedAtDeleteCount = engine::Object::deletedCount();
}

void EventController::BuildLists() {
    // Read before collecting, so a deletion during the collection still shows up as a difference
    // at the next dispatch.
    m_CheckedAtDeleteCount = engine::Object::deletedCount();
    Collect(m_Listeners);
    Collect(m_AwakeEvents);
    Collect(m_StartEvents);
    Collect(m_UpdateEvents);
    Collect(m_FixedUpdateEvents);
    Collect(m_PauseAppEvents);
    Collect(m_QuitAppEvents);
    Collect(m_LateUpdateEvents);
    m_IsSetUp = true;
}

void EventController::FinishSetUp() {
    BuildLists();
    engine::Runtime::Current().time().targetFrameRate = 60;
    Dispatch(m_AwakeEvents, [](IEventAwake& p) { p.BehaviourAwake(); });
}

// --- stages

// Index loop over a list whose size never changes once built. A participant deleted meanwhile is
// skipped; a bus deleted from inside a call stops the pass, since its lists went with it.
template <class I, class Call>
void EventController::Dispatch(List<I>& list, const Call& call) {
    // Links this pass to the one it is nested in, if any, so the destructor can reach them all.
    DispatchGuard guard{true, m_Guard};
    m_Guard = &guard;
    uint64_t seen = engine::Object::deletedCount();
    // Catches deletions made since the last check, outside any dispatch.
    if (seen != m_CheckedAtDeleteCount) DropGoneParticipants();
    I* const* targets = list.targets.data();
    const size_t count = list.targets.size();
    for (size_t i = 0; i < count; ++i) {
        I* target = targets[i];
        // Activity is asked again on each pass, so a listed participant can be switched off and on
        // freely.
        if (!target || !target->IsActive()) continue;
        call(*target);
        // Deleting anything (this bus included) moves the count; only then is there more to check.
        if (engine::Object::deletedCount() != seen) {
            // The bus is gone, so not even m_Guard may be touched; only locals are valid here.
            if (!guard.alive) return;
            DropGoneParticipants();
            // Example: the count is 10 and participant 0 deletes participant 2. The count becomes
            // 11, entry 2 is cleared, seen becomes 11, and the loop later skips index 2.
            seen = m_CheckedAtDeleteCount;
        }
    }
    m_Guard = guard.outer;
}

// Marks every running pass as dead, nested ones included, so each returns as soon as its current
// call comes back.
EventController::~EventController() {
    for (DispatchGuard* g = m_Guard; g; g = g->outer) g->alive = false;
}

void EventController::Start() {
    if (Instance() != this || !m_IsSetUp) return;
    engine::Log::Info("EventController Start");
    // Ends the pending check, so a bus in a later scene runs its own.
    RunStatics().s_IsCheckInstance = false;
    Dispatch(m_StartEvents, [](IEventStart& p) { p.BehaviourStart(); });
}

void EventController::Update() {
    if (!m_IsSetUp) return;
    // Read once, so all participants in the pass get the same value.
    const float dt = m_Time->deltaTime;
    Dispatch(m_UpdateEvents, [dt](IEventUpdate& p) { p.BehaviourUpdate(dt); });
}

void EventController::FixedUpdate() {
    if (!m_IsSetUp) return;
    const float dt = m_Time->fixedDeltaTime;
    Dispatch(m_FixedUpdateEvents, [dt](IEventFixedUpdate& p) { p.BehaviourFixedUpdate(dt); });
}

void EventController::LateUpdate() {
    if (!m_IsSetUp) return;
    const float dt = m_Time->deltaTime;
    Dispatch(m_LateUpdateEvents, [dt](IEventLateUpdate& p) { p.BehaviourLateUpdate(dt); });
}

// Needs no set-up test: the lists are empty until BuildLists() runs, so an earlier pause reaches
// nobody.
void EventController::OnApplicationPause(bool paused) {
    Dispatch(m_PauseAppEvents, [paused](IEventPauseApp& p) { p.BehaviourPauseApp(paused); });
}

void EventController::OnApplicationQuit() {
    Dispatch(m_QuitAppEvents, [](IEventQuitApp& p) { p.BehaviourQuitApp(); });
}

// --- events

void EventController::RaiseEventLocal(std::string_view gameEvent, const EventParam& param) {
    Dispatch(m_Listeners, [gameEvent, &param](IEventListener& p) { p.OnEventRaise(gameEvent, param); });
}

void EventController::RaiseEvent(std::string_view gameEvent, const EventParam& param) {
    if (EventController* ec = Instance()) ec->RaiseEventLocal(gameEvent, param);
}

void EventController::RaiseEventDelay(float timeDelay, std::string_view gameEvent, const EventParam& param) {
    EventController* ec = Instance();
    if (!ec) return;
    // The name is copied into a string because the caller's view may be gone by the time the delay
    // ends.
    ec->StartCoroutine(DelayRoutine(timeDelay, std::string(gameEvent), param));
}

// Parameters are taken by value so that they live in the coroutine's frame across the wait.
engine::Routine EventController::DelayRoutine(float timeDelay, std::string gameEvent, EventParam param) {
    if (!Instance()) co_return;
    co_await engine::WaitForSeconds{timeDelay};
    // Asks for the live bus again, since it may have changed during the wait.
    if (EventController* ec = Instance()) ec->RaiseEventLocal(gameEvent, param);
}

}  // namespace Zorvo
