#pragma once
// Base of the tracking events: an event fixes its name and builds its parameters from the live
// game state at the moment it is pushed. Callers make one, fill the fields that carry call-site
// information, push it and drop it.
#include <string_view>

#include "core/base/ParamMap.h"

namespace Zorvo::TrackingEvent {

class AnalyticEvent {
public:
    virtual ~AnalyticEvent() = default;

    virtual std::string_view Name() const { return "EVENT"; }
    virtual float GetValue() const { return 1.0f; }
    // A fresh map each call; subclasses add their keys after their base's.
    virtual ParamMap GetParams() const { return {}; }

    // Hands name, value and a fresh parameter map to the live services hub, with no position.
    // Without a hub the event is logged and dropped.
    void Push() const;
};

// Same as evt.Push().
void PushEvent(const AnalyticEvent& evt);

// The one way out to the hub for tracking: no position; `params` may be null, and is enriched in place.
// Logged and dropped while no hub is running.
void PushToHub(std::string_view eventName, float value, ParamMap* params);

}  // namespace Zorvo::TrackingEvent
