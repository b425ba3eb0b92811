#pragma once
// The shape every new group starts from: two scene-set references, registered in Pool.
#include "core/base/Pool.h"
#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"
#include "platform/engine/Object.h"

namespace Zorvo {

class _EmptyGroup : public _BaseBehaviour, public IGroup {
public:
    ENGINE_CLONEABLE(_EmptyGroup)
    engine::Ref<engine::GameObject> emptyObject;
    // The object whose transform is meant (transforms belong to their objects here).
    engine::Ref<engine::GameObject> emptyTransform;

    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"emptyObject", &_EmptyGroup::emptyObject},
                          engine::Field{"emptyTransform", &_EmptyGroup::emptyTransform}};
    }

    void LocateGroup() override { Pool::Set<_EmptyGroup>(this); }
};

}  // namespace Zorvo
