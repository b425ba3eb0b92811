/*
 * Owns the active and the persistent scene, the routines, the hooks and the clock, and drives them
 * one frame at a time. Frame advances time, then runs input hooks, Start, fixed steps, Update,
 * routines, LateUpdate, queued destroys and draw hooks. Flags on the components keep Awake and
 * Start to one call and pair OnEnable with OnDisable. Destroy only marks and queues, and stopping
 * a routine only clears its owner, so that neither is freed while its own code may be running.
 */
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"

namespace engine {
namespace {

// Runtimes nest like a stack: the constructor remembers the previous one and the destructor puts
// it back, so they must be destroyed in reverse order of creation.
Runtime* s_current = nullptr;

enum class Pass { Update, FixedUpdate, LateUpdate };

// The per-frame walk. Index loops, so objects added during a pass are safe; nothing allocates.
void RunPass(GameObject& go, Pass pass) {
    // The walk comes down from the roots, so testing each object's own flag is enough: an inactive
    // parent already cuts off its subtree.
    if (!go.activeSelf() || go.isDestroyPending()) return;
    const auto& comps = go.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        // One woken or enabled since this frame's start pass waits for its Start next frame.
        if (!c->enabled() || c->isDestroyPending() || !c->hasStarted()) continue;
        switch (pass) {
            case Pass::Update: c->Update(); break;
            case Pass::FixedUpdate: c->FixedUpdate(); break;
            case Pass::LateUpdate: c->LateUpdate(); break;
        }
        // A callback may have switched its own object off; its remaining components and its
        // children then miss the rest of this pass.
        if (!go.activeSelf()) return;
    }
    for (size_t i = 0; i < go.childCount(); ++i) RunPass(*go.child(i), pass);
}

}  // namespace

const Time& Time::Get() { return Runtime::Current().time(); }
Application& Application::Get() { return Runtime::Current().application(); }

const char* RuntimePlatformName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::Desktop: return "Desktop";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    }
    return "Desktop";
}

Runtime::Runtime(std::unique_ptr<IClock> clock)
    : m_clock(clock ? std::move(clock) : std::make_unique<VirtualClock>()),
      m_activeScene(std::make_unique<Scene>("Main")),
      m_persistentScene(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // Stays null for any other clock, which rules out Step and the calls built on it.
    m_virtual = dynamic_cast<VirtualClock*>(m_clock.get());
    m_startClock = m_lastClock = m_clock->Now();
    m_routines.reserve(64);
    m_destroyQueue.reserve(64);
    m_previous = s_current;
    s_current = this;
}

// Routines go first, while the objects they may refer to still exist. The current pointer is
// restored last, so OnDestroy handlers and services being released can still reach this runtime.
Runtime::~Runtime() {
    for (auto& r : m_routines)
        if (r.handle) r.handle.destroy();
    m_routines.clear();
    // Scenes go with their objects; OnDestroy is the notice components get.
    for (Scene* s : {m_activeScene.get(), m_persistentScene.get()}) {
        while (!s->m_roots.empty()) DestroyImmediate(s->m_roots.back().get());
    }
    // An OnDestroy handler may have started a routine on an object that was still standing.
    for (auto& r : m_routines)
        if (r.handle) r.handle.destroy();
    m_routines.clear();
    m_services.ReleaseAll();
    s_current = m_previous;
}

Runtime& Runtime::Current() {
    assert(s_current && "no engine runtime");
    return *s_current;
}
Runtime* Runtime::TryCurrent() { return s_current; }

// --- scenes

