#pragma once
// The engine itself: loaded scenes, the frame loop and its clock, routines, deferred destroys and the
// hooks that the tween library, input and drawing plug into.
//
// One frame: input hooks -> Start of components that have not had it -> fixed steps -> Update ->
// routines -> after-routine hooks (tweens) -> LateUpdate -> deferred destroys -> draw hooks. A
// component gets no fixed step, Update or LateUpdate before its Start: one woken during a frame
// starts at the next.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ServiceSet.h"
#include "platform/engine/Time.h"

namespace engine {

enum class FrameStage { Input, AfterRoutines, Draw };

class Runtime {
public:
    // Becomes the current runtime until destroyed. Null clock: a virtual one.
    explicit Runtime(std::unique_ptr<IClock> clock = nullptr);
    // Destroys the scenes (OnDestroy is the components' notice), then releases the services, the
    // newest first; this is still the current runtime meanwhile.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    Time& time() { return m_time; }
    Application& application() { return m_application; }

    // --- scenes
    Scene& activeScene() { return *m_activeScene; }
    Scene& persistentScene() { return *m_persistentScene; }
    // Replaces the active scene: the old one's objects are destroyed, `build` fills the new one, then
    // every component of it wakes in listing order.
    Scene& LoadScene(std::string name, const std::function<void(Scene&)>& build);
    // Moves a root object into the scene that survives scene loads.
    void DontDestroyOnLoad(GameObject& root);
    // Loaded scenes in listing order: the active scene, then the persistent one.
    void WalkLoaded(const std::function<bool(GameObject&)>& visit) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        WalkLoaded([&](GameObject& go) {
            if (found) return false;
            if (!includeInactive && !go.activeInHierarchy()) return false;
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        WalkLoaded([&](GameObject& go) {
            if (!includeInactive && !go.activeInHierarchy()) return false;
            go.GetComponents(out);
            return true;
        });
    }

    // --- objects
    // Deferred to the end of the frame. Destroying an object destroys its children and components.
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);
    // Copies a template (detached or in a scene) under `parent`, or at the active scene's roots.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr, bool worldPositionStays = false);

    // --- the frame loop
    // One frame, its length read from the clock.
    void Frame();
    // Virtual clock only: advances it by `seconds` and runs one frame.
    void Step(float seconds);
    // Virtual clock only: `count` frames of `seconds` each.
    void StepFrames(int count, float seconds = 1.0f / 60.0f);
    // Virtual clock only: frames of `frameSeconds` until `seconds` of real time have passed.
    void StepSeconds(double seconds, float frameSeconds = 1.0f / 60.0f);
    bool isVirtualClock() const { return m_virtual != nullptr; }
    IClock& clock() { return *m_clock; }

    // Hooks run at their stage of every frame, in the order added. Returns a token for RemoveHook.
    int AddHook(FrameStage stage, std::function<void()> hook);
    void RemoveHook(int token);

    // Services of higher layers that live and die with this runtime (the tween manager, the registries),
    // keyed by an address the layer owns. Released in reverse order once the scenes are gone.
    ServiceSet& services() { return m_services; }
    void* FindService(const void* key) const { return m_services.Find(key); }
    void AddService(const void* key, std::shared_ptr<void> service) { m_services.Add(key, std::move(service)); }

    // --- operating-system notices, forwarded to every active component; a pause and the quit then wait
    // until the game's store has committed the saves handed to it
    void SendPause(bool paused);
    void SendFocus(bool focused);
    void SendQuit();

    // --- routines (Component::StartCoroutine is the usual way in)
    int StartRoutine(Component& owner, Routine routine);
    void StopRoutine(int id);
    void StopRoutinesOf(const Component& owner);
    size_t routineCount() const { return m_routines.size(); }

    // Engine-internal: wakes / enables / disables after activation changes.
    void NotifyActivation(GameObject& go, bool wasActive);
    void NotifyAttached(Component& c);

private:
    struct RoutineEntry {
        int id;
        Ref<Component> owner;
        const Component* ownerAddress;
        Routine::Handle handle;
    };
    struct HookEntry {
        int token;
        FrameStage stage;
        std::function<void()> hook;
    };

    void AdvanceTime(double unscaled);
    void RunHooks(FrameStage stage);
    void StepRoutines();
    void FlushDestroys();
    void Wake(GameObject& go);
    void Disable(GameObject& go);
    void ReleaseDestroyed(Object* object);
    static void MarkPending(GameObject& go);
    void NotifyDestroy(GameObject& go);
    static std::unique_ptr<GameObject> CloneTree(const GameObject& src, CloneMap& map, std::vector<Component*>& comps);
    void ForEachActive(const std::function<void(Component&)>& fn);
    void StartComponents();

    std::unique_ptr<IClock> m_clock;
    VirtualClock* m_virtual = nullptr;
    double m_lastClock = 0;
    double m_startClock = 0;
    Time m_time;
    Application m_application;
    std::unique_ptr<Scene> m_activeScene;
    std::unique_ptr<Scene> m_persistentScene;
    std::vector<std::pair<Object*, std::weak_ptr<const void>>> m_destroyQueue;
    std::vector<RoutineEntry> m_routines;
    int m_nextRoutineId = 1;
    std::vector<HookEntry> m_hooks;
    int m_nextHookToken = 1;
    ServiceSet m_services;
    Runtime* m_previous = nullptr;
};

}  // namespace engine
