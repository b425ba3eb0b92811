/*
 * Writes Facebook app events as JSON lines, refusing activation, events and purchases until
 * initialization has completed. Init starts the sink, whose readiness callback sets the flag that
 * Refuses checks. The two advertiser settings skip that check and are taken at any time.
 */
#include "platform/sdk/analytics/FacebookStandIn.h"

#include "platform/engine/Log.h"
#include "platform/sdk/analytics/ParameterLines.h"

namespace sdk {

FacebookStandIn::FacebookStandIn(StandInOptions options) : m_Sink(SERVICE, std::move(options)) {}

void FacebookStandIn::Init(std::function<void()> onInitComplete) {
    m_Sink.Start();
    // The callback holds a bare this, so it must not run after this object is gone.
    m_Sink.WhenReady([this, onInitComplete = std::move(onInitComplete)] {
        // Set before the completion runs, so the completion can already log events without being
        // refused.
        m_IsInitialized = true;
        if (onInitComplete) onInitComplete();
    });
}

void FacebookStandIn::ActivateApp() {
    if (Refuses("app activation", {})) return;
    m_Sink.Begin("activate_app").Finish();
}

void FacebookStandIn::SetAdvertiserTrackingEnabled(bool enabled) {
    m_IsAdvertiserTracking = enabled;
    m_Sink.Begin("setting").Text("name", "advertiser_tracking").Bool("value", enabled).Finish();
}

void FacebookStandIn::SetAdvertiserIdCollectionEnabled(bool enabled) {
    m_IsAdvertiserIdCollection = enabled;
    m_Sink.Begin("setting").Text("name", "advertiser_id_collection").Bool("value", enabled).Finish();
}

// True tells the caller to return without opening a line. The space is added only with a name, so
// "purchase" with no name leaves no double space.
bool FacebookStandIn::Refuses(std::string_view what, std::string_view name) const {
    if (m_IsInitialized) return false;
    engine::Log::Error("Facebook stand-in: " + std::string(what) + (name.empty() ? "" : " ") + std::string(name) +
                       " before the SDK is initialized; not taken");
    return true;
}

void FacebookStandIn::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                                  std::span<const EventParameter> parameters) {
    if (Refuses("app event", name)) return;
    JsonLine line = m_Sink.Begin("event");
    line.Text("name", name);
    // A value of 0 is still written; only an absent one is left out.
    if (valueToSum) line.Float("value", *valueToSum);
    WriteParameters(line, "params", parameters);
    line.Finish();
}

void FacebookStandIn::LogPurchase(float amount, std::string_view currency) {
    if (Refuses("purchase", {})) return;
    m_Sink.Begin("purchase").Text("name", PURCHASE_EVENT).Float("value", amount).Text("currency", currency).Finish();
}

}  // namespace sdk
