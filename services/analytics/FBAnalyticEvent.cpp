/*
 * Sends app events to Facebook once its SDK is initialized and holds them in a cache until then. A
 * flush replays cached events through PushEvent, so late events take the same path as fresh ones.
 */
#include "services/analytics/FBAnalyticEvent.h"

#include "platform/engine/Log.h"
#include "services/analytics/SdkParameters.h"
#include "services/analytics/ValueText.h"

namespace Zorvo {

FBAnalyticEvent::FBAnalyticEvent(std::shared_ptr<IFacebookSdk> sdk) : m_Sdk(std::move(sdk)) {
    if (!m_Sdk) engine::Log::Error("FBAnalyticEvent: no Facebook SDK given; its events stay cached");
}

void FBAnalyticEvent::PushCachedEvents() {
    // Readiness is checked before the cache is emptied, so an early flush leaves the events
    // untouched.
    if (IsDisable() || !IsInitialized() || m_ListCachedEvents.empty()) return;
    engine::Log::Info("Push Facebook CachedEvents: " + std::to_string(m_ListCachedEvents.size()));
    // TakeAll empties the cache first, so an event PushEvent has to cache again does not alter the
    // list being walked.
    for (const AnalyticEventData& e : m_ListCachedEvents.TakeAll()) PushEvent(e.eventName, e.value, e.param);
}

void FBAnalyticEvent::PushEvent(std::string_view eventName, float value, const ParamMap& param) {
    if (IsDisable()) return;
    if (!IsInitialized()) {
        engine::Log::Info("Push Facebook Event Failed: " + std::string(eventName));
        m_ListCachedEvents.Add(eventName, value, param);
        return;
    }
    m_Line.assign("Push Facebook Event: ").append(eventName).append(", ");
    AppendValueText(m_Line, value);
    engine::Log::Info(m_Line);
    ToEventParameters(param, m_Params);
    m_Sdk->LogAppEvent(eventName, value, m_Params);
}

}  // namespace Zorvo
