#pragma once
// Marks the scene object that lives for the whole run; run-long controllers sit under
// `staticControllersParent`.
#include "core/base/_BaseBehaviour.h"
#include "platform/engine/Object.h"

namespace Zorvo {

class StaticObjectsContainer : public _BaseBehaviour {
public:
    ENGINE_CLONEABLE(StaticObjectsContainer)
    engine::Ref<engine::GameObject> staticControllersParent;

    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"staticControllersParent", &StaticObjectsContainer::staticControllersParent}};
    }
};

}  // namespace Zorvo
