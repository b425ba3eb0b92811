#pragma once
// Connects the game's events to the screens: the in-game screen at every new level, the win and the
// lose screen when a level ends.
#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"

namespace Zorvo {

class UIController : public _BaseBehaviour,
                     public IController,
                     public IEventListener,
                     public IEventAwake,
                     public IEventStart {
public:
    ENGINE_CLONEABLE(UIController)
    static constexpr auto CloneFields() { return std::tuple{}; }
    UIController() = default;
    ~UIController() override = default;

    bool IsActive() const override { return gameObject() && gameObject()->activeSelf(); }
    void LocateController() override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    void BehaviourAwake() override {}
    void BehaviourStart() override {}

private:
    void OnNewGame();
};

}  // namespace Zorvo