Scene& Runtime::LoadScene(std::string name, const std::function<void(Scene&)>& build) {
    while (!m_activeScene->m_roots.empty()) DestroyImmediate(m_activeScene->m_roots.back().get());
    // The old scene's objects are gone by now, so their OnDestroy handlers ran before anything of
    // the new scene existed.
    m_activeScene = std::make_unique<Scene>(std::move(name));
    Scene& scene = *m_activeScene;
    // While this is set, Wake and NotifyAttached return early, so build can assemble whole trees
    // before any Awake runs.
    scene.m_loading = true;
    build(scene);
    scene.m_loading = false;
    // Wake the roots as built: one that moves itself to the persistent scene while waking (or moves
    // another there) must not make the loop skip or miss a root.
    std::vector<Ref<GameObject>> built;
    built.reserve(scene.m_roots.size());
    for (auto& root : scene.m_roots) built.emplace_back(root.get());
    for (auto& ref : built) {
        GameObject* root = ref.get();
        // Waking an earlier root may have destroyed this one or switched it off.
        if (root && !root->isDestroyPending() && root->activeInHierarchy()) Wake(*root);
    }
    return scene;
}

void Runtime::DontDestroyOnLoad(GameObject& go) {
    // Only roots belong to a scene's list, so passing a child moves the whole tree it is part of.
    // A tree without a scene stays as it is.
    GameObject* root = &go;
    while (root->parent()) root = root->parent();
    if (root->scene() == m_persistentScene.get() || !root->scene()) return;
    std::unique_ptr<GameObject> self = root->DetachFromOwner();
    if (!self) return;
    self->SetSceneRecursive(m_persistentScene.get());
    m_persistentScene->m_roots.push_back(std::move(self));
}

void Runtime::WalkLoaded(const std::function<bool(GameObject&)>& visit) const {
    m_activeScene->Walk(visit);
    m_persistentScene->Walk(visit);
}

// --- activation

void Runtime::Wake(GameObject& go) {
    if (go.scene() && go.scene()->isLoading()) return;
    for (size_t i = 0; i < go.m_components.size(); ++i) {
        if (!go.activeInHierarchy()) return;
        Component& c = *go.m_components[i];
        if (c.isDestroyPending()) continue;
        // Awake does not depend on the component being enabled, and it runs once in the
        // component's life. The flag is set first so that a nested Wake cannot repeat the call.
        if (!c.m_awoken) {
            c.m_awoken = true;
            c.Awake();
        }
        // Tested after Awake, which may have disabled the component or its object.
        // m_enableNotified records that OnEnable was sent, so OnDisable follows only a matching
        // OnEnable.
        if (c.m_enabled && !c.m_enableNotified && go.activeInHierarchy()) {
            c.m_enableNotified = true;
            c.OnEnable();
        }
    }
    for (size_t i = 0; i < go.m_children.size(); ++i) {
        if (!go.activeInHierarchy()) return;
        GameObject& ch = *go.m_children[i];
        // A child that is switched off itself keeps sleeping until its own activation.
        if (ch.m_activeSelf) Wake(ch);
    }
}

void Runtime::Disable(GameObject& go) {
    for (size_t i = 0; i < go.m_components.size(); ++i) {
        Component& c = *go.m_components[i];
        // Routines are dropped for good here: activating the object again does not bring them
        // back.
        StopRoutinesOf(c);
        if (c.m_enableNotified) {
            c.m_enableNotified = false;
            c.OnDisable();
        }
    }
    for (size_t i = 0; i < go.m_children.size(); ++i) Disable(*go.m_children[i]);
}

void Runtime::NotifyActivation(GameObject& go, bool wasActive) {
    // wasActive is the state in the hierarchy before the change. Switching on a child under an
    // inactive parent leaves both values false, so nothing is sent until the parent is activated.
    bool now = go.activeInHierarchy();
    if (now == wasActive) return;
    if (now)
        Wake(go);
    else
        Disable(go);
}

void Runtime::NotifyAttached(Component& c) {
    GameObject& go = *c.gameObject();
    // A component added to an inactive object, or while its scene loads, gets its Awake later from
    // Wake.
    if (!go.activeInHierarchy() || go.scene()->isLoading()) return;
    c.m_awoken = true;
    c.Awake();
    if (c.m_enabled && !c.m_enableNotified && go.activeInHierarchy() && !c.isDestroyPending()) {
        c.m_enableNotified = true;
        c.OnEnable();
    }
}

