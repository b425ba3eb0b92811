#pragma once
// The registry of controllers, keyed by the exact type each registered under. It belongs to the live
// engine runtime and goes with it (a new runtime starts empty); with no live runtime it is the
// process's own (platform/engine/ServiceSet.h). Main thread only.
#include <unordered_map>

#include "core/base/ObjectHolder.h"
#include "core/base/TypeKey.h"

namespace Zorvo {

class Controllers {
public:
    Controllers() = delete;

    // Stores `controller` under T, replacing any earlier entry. A null controller is an error and is
    // stored all the same, so T then reads back as empty.
    template <class T>
    static void Add(T* controller) {
        if (!controller) LogNullController();
        Dict()[TypeKey<T>()] = ObjectHolder::Watch(controller);
    }

    // The controller registered under T, or null (none, destroyed, or registered as another type).
    template <class T>
    static T* Get() {
        auto& dict = Dict();
        auto it = dict.find(TypeKey<T>());
        // Entries are made under their own type only, so the type read back is exactly the one
        // asked for; T may be only declared where this is called.
        return it == dict.end() ? nullptr : it->second.template Exactly<T>();
    }

private:
    static std::unordered_map<TypeId, ObjectHolder>& Dict();
    static void LogNullController();
};

}  // namespace Zorvo
