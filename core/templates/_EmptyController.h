#pragma once
// The shape every new controller starts from: registers itself, answers IsActive with its own
// object's flag, and takes part in events, awake and start.
#include <string_view>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"

namespace Zorvo {

class _EmptyController : public _BaseBehaviour,
                         public IController,
                         public IEventListener,
                         public IEventAwake,
                         public IEventStart {
public:
    ENGINE_CLONEABLE(_EmptyController)
    static constexpr auto CloneFields() { return std::tuple{}; }

    void LocateController() override;
    bool IsActive() const override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    void BehaviourAwake() override {}
    void BehaviourStart() override {}
};

}  // namespace Zorvo