// --- destroy

void Runtime::MarkPending(GameObject& go) {
    go.m_destroyPending = true;
    for (auto& c : go.components()) static_cast<Object&>(*c).m_destroyPending = true;
    for (auto& ch : go.children()) MarkPending(*ch);
}

void Runtime::Destroy(Object* object) {
    // The mark also filters repeats: a second Destroy, or one on a child of an object already
    // marked, queues nothing.
    if (!object || object->m_destroyPending) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        MarkPending(*go);
    else
        object->m_destroyPending = true;
    // The token tells whether the object still exists when the queue is flushed; the raw pointer
    // alone could not.
    m_destroyQueue.emplace_back(object, object->lifeToken());
}

void Runtime::NotifyDestroy(GameObject& go) {
    for (auto& c : go.components()) {
        StopRoutinesOf(*c);
        // A component that never woke gets no OnDestroy.
        if (c->m_awoken) c->OnDestroy();
    }
    for (size_t i = 0; i < go.childCount(); ++i) NotifyDestroy(*go.child(i));
}

// Notices go out while the tree is still whole: OnDisable across the subtree first, then
// OnDestroy, and only then is the memory freed.
void Runtime::ReleaseDestroyed(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        MarkPending(*go);
        // An object that is already inactive had its OnDisable when it was switched off.
        if (go->activeInHierarchy()) Disable(*go);
        NotifyDestroy(*go);
        if (go->m_parent || go->m_scene) {
            // Taken out of the parent's or scene's list before deletion, so the list no longer
            // holds the object while its destructors run.
            std::unique_ptr<GameObject> owned = go->DetachFromOwner();
            owned.reset();
        }
        // A detached object is owned by whoever made it; it is only marked.
        return;
    }
    // Whatever is not a GameObject is taken to be a Component.
    auto* c = static_cast<Component*>(object);
    GameObject* go = c->gameObject();
    c->m_destroyPending = true;
    StopRoutinesOf(*c);
    if (c->m_enableNotified) {
        c->m_enableNotified = false;
        c->OnDisable();
    }
    if (c->m_awoken) c->OnDestroy();
    if (!go) return;
    auto& list = go->m_components;
    // Looked up only after the handlers have run, since they may have changed the list. Erasing
    // the entry deletes the component.
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

// Frees the object during the call, so the caller must not use it afterwards. Queue entries for it
// lose their token, which makes the later flush pass over them.
void Runtime::DestroyImmediate(Object* object) {
    if (!object) return;
    for (auto& entry : m_destroyQueue)
        if (entry.first == object) entry.second.reset();
    ReleaseDestroyed(object);
}

void Runtime::FlushDestroys() {
    // Index loop: OnDestroy handlers may queue more. An entry whose parent went first was deleted with it.
    for (size_t i = 0; i < m_destroyQueue.size(); ++i) {
        // Copied out of the queue, because a handler that queues more may move the entries in
        // memory.
        auto [object, life] = m_destroyQueue[i];
        if (!life.expired()) ReleaseDestroyed(object);
    }
    m_destroyQueue.clear();
}

// --- cloning

namespace {

// Points the described references of a copy at the copy's parts.
class RemapVisitor final : public CloneFieldVisitor {
public:
    explicit RemapVisitor(const CloneMap& map) : m_map(map) {}
    void Reference(const char*, ReferenceSlot slot) override {
        // Targets outside the copied tree are not in the map, so those references keep pointing at
        // the original object.
        if (Object* copy = m_map.Find(slot.target())) slot.RetargetToCopy(copy);
    }

private:
    const CloneMap& m_map;
};

}  // namespace

