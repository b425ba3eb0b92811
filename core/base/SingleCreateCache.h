#pragma once
// The "single create" calls of components and configuration assets alike: objects made once and
// kept under the type's full name or a custom one (NamedObjectCache).
#include <functional>
#include <memory>
#include <string_view>

#include "core/base/NamedObjectCache.h"

namespace Zorvo {

class SingleCreateCache {
public:
    template <class T>
    void SetSingleCreateIfNotExist(T obj, std::string_view customName = {}) {
        CreateIfNotExistDictionary.Set(std::make_shared<T>(std::move(obj)), customName);
    }
    template <class T>
    T* GetSingleCreate(std::string_view customName = {}) const {
        return CreateIfNotExistDictionary.Get<T>(customName);
    }

protected:
    SingleCreateCache() = default;
    SingleCreateCache(const SingleCreateCache&) = default;
    SingleCreateCache& operator=(const SingleCreateCache&) = default;
    ~SingleCreateCache() = default;

    template <class T>
    T* SingleCreateIfNotExist(const std::function<T()>& createFunc, std::string_view customName = {}) {
        return CreateIfNotExistDictionary.CreateIfNotExist<T>(createFunc, customName);
    }
    template <class T>
    T* SingleCreateIfNotExist(std::string_view customName, const std::function<T()>& createFunc) {
        return CreateIfNotExistDictionary.CreateIfNotExist<T>(createFunc, customName);
    }
    // Forgets the object kept under T's full name; entries under a custom name stay.
    template <class T>
    void SingleClear() {
        CreateIfNotExistDictionary.Clear<T>();
    }
    void SingleClear(std::string_view customName) { CreateIfNotExistDictionary.Clear(customName); }

    NamedObjectCache CreateIfNotExistDictionary;
};

}  // namespace Zorvo
