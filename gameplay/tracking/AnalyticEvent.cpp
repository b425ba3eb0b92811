/*
 * Turns an event object into one call to the services hub: Push gathers what the virtual getters
 * return, and PushToHub forwards it or logs a warning.
 */
#include "gameplay/tracking/AnalyticEvent.h"

#include <string>

#include "core/data/IServicesHub.h"
#include "platform/engine/Log.h"

namespace Zorvo::TrackingEvent {

void AnalyticEvent::Push() const {
    // Name, value and parameters are read once, now: the parameters describe this moment.
    const std::string_view name = Name();
    const float value = GetValue();
    ParamMap params = GetParams();
    // The map lives in this stack frame, so the pointer holds only during the call.
    PushToHub(name, value, &params);
}

void PushEvent(const AnalyticEvent& evt) { evt.Push(); }

void PushToHub(std::string_view eventName, float value, ParamMap* params) {
    IServicesHub* hub = IServicesHub::Current();
    if (!hub) {
        engine::Log::Warning("Tracking event " + std::string(eventName) + " dropped: no services hub is running");
        return;
    }
    hub->PushEvent(eventName, {}, value, params);
}

}  // namespace Zorvo::TrackingEvent
