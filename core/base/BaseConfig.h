#pragma once
// Base of configuration assets: objects made once by name, like the components' cache.
#include "core/base/SingleCreateCache.h"

namespace Zorvo {

class BaseConfig : public SingleCreateCache {
public:
    BaseConfig() = default;
    virtual ~BaseConfig() = default;

    using SingleCreateCache::SingleClear;
    using SingleCreateCache::SingleCreateIfNotExist;

    // Marks the asset changed and saved where an editor keeps assets; the running game has none, and
    // assets are read-only at run time, so this does nothing here.
    void SetDirtyAndSave() {}
};

}  // namespace Zorvo
