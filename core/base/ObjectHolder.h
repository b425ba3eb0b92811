#pragma once
// One registry entry: a pointer that remembers the type it was stored as, and either shares
// ownership of its object (records, configuration assets, cached lists) or watches a scene object
// through a weak handle, so an entry for a destroyed component reads back as empty, never dangling.
#include <memory>
#include <type_traits>

#include "core/base/TypeKey.h"
#include "platform/engine/Object.h"

namespace Zorvo {

class ObjectHolder {
public:
    ObjectHolder() = default;

    // Shares ownership.
    template <class T>
    static ObjectHolder Owned(std::shared_ptr<T> object) {
        ObjectHolder h;
        h.m_type = TypeKey<T>();
        h.m_ptr = const_cast<std::remove_const_t<T>*>(object.get());
        h.m_owned = std::move(object);
        return h;
    }

    // Does not own. A scene object (or anything polymorphic that turns out to be one) is watched and
    // reads back as empty once destroyed; anything else must outlive the entry.
    template <class T>
    static ObjectHolder Watch(T* object) {
        ObjectHolder h;
        h.m_type = TypeKey<T>();
        h.m_ptr = const_cast<std::remove_const_t<T>*>(object);
        if (!object) return h;
        const engine::Object* life = nullptr;
        if constexpr (std::is_base_of_v<engine::Object, T>)
            life = object;
        else if constexpr (std::is_polymorphic_v<T>)
            life = dynamic_cast<const engine::Object*>(object);
        if (life) {
            h.m_life = life->lifeToken();
            h.m_watched = true;
        }
        return h;
    }

    // The object viewed as a T: null when empty, gone, or stored as another type.
    template <class T>
    T* As() const {
        return m_type == TypeKey<T>() ? static_cast<T*>(get()) : nullptr;
    }
    // Shared ownership of an owned object viewed as a T; null for watched or foreign entries.
    template <class T>
    std::shared_ptr<T> AsShared() const {
        if (m_type != TypeKey<T>() || !m_owned) return nullptr;
        return std::shared_ptr<T>(m_owned, static_cast<T*>(m_ptr));
    }

    void* get() const {
        if (m_watched && m_life.expired()) return nullptr;
        return m_ptr;
    }
    bool empty() const { return get() == nullptr; }
    TypeId type() const { return m_type; }

private:
    TypeId m_type = nullptr;
    void* m_ptr = nullptr;
    std::shared_ptr<void> m_owned;
    std::weak_ptr<const void> m_life;
    bool m_watched = false;
};

}  // namespace Zorvo
