#pragma once
// Base of everything that lives in a scene, and the weak handle that tests false once its target is gone.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Object {
public:
    virtual ~Object() {
        m_life.reset();  // handles test false before the count says so
        ++s_deletedCount;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return m_id; }
    // Expires when the object is deleted; weak handles watch it.
    std::weak_ptr<const void> lifeToken() const { return m_life; }
    // True from the moment Destroy was called on it (or on a parent) until it is deleted.
    bool isDestroyPending() const { return m_destroyPending; }
    // Objects deleted so far in this process: a cache of handles need not re-check them while it is
    // unchanged.
    static uint64_t deletedCount() { return s_deletedCount; }

protected:
    Object();

private:
    friend class Runtime;
    friend class GameObject;
    std::shared_ptr<const int> m_life;
    int m_id;
    bool m_destroyPending = false;
    inline static uint64_t s_deletedCount = 0;
};

// What every Ref<T> holds, whatever its T: the target as an Object and as a T (kept apart, so that
// neither needs T's definition), and the token that expires with it. Code that copies or re-points
// references without knowing what they point at (template cloning) works on this.
class RefBase {
public:
    // The target, or null once it is gone (or when none was given).
    Object* object() const { return m_object && !m_life.expired() ? m_object : nullptr; }
    // True when the handle was given an object, whether or not that object still exists.
    bool wasSet() const { return m_object != nullptr; }
    void reset() {
        m_object = nullptr;
        m_typed = nullptr;
        m_life.reset();
    }

protected:
    RefBase() = default;
    RefBase(Object* object, void* typed) { PointAt(object, typed); }
    // `typed` is `object` seen as the handle's type.
    void PointAt(Object* object, void* typed) {
        m_object = object;
        m_typed = object ? typed : nullptr;
        m_life = object ? object->lifeToken() : std::weak_ptr<const void>();
    }
    void* typed() const { return object() ? m_typed : nullptr; }
    void* typedAsSet() const { return m_typed; }

private:
    friend class ReferenceSlot;
    // `copy` has the target's type, so its part of the handle's type lies as far from its Object part
    // as the target's does.
    void PointAtCopy(Object* copy) {
        const auto offset = reinterpret_cast<std::uintptr_t>(m_typed) - reinterpret_cast<std::uintptr_t>(m_object);
        PointAt(copy, reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(copy) + offset));
    }
    Object* m_object = nullptr;
    void* m_typed = nullptr;
    std::weak_ptr<const void> m_life;
};

// Weak handle to a scene object or component. Never dangles: get() is null once the target is deleted.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(p, p) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return static_cast<T*>(typed()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return object() != nullptr; }
    // Identity of the target as it was set, for use as a key even after it is gone.
    const T* address() const { return static_cast<const T*>(typedAsSet()); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.object() == nullptr; }
};

// Maps the objects of a cloned hierarchy to their copies, so a copy's references to its own parts
// point at the copy's parts.
//
// A flat list sorted once at the first look-up: a board copy adds a few hundred entries, and one
// allocation per entry (a hash node) was a large share of the copy's cost.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) {
        m_pairs.emplace_back(original, copy);
        m_sorted = false;
    }
    // The copy of `original` (the last one added, should it have been added twice), or null.
    Object* Find(const Object* original) const {
        if (!m_sorted) {
            std::stable_sort(m_pairs.begin(), m_pairs.end(),
                             [](const Pair& a, const Pair& b) { return a.first < b.first; });
            m_sorted = true;
        }
        auto it = std::upper_bound(m_pairs.begin(), m_pairs.end(), original,
                                   [](const Object* key, const Pair& p) { return key < p.first; });
        if (it == m_pairs.begin() || std::prev(it)->first != original) return nullptr;
        return std::prev(it)->second;
    }

private:
    using Pair = std::pair<const Object*, Object*>;
    mutable std::vector<Pair> m_pairs;
    mutable bool m_sorted = true;
};

}  // namespace engine