// Copies objects and components without sending notices, recording each original with its copy in
// the map. References still point at the originals afterwards; Instantiate redirects them using
// the map and the list of copied components.
std::unique_ptr<GameObject> Runtime::CloneTree(const GameObject& src, CloneMap& map, std::vector<Component*>& comps) {
    auto copy = std::make_unique<GameObject>(src.name());
    map.Add(&src, copy.get());
    copy->layer = src.layer;
    copy->tag = src.tag;
    copy->transform().CopyLocalFrom(src.transform());
    if (!src.activeSelf()) copy->SetActive(false);  // not in a scene yet: no notices
    for (auto& c : src.components()) {
        std::unique_ptr<Component> cc = c->Clone();
        if (!cc) {
            Log::Error(std::string("cannot clone component ") + c->typeName() + " of '" + src.name() +
                       "': it has no copy");
            continue;
        }
        map.Add(c.get(), cc.get());
        comps.push_back(cc.get());
        copy->Attach(std::move(cc));  // detached object: no notices
    }
    for (auto& ch : src.children()) {
        std::unique_ptr<GameObject> cc = CloneTree(*ch, map, comps);
        GameObject& ref = *cc;
        // Linked directly on both sides, as neither object is in a scene yet.
        copy->m_children.push_back(std::move(cc));
        ref.m_parent = copy.get();
    }
    return copy;
}

GameObject& Runtime::Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
    CloneMap map;
    std::vector<Component*> comps;
    std::unique_ptr<GameObject> copy = CloneTree(original, map, comps);
    RemapVisitor remap(map);
    // A separate pass after the whole tree is copied, because a field may refer to a part that was
    // copied later than its own component.
    for (Component* c : comps) c->VisitCloneFields(remap);
    GameObject& ref = *copy;
    // A copy made under a detached parent (a template being put together) stays detached like it:
    // no scene, no wake.
    Scene* scene = parent ? parent->scene() : m_activeScene.get();
    Vec3 pos = original.transform().position();
    Quat rot = original.transform().rotation();
    ref.m_parent = parent;
    ref.SetSceneRecursive(scene);
    if (parent)
        parent->m_children.push_back(std::move(copy));
    else
        scene->m_roots.push_back(std::move(copy));
    // Otherwise the copied local position and rotation stay and now count relative to the new
    // parent.
    if (worldPositionStays) {
        ref.transform().SetPosition(pos);
        ref.transform().SetRotation(rot);
    }
    // Comes last so that Awake sees the final parent, pose and redirected references.
    if (ref.activeInHierarchy()) Wake(ref);
    return ref;
}

// --- frame loop

void Runtime::AdvanceTime(double unscaled) {
    if (unscaled < 0) unscaled = 0;
    float capped = static_cast<float>(std::min<double>(unscaled, m_time.maximumDeltaTime));
    m_time.unscaledDeltaTime = capped;
    m_time.deltaTime = capped * m_time.timeScale;
    m_time.time += m_time.deltaTime;
    m_time.unscaledTime += capped;
    m_time.realtimeSinceStartup = m_clock->Now() - m_startClock;
    ++m_time.frameCount;
}

void Runtime::RunHooks(FrameStage stage) {
    for (size_t i = 0; i < m_hooks.size(); ++i)
        if (m_hooks[i].stage == stage && m_hooks[i].hook) m_hooks[i].hook();
}

void Runtime::StartComponents() {
    // Every active, enabled component that has not had Start yet, in listing order.
    auto starts = [](auto& self, GameObject& go) -> void {
        if (!go.activeSelf() || go.isDestroyPending()) return;
        for (size_t i = 0; i < go.components().size(); ++i) {
            Component* c = go.components()[i].get();
            // Requiring m_awoken keeps Start behind Awake. A component enabled later is picked up
            // by the first frame that finds it ready.
            if (!c->m_started && c->m_awoken && c->enabled() && !c->isDestroyPending()) {
                // Set before the call; RunPass lets the component into this frame's updates
                // because of it.
                c->m_started = true;
                c->Start();
                if (!go.activeSelf()) return;
            }
        }
        for (size_t i = 0; i < go.childCount(); ++i) self(self, *go.child(i));
    };
    for (Scene* s : {m_activeScene.get(), m_persistentScene.get()})
        for (size_t i = 0; i < s->m_roots.size(); ++i) starts(starts, *s->m_roots[i]);
}

