#pragma once
// A scene controller kept for the store's restore flow: it registers itself and handles nothing;
// restoring goes through the purchase controller.
#include <string_view>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"

namespace Zorvo {

class RestorePurchaseController : public _BaseBehaviour,
                                  public IController,
                                  public IEventListener,
                                  public IEventAwake,
                                  public IEventStart {
public:
    ENGINE_CLONEABLE(RestorePurchaseController)
    static constexpr auto CloneFields() { return std::tuple{}; }
    RestorePurchaseController() = default;

    void LocateController() override;
    bool IsActive() const override;
    void OnEventRaise(std::string_view, const EventParam&) override {}
    void BehaviourAwake() override {}
    void BehaviourStart() override {}
};

}  // namespace Zorvo
