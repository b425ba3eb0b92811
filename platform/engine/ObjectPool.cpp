/*
 * Reuses copies of template objects instead of creating and destroying them each time. Prepare
 * opens a pool for a template and fills it, Spawn takes a waiting copy or makes a new one, and
 * Recycle puts it back. m_pools maps a template's id to its waiting copies, while m_spawned maps a
 * copy's id to its template, which is how Recycle finds the right pool. Both hold weak handles, so
 * copies destroyed elsewhere are noticed when next looked at.
 */
#include "platform/engine/ObjectPool.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceSet.h"

namespace engine {
namespace {
// The runtime's pool once found or made.
struct CurrentPool {
    Ref<ObjectPool> pool;
};
}  // namespace

ObjectPool& ObjectPool::Current() {
    Ref<ObjectPool>& current = Held<CurrentPool>().pool;
    // The remembered pool may have been deleted or be on its way out, so it is tested on each call
    // before being reused.
    if (ObjectPool* p = current.get(); p && !p->isDestroyPending()) return *p;
    Runtime& rt = Runtime::Current();
    ObjectPool* pool = rt.FindObjectOfType<ObjectPool>();
    if (!pool) pool = &rt.activeScene().CreateRoot("ObjectPool").AddComponent<ObjectPool>();
    current = Ref<ObjectPool>(pool);
    return *pool;
}

void ObjectPool::Awake() {
    for (auto& t : prepareOnAwake)
        if (GameObject* go = t.get()) Prepare(*go);
}

ObjectPool::Waiting ObjectPool::WaitList::PopFront() {
    // Advancing head avoids shifting the remaining entries. The list must not be empty, which
    // Spawn checks first.
    Waiting w = std::move(items[head++]);
    if (empty()) {
        items.clear();
        head = 0;
    }
    return w;
}

void ObjectPool::WaitList::PushBack(Waiting w) {
    // Reuse the room the front has left before the vector grows.
    if (head > 0 && items.size() == items.capacity()) {
        // With 8 slots full and head at 3, the 3 spent entries go and the 5 waiting ones move
        // down, so the push needs no new allocation.
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head));
        head = 0;
    }
    items.push_back(std::move(w));
}

// Waiting copies sit under an inactive child, so they neither wake nor update there.
GameObject& ObjectPool::Storage() {
    if (GameObject* s = m_storage.get()) return *s;
    GameObject& s = gameObject()->AddChild("Storage");
    s.SetActive(false);
    m_storage = Ref<GameObject>(&s);
    return s;
}

bool ObjectPool::HasPool(const GameObject& original) const { return m_pools.count(original.GetInstanceID()) != 0; }

size_t ObjectPool::waitingCount(const GameObject& original) const {
    auto it = m_pools.find(original.GetInstanceID());
    return it == m_pools.end() ? 0 : it->second.size();
}

void ObjectPool::Prepare(const GameObject& original, int initNumber) {
    // The look-up creates the pool even when initNumber is 0, and having one is what makes Spawn
    // track new copies.
    auto& waiting = m_pools[original.GetInstanceID()];
    Runtime& rt = Runtime::Current();
    // Counts only waiting copies, not those handed out: with 3 waiting and initNumber 5, two are
    // added.
    while (static_cast<int>(waiting.size()) < initNumber) {
        GameObject& copy = rt.Instantiate(original, &Storage());
        copy.SetActive(false);
        waiting.PushBack({copy.GetInstanceID(), Ref<GameObject>(&copy)});
        m_spawned[copy.GetInstanceID()] = {original.GetInstanceID(), Ref<GameObject>(&copy)};
    }
}

GameObject& ObjectPool::Spawn(const GameObject& original, GameObject* parent, Vec3 localPosition, Quat localRotation) {
    auto it = m_pools.find(original.GetInstanceID());
    if (it != m_pools.end()) {
        auto& waiting = it->second;
        while (!waiting.empty()) {
            Waiting w = waiting.PopFront();
            GameObject* copy = w.copy.get();
            // A copy can be destroyed while it waits, so dead entries are discarded until a live
            // one turns up or the list runs out.
            if (!copy || copy->isDestroyPending()) {
                Forget(w.id);
                continue;
            }
            if (parent)
                copy->SetParent(parent, false);
            else
                copy->SetParent(nullptr, false);
            // Placed before activation, so whatever wakes then finds the copy at its new position.
            copy->transform().SetLocalPosition(localPosition);
            copy->transform().SetLocalRotation(localRotation);
            copy->SetActive(true);
            return *copy;
        }
    }
    GameObject& copy = Runtime::Current().Instantiate(original, parent);
    copy.transform().SetLocalPosition(localPosition);
    copy.transform().SetLocalRotation(localRotation);
    // Copies of a template that was never prepared are not tracked, so Recycle destroys them
    // instead of keeping them.
    if (it != m_pools.end()) {
        PruneSpawned();
        m_spawned[copy.GetInstanceID()] = {original.GetInstanceID(), Ref<GameObject>(&copy)};
    }
    return copy;
}

void ObjectPool::Recycle(GameObject& copy) {
    auto it = m_spawned.find(copy.GetInstanceID());
    if (it == m_spawned.end() || copy.isDestroyPending()) {
        Runtime::Current().Destroy(&copy);
        return;
    }
    auto pool = m_pools.find(it->second.templateId);
    if (pool == m_pools.end()) {
        m_spawned.erase(it);
        Runtime::Current().Destroy(&copy);
        return;
    }
    // Being inactive under the storage object is the state that Prepare and the end of this method
    // leave a copy in.
    if (copy.parent() == m_storage.get() && !copy.activeSelf()) {
        // Already waiting: a second entry would hand the same copy out twice.
        Log::Warning("ObjectPool: '" + copy.name() + "' was recycled twice");
        return;
    }
    copy.SetActive(false);
    copy.SetParent(&Storage(), false);
    pool->second.PushBack({copy.GetInstanceID(), Ref<GameObject>(&copy)});
}

// Copies destroyed by other means (a scene change) leave entries behind; drop them now and then.
void ObjectPool::PruneSpawned() {
    if (m_spawned.size() < m_pruneAt) return;
    std::erase_if(m_spawned, [](const auto& e) { return !e.second.copy; });
    // Doubling spaces the full scans out as the map grows: 300 entries left after a sweep put the
    // next one at 856.
    m_pruneAt = m_spawned.size() * 2 + 256;
}

}  // namespace engine
