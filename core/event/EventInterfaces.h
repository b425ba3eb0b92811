#pragma once
// What a component implements to be found by the event bus: registration (controller, group), the
// active test every dispatch asks, and one interface per lifecycle stage. A controller implements
// IController plus the stages it needs, with a single IsActive() that answers for all of them.
#include <string_view>

#include "core/event/EventParam.h"

namespace Zorvo {

class IController {
public:
    virtual ~IController() = default;
    // Registers in Controllers under the controller's own type.
    virtual void LocateController() = 0;
};

class IGroup {
public:
    virtual ~IGroup() = default;
    // Registers in Pool under the group's own type, then any set-up of its own.
    virtual void LocateGroup() = 0;
};

class IEventBehaviour {
public:
    virtual ~IEventBehaviour() = default;
    // By convention the component's own object's active flag (not its parents').
    virtual bool IsActive() const = 0;
};

class IEventListener : public IEventBehaviour {
public:
    virtual void OnEventRaise(std::string_view gameEvent, const EventParam& param) = 0;
};

class IEventAwake : public IEventBehaviour {
public:
    virtual void BehaviourAwake() = 0;
};

class IEventStart : public IEventBehaviour {
public:
    virtual void BehaviourStart() = 0;
};

class IEventUpdate : public IEventBehaviour {
public:
    virtual void BehaviourUpdate(float deltaTime) = 0;
};

class IEventFixedUpdate : public IEventBehaviour {
public:
    virtual void BehaviourFixedUpdate(float deltaTime) = 0;
};

class IEventLateUpdate : public IEventBehaviour {
public:
    virtual void BehaviourLateUpdate(float deltaTime) = 0;
};

class IEventPauseApp : public IEventBehaviour {
public:
    virtual void BehaviourPauseApp(bool isPause) = 0;
};

class IEventQuitApp : public IEventBehaviour {
public:
    virtual void BehaviourQuitApp() = 0;
};

}  // namespace Zorvo
