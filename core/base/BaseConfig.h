#pragma once
// Base of configuration assets: objects made once by name, like the components' cache.
#include <functional>
#include <memory>
#include <string_view>

#include "core/base/NamedObjectCache.h"

namespace Zorvo {

class BaseConfig {
public:
    BaseConfig() = default;
    virtual ~BaseConfig() = default;

    template <class T>
    T* SingleCreateIfNotExist(const std::function<T()>& createFunc, std::string_view customName = {}) {
        return CreateIfNotExistDictionary.CreateIfNotExist<T>(createFunc, customName);
    }
    template <class T>
    T* SingleCreateIfNotExist(std::string_view customName, const std::function<T()>& createFunc) {
        return CreateIfNotExistDictionary.CreateIfNotExist<T>(createFunc, customName);
    }
    template <class T>
    void SetSingleCreateIfNotExist(T obj, std::string_view customName = {}) {
        CreateIfNotExistDictionary.Set(std::make_shared<T>(std::move(obj)), customName);
    }
    template <class T>
    T* GetSingleCreate(std::string_view customName = {}) const {
        return CreateIfNotExistDictionary.Get<T>(customName);
    }
    template <class T>
    void SingleClear() {
        CreateIfNotExistDictionary.Clear<T>();
    }
    void SingleClear(std::string_view customName) { CreateIfNotExistDictionary.Clear(customName); }

    // Marks the asset changed and saved where an editor keeps assets; the running game has none, and
    // assets are read-only at run time, so this does nothing here.
    void SetDirtyAndSave() {}

protected:
    NamedObjectCache CreateIfNotExistDictionary;
};

}  // namespace Zorvo
