#pragma once
// The registry of everything that is not a controller: groups, screens, configuration assets and
// records, keyed by the exact type each was stored under (a look-up under a base or derived type
// finds nothing), plus per-type factories.
//
// Both dictionaries belong to the live engine runtime and go with it, so a new runtime starts with
// an empty registry; with no live runtime they are the process's own (platform/engine/ServiceSet.h).
// Main thread only.
#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "core/base/ObjectHolder.h"
#include "core/base/TypeKey.h"

namespace Zorvo {

class Pool {
public:
    Pool() = delete;

    // Records and assets: the registry shares ownership. Null is refused with an error.
    template <class T>
    static void Set(std::shared_ptr<T> t) {
        if (!t) return LogNullSet();
        Dict()[TypeKey<T>()] = ObjectHolder::OwnedExact(std::move(t));
    }
    // Scene objects (groups, screens) are watched, not owned; anything else passed by pointer must
    // outlive its entry. Null is refused with an error.
    template <class T>
    static void Set(T* t) {
        if (!t) return LogNullSet();
        Dict()[TypeKey<T>()] = ObjectHolder::Watch(t);
    }
    // Stores `obj` under `type`; an empty `obj` is stored, a null `type` is refused with an error.
    // Get<T> for that type views the object as a T: one stored as a type derived from T is found.
    static void Set(TypeId type, ObjectHolder obj);

    // The entry for T viewed as a T (null when the stored object is not a T). Without an entry, a
    // plain default-constructible type is made, stored and returned, so records always exist; a scene
    // component type is never made detached (null until it registers itself).
    template <class T>
    static T* Get() {
        auto& dict = Dict();
        auto it = dict.find(TypeKey<T>());
        if (it != dict.end()) return it->second.template ViewAs<T>();
        if constexpr (std::is_base_of_v<engine::Object, T> || !std::is_default_constructible_v<T>) {
            return nullptr;
        } else {
            auto made = std::make_shared<T>();
            T* raw = made.get();
            dict[TypeKey<T>()] = ObjectHolder::Owned(std::move(made));
            return raw;
        }
    }
    // As Get, with shared ownership for those who keep a record across a replacement (null for
    // watched scene objects).
    template <class T>
    static std::shared_ptr<T> GetShared() {
        if (!Get<T>()) return nullptr;
        auto& dict = Dict();
        auto it = dict.find(TypeKey<T>());
        return it == dict.end() ? nullptr : it->second.template AsShared<T>();
    }

    // A new object each call (never stored): from T's factory when one is registered, else default-made.
    template <class T>
    static std::shared_ptr<T> GetCreate() {
        auto& dict = DictCreate();
        auto it = dict.find(TypeKey<T>());
        if (it != dict.end())
            if (auto* fn = std::any_cast<Factory<T>>(&it->second); fn && *fn) return (*fn)();
        if constexpr (std::is_default_constructible_v<T>)
            return std::make_shared<T>();
        else
            return nullptr;
    }
    template <class T>
    static void SetCreate(std::function<std::shared_ptr<T>()> functionCreate) {
        DictCreate()[TypeKey<T>()] = Factory<T>(std::move(functionCreate));
    }

    static void ClearAll();
    static void ClearAllSingle();
    static void ClearAllCreate();

private:
    template <class T>
    using Factory = std::function<std::shared_ptr<T>()>;

    static std::unordered_map<TypeId, ObjectHolder>& Dict();
    static std::unordered_map<TypeId, std::any>& DictCreate();
    static void LogNullSet();
};

}  // namespace Zorvo
