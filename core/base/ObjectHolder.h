#pragma once
// One registry entry: a pointer that remembers the type it was stored as, and either shares
// ownership of its object (records, configuration assets, cached lists) or watches a scene object
// through a weak handle, so an entry for a destroyed component reads back as empty, never dangling.
//
// An object is viewed as the type it was stored as or as any public base of it: a DerivedRecord
// stored under Record reads back as that Record. Viewing as another type than the stored one goes
// through the language's own conversion of a thrown pointer, which costs a throw; a registry keeps
// one holder per key, so it views once (ViewAs) and keeps the answer.
#include <memory>
#include <type_traits>

#include "core/base/TypeKey.h"
#include "platform/engine/Object.h"

namespace Zorvo {

class ObjectHolder {
public:
    ObjectHolder() = default;

    // Shares ownership; the object is viewed as a T or as any public base of T.
    template <class T>
    static ObjectHolder Owned(std::shared_ptr<T> object) {
        ObjectHolder h = OwnedExact(std::move(object));
        h.m_throwTyped = &ThrowAs<T>;
        return h;
    }
    // Shares ownership; the object is viewed as exactly a T. For an entry kept under T's own key,
    // where T may be a type of a higher layer that is only declared.
    template <class T>
    static ObjectHolder OwnedExact(std::shared_ptr<T> object) {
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
        h.Point(object);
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

    // The object when it is held as exactly a T, else null. T may be a type that is only declared.
    template <class T>
    T* Exactly() const {
        return m_type == TypeKey<T>() ? static_cast<T*>(get()) : nullptr;
    }
    // The object viewed as a T: null when empty, gone, or not a T.
    template <class T>
    T* As() const {
        void* object = get();
        if (!object) return nullptr;
        if (m_type == TypeKey<T>()) return static_cast<T*>(object);
        if (m_notA == TypeKey<T>() || !m_throwTyped) return nullptr;
        try {
            m_throwTyped(object);
        } catch (T* viewed) {
            return viewed;
        } catch (...) {
        }
        return nullptr;
    }
    // As As, and the holder keeps the answer: from now on it holds the object as a T (or remembers
    // that it is not one), so the next view is a plain compare.
    template <class T>
    T* ViewAs() {
        if (m_type == TypeKey<T>() || m_notA == TypeKey<T>() || !get()) return As<T>();
        T* viewed = As<T>();
        if (viewed)
            Point(viewed);
        else
            m_notA = TypeKey<T>();
        return viewed;
    }
    // Shared ownership of an owned object viewed as a T; null for watched or foreign entries.
    template <class T>
    std::shared_ptr<T> AsShared() const {
        if (!m_owned) return nullptr;
        T* viewed = As<T>();
        return viewed ? std::shared_ptr<T>(m_owned, viewed) : nullptr;
    }

    void* get() const {
        if (m_watched && m_life.expired()) return nullptr;
        return m_ptr;
    }
    bool empty() const { return get() == nullptr; }
    TypeId type() const { return m_type; }

private:
    template <class T>
    static void ThrowAs(void* object) {
        throw static_cast<std::remove_const_t<T>*>(object);
    }
    template <class T>
    void Point(T* object) {
        m_type = TypeKey<T>();
        m_ptr = const_cast<std::remove_const_t<T>*>(object);
        m_throwTyped = &ThrowAs<T>;
        m_notA = nullptr;
    }

    TypeId m_type = nullptr;
    void* m_ptr = nullptr;
    void (*m_throwTyped)(void*) = nullptr;  // throws the object as the type it is held as
    TypeId m_notA = nullptr;                // a type it was found not to be
    std::shared_ptr<void> m_owned;
    std::weak_ptr<const void> m_life;
    bool m_watched = false;
};

}  // namespace Zorvo