void Runtime::Frame() {
    double now = m_clock->Now();
    double unscaled = now - m_lastClock;
    m_lastClock = now;
    AdvanceTime(unscaled);
    RunHooks(FrameStage::Input);
    // Start comes first, so that no component sees a fixed step or an update before its Start.
    StartComponents();
    // Catches up in whole steps and carries the remainder over. With a step of 0.02, going from 0
    // to 0.05 runs two steps, and 0.01 waits for the next frame. The cap on the frame's delta also
    // bounds the number of steps.
    while (m_time.fixedTime + m_time.fixedDeltaTime <= m_time.time) {
        m_time.fixedTime += m_time.fixedDeltaTime;
        for (Scene* s : {m_activeScene.get(), m_persistentScene.get()})
            for (size_t i = 0; i < s->m_roots.size(); ++i) RunPass(*s->m_roots[i], Pass::FixedUpdate);
    }
    for (Scene* s : {m_activeScene.get(), m_persistentScene.get()})
        for (size_t i = 0; i < s->m_roots.size(); ++i) RunPass(*s->m_roots[i], Pass::Update);
    // Runs between the two passes, so routines see the results of Update and LateUpdate sees what
    // the routines changed.
    StepRoutines();
    RunHooks(FrameStage::AfterRoutines);
    for (Scene* s : {m_activeScene.get(), m_persistentScene.get()})
        for (size_t i = 0; i < s->m_roots.size(); ++i) RunPass(*s->m_roots[i], Pass::LateUpdate);
    // Before the draw hooks, so objects destroyed during this frame are no longer there to be
    // drawn.
    FlushDestroys();
    RunHooks(FrameStage::Draw);
}

void Runtime::Step(float seconds) {
    assert(m_virtual && "Step needs the virtual clock");
    // Frame measures the time since its last clock reading, so the clock has to move first.
    m_virtual->Advance(seconds);
    Frame();
}

void Runtime::StepFrames(int count, float seconds) {
    for (int i = 0; i < count; ++i) Step(seconds);
}

void Runtime::StepSeconds(double seconds, float frameSeconds) {
    // The small tolerance counts an end missed by rounding as reached, which avoids an extra
    // frame. Only whole frames run: 1 second in frames of 0.3 takes four and ends near 1.2.
    // frameSeconds must be above zero for the clock to get there.
    double end = m_clock->Now() + seconds - 1e-9;
    while (m_clock->Now() < end) Step(frameSeconds);
}

int Runtime::AddHook(FrameStage stage, std::function<void()> hook) {
    int token = m_nextHookToken++;
    m_hooks.push_back({token, stage, std::move(hook)});
    return token;
}

void Runtime::RemoveHook(int token) {
    for (auto& h : m_hooks)
        if (h.token == token) h.hook = nullptr;
    std::erase_if(m_hooks, [](auto& h) { return !h.hook; });
}

// Falls back to one set for the whole process while no runtime exists.
ServiceSet& CurrentServices() {
    if (s_current) return s_current->services();
    // Never released: what it holds may be used until the process ends, static destructors included.
    static ServiceSet* s_process = new ServiceSet();
    return *s_process;
}

// --- notices

template <class Fn>
static void ForEachActiveIn(GameObject& go, Fn& fn) {
    if (!go.activeSelf()) return;
    for (size_t i = 0; i < go.components().size(); ++i) {
        Component* c = go.components()[i].get();
        // Unlike the update passes this does not ask for hasStarted, so a component can get a
        // notice before its Start.
        if (c->enabled() && !c->isDestroyPending()) fn(*c);
    }
    for (size_t i = 0; i < go.childCount(); ++i) ForEachActiveIn(*go.child(i), fn);
}

