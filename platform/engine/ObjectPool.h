#pragma once
// Recycles copies of templates. Per prepared template it keeps the recycled copies (front first) and
// which template each copy it spawned came from; recycled copies wait, inactive, under the pool's own
// object. Templates without a pool are simply copied and destroyed.
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

class GameObject;

class ObjectPool : public Component {
public:
    // Templates prepared when the pool wakes (scene content).
    std::vector<Ref<GameObject>> prepareOnAwake;

    // The pool of the current runtime: the first one in the loaded scenes, or a new "ObjectPool" root
    // in the active scene. Needs a live runtime (its scenes hold the pool): callers check first.
    static ObjectPool& Current();

    // Gives `original` a pool (if it has none) with at least `initNumber` waiting copies.
    void Prepare(const GameObject& original, int initNumber = 0);
    bool HasPool(const GameObject& original) const;
    // A recycled copy when one is waiting, else a new one; under `parent` (null: the scene's roots),
    // at the given local pose, active.
    GameObject& Spawn(const GameObject& original, GameObject* parent, Vec3 localPosition, Quat localRotation);
    // A copy this pool spawned goes back to its template's list; anything else is destroyed.
    void Recycle(GameObject& copy);
    // Copies waiting for `original` (destroyed ones included until a spawn discards them).
    size_t waitingCount(const GameObject& original) const;

    void Awake() override;

private:
    struct Waiting {
        int id;
        Ref<GameObject> copy;
    };
    // Recycled copies, oldest first: a vector read from a moving front. A deque would free and make a
    // block every few spawns of a steady spawn-and-recycle cycle, inside frames.
    struct WaitList {
        std::vector<Waiting> items;
        size_t head = 0;
        bool empty() const { return head == items.size(); }
        size_t size() const { return items.size() - head; }
        Waiting PopFront();
        void PushBack(Waiting w);
    };
    struct Spawned {
        int templateId;
        Ref<GameObject> copy;
    };
    GameObject& Storage();
    void Forget(int copyId) { m_spawned.erase(copyId); }
    void PruneSpawned();

    std::unordered_map<int, WaitList> m_pools;   // by template instance ID
    std::unordered_map<int, Spawned> m_spawned;  // by copy instance ID
    size_t m_pruneAt = 256;
    Ref<GameObject> m_storage;
};

}  // namespace engine
