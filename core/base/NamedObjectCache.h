#pragma once
// Objects made once and kept under a text key: the custom name when one is given, else the type's
// full name. The `CreateIfNotExistDictionary` of components and configuration assets.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/ObjectHolder.h"
#include "core/base/TypeKey.h"

namespace Zorvo {

class NamedObjectCache {
public:
    template <class T>
    static std::string_view KeyFor(std::string_view customName) {
        return customName.empty() ? std::string_view(TypeName<T>()) : customName;
    }

    // The object stored under the key viewed as a T; made by `createFunc` and stored when absent.
    template <class T>
    T* CreateIfNotExist(const std::function<T()>& createFunc, std::string_view customName) {
        std::string_view key = KeyFor<T>(customName);
        auto it = m_map.find(key);
        if (it == m_map.end()) {
            auto made = createFunc ? std::make_shared<T>(createFunc()) : std::make_shared<T>();
            it = m_map.emplace(std::string(key), ObjectHolder::Owned(std::move(made))).first;
        }
        return it->second.template As<T>();
    }
    // Stores `obj` under the key, replacing any earlier value.
    template <class T>
    void Set(std::shared_ptr<T> obj, std::string_view customName) {
        m_map.insert_or_assign(std::string(KeyFor<T>(customName)), ObjectHolder::Owned(std::move(obj)));
    }
    // The stored object viewed as a T, or null; never creates.
    template <class T>
    T* Get(std::string_view customName) const {
        auto it = m_map.find(KeyFor<T>(customName));
        return it == m_map.end() ? nullptr : it->second.template As<T>();
    }

    template <class T>
    void Clear() {
        Clear(TypeName<T>());
    }
    void Clear(std::string_view key) {
        if (auto it = m_map.find(key); it != m_map.end()) m_map.erase(it);
    }
    void ClearAll() { m_map.clear(); }
    size_t size() const { return m_map.size(); }

private:
    std::map<std::string, ObjectHolder, std::less<>> m_map;
};

}  // namespace Zorvo
