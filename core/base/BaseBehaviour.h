#pragma once
// Base of the system's scene components: caches of look-ups made once per component and type
// (a scene-wide find shared by all components, same-object and child look-ups, objects made once by
// name), so nothing searches per frame. The shared find cache belongs to the live engine runtime, like
// the scenes it searched (with none: the process's own, see platform/engine/ServiceSet.h).
#include <functional>
#include <string_view>
#include <unordered_map>

#include "core/base/ObjectHolder.h"
#include "core/base/SingleCreateCache.h"
#include "core/base/TypeKey.h"
#include "platform/engine/GameObject.h"

namespace Zorvo {

class BaseBehaviour : public engine::Component, public SingleCreateCache {
public:
    BaseBehaviour() = default;
    ~BaseBehaviour() override = default;

protected:
    // First active component of type T in the loaded scenes; the result, found or not, is kept until
    // SingleClear<T>() or SingleClearFind().
    template <class T>
    static T* SingleFind() {
        auto& dict = FindDictionary();
        auto it = dict.find(TypeKey<T>());
        if (it == dict.end()) {
            T* found = nullptr;
            WalkActiveObjects([&found](engine::GameObject& go) {
                found = go.GetComponent<T>();
                return found == nullptr;
            });
            it = dict.emplace(TypeKey<T>(), ObjectHolder::Watch(found)).first;
        }
        return it->second.template As<T>();
    }
    // First component of type T on this object, looked up once.
    template <class T>
    T* SingleGet() {
        auto it = GetDictionary.find(TypeKey<T>());
        if (it == GetDictionary.end()) {
            T* found = gameObject() ? gameObject()->GetComponent<T>() : nullptr;
            it = GetDictionary.emplace(TypeKey<T>(), ObjectHolder::Watch(found)).first;
        }
        return it->second.template As<T>();
    }
    // First component of type T on this object or beneath it (depth first), looked up once.
    template <class T>
    T* SingleGetChild(bool includeInactive) {
        auto it = GetChildDictionary.find(TypeKey<T>());
        if (it == GetChildDictionary.end()) {
            T* found = gameObject() ? gameObject()->GetComponentInChildren<T>(includeInactive) : nullptr;
            it = GetChildDictionary.emplace(TypeKey<T>(), ObjectHolder::Watch(found)).first;
        }
        return it->second.template As<T>();
    }
    using SingleCreateCache::SingleClear;
    // Forgets the object kept under T's full name and the scene-wide find for T; entries under a
    // custom name and the same-object/child caches stay.
    template <class T>
    void SingleClear() {
        SingleCreateCache::SingleClear<T>();
        FindDictionary().erase(TypeKey<T>());
    }
    void SingleClearCreateIfNotExist() { CreateIfNotExistDictionary.ClearAll(); }

public:
    // Empties the scene-wide find cache of every component (tools, tests, scene changes).
    static void SingleClearFind() { FindDictionary().clear(); }

protected:
    // The active objects of the loaded scenes in listing order (as the runtime's FindObjectOfType
    // walks them), until `visit` returns false; nothing without a runtime.
    static void WalkActiveObjects(const std::function<bool(engine::GameObject&)>& visit);
    static std::unordered_map<TypeId, ObjectHolder>& FindDictionary();
    std::unordered_map<TypeId, ObjectHolder> GetDictionary;
    std::unordered_map<TypeId, ObjectHolder> GetChildDictionary;
};

}  // namespace Zorvo