void Runtime::ForEachActive(const std::function<void(Component&)>& fn) {
    for (Scene* s : {m_activeScene.get(), m_persistentScene.get()})
        for (size_t i = 0; i < s->m_roots.size(); ++i) ForEachActiveIn(*s->m_roots[i], fn);
}

void Runtime::SendPause(bool paused) {
    // Set before the notices, so handlers that read the application state find the new value.
    m_application.isPaused = paused;
    ForEachActive([paused](Component& c) { c.OnApplicationPause(paused); });
    // A paused app may be killed without another notice: what the pause saved is on disk before it ends.
    if (paused) PlayerPrefs::Instance().WaitForSaves();
}

void Runtime::SendFocus(bool focused) {
    m_application.isFocused = focused;
    ForEachActive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Runtime::SendQuit() {
    ForEachActive([](Component& c) { c.OnApplicationQuit(); });
    // Waits after the handlers, so that what they save while quitting is covered too.
    PlayerPrefs::Instance().WaitForSaves();
}

// --- routines

int Runtime::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return 0;
    GameObject* go = owner.gameObject();
    if (!go || !go->activeInHierarchy() || owner.isDestroyPending()) {
        Log::Error("Coroutine couldn't be started because the game object '" + (go ? go->name() : std::string()) +
                   "' is inactive!");
        return 0;
    }
    int id = m_nextRoutineId++;
    Routine::Handle h = routine.release();
    // Listed before its first stretch runs, so code in that stretch can already stop it through
    // its owner.
    m_routines.push_back({id, Ref<Component>(&owner), &owner, h});
    if (Routine::Begin(h, m_time.frameCount, m_time.time, m_time.realtimeSinceStartup)) {
        // Searched again by id, because the first stretch may have started other routines and
        // moved the entries. The emptied entry stays until StepRoutines removes it.
        for (auto& r : m_routines)
            if (r.id == id) {
                r.handle.destroy();
                r.handle = {};
            }
        return id;
    }
    return id;
}

void Runtime::StopRoutine(int id) {
    for (auto& r : m_routines)
        if (r.id == id && r.handle) {
            r.owner.reset();  // collected by the next step, never destroyed while it runs
            r.ownerAddress = nullptr;
        }
}

void Runtime::StopRoutinesOf(const Component& owner) {
    for (auto& r : m_routines)
        if (r.ownerAddress == &owner && r.handle) {
            // Without an owner the entry counts as dead: StepRoutines skips it and then destroys
            // its frame.
            r.owner.reset();
            r.ownerAddress = nullptr;
        }
}

void Runtime::StepRoutines() {
    // Routines started during this loop already ran their first stretch, so they are left for the
    // next frame.
    size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        // Copied, because resuming a routine may start others and reallocate the list; for the
        // same reason the entry is indexed afresh afterwards.
        Routine::Handle h = m_routines[i].handle;
        if (!h) continue;
        Component* owner = m_routines[i].owner.get();
        if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy() || owner->isDestroyPending())
            continue;  // dropped below
        if (Routine::Step(h, m_time.frameCount, m_time.time, m_time.realtimeSinceStartup)) {
            // A routine whose wait check threw is not done by its handle, so clearing the owner is
            // what gets it dropped.
            m_routines[i].owner.reset();
        }
    }
    // Finished, stopped and orphaned routines end here, outside any resume.
    for (auto& r : m_routines) {
        if (!r.handle) continue;
        Component* owner = r.owner.get();
        // Checked again for all entries, since a routine stepped later may have deactivated or
        // destroyed the owner of an earlier one.
        bool alive = owner && owner->gameObject() && owner->gameObject()->activeInHierarchy() &&
                     !owner->isDestroyPending() && !r.handle.done();
        if (!alive) {
            r.handle.destroy();
            r.handle = {};
        }
    }
    std::erase_if(m_routines, [](const RoutineEntry& r) { return !r.handle; });
}

}  // namespace engine
