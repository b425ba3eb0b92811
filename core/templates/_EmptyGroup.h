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
    _EmptyGroup() = default;
    _EmptyGroup(const _EmptyGroup& o)
        : _BaseBehaviour(o), emptyObject(o.emptyObject), emptyTransform(o.emptyTransform) {}

    engine::Ref<engine::GameObject> emptyObject;
    // The object whose transform is meant (transforms belong to their objects here).
    engine::Ref<engine::GameObject> emptyTransform;

    void LocateGroup() override { Pool::Set<_EmptyGroup>(this); }
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(emptyObject);
        map.Remap(emptyTransform);
    }
};

}  // namespace Zorvo
