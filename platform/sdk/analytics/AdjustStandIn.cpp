/*
 * Turns Adjust calls into JSON lines on a sink, gated by the stored configuration. The first start
 * with a usable token stores it, starts the sink and opens a start line; until then the tracking
 * calls return without building a line. Readiness is not checked here, so when a line is written
 * is up to the sink.
 */
#include "platform/sdk/analytics/AdjustStandIn.h"

#include "platform/engine/Log.h"

namespace sdk {

namespace {

const char* LogLevelName(AdjustLogLevel level) {
    switch (level) {
        case AdjustLogLevel::Verbose: return "verbose";
        case AdjustLogLevel::Debug: return "debug";
        case AdjustLogLevel::Info: return "info";
        case AdjustLogLevel::Warn: return "warn";
        case AdjustLogLevel::Error: return "error";
        case AdjustLogLevel::Assert: return "assert";
        case AdjustLogLevel::Suppress: return "suppress";
    }
    // Reached only by a value outside the enum; it falls back to the default level of
    // AdjustConfig.
    return "info";
}

// Empty text counts as blank too: the search finds nothing and gives npos. For " a" it gives 1, so
// that is not blank.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

const char* AdjustEnvironmentName(AdjustEnvironment environment) {
    return environment == AdjustEnvironment::Sandbox ? "sandbox" : "production";
}

AdjustStandIn::AdjustStandIn(StandInOptions options) : m_Sink(SERVICE, std::move(options), true) {}

void AdjustStandIn::Start(const AdjustConfig& config) {
    // Set only by a good start, so a start refused for its blank token can be followed by another
    // with a real one.
    if (m_Config) {
        engine::Log::Warning("Adjust stand-in: started already; the second start is ignored");
        return;
    }
    if (IsBlank(config.appToken)) {
        engine::Log::Warning("Adjust stand-in: no app token, so the SDK does not start and sends nothing");
        return;
    }
    // From here on Drops() is false and tracking calls go through.
    m_Config = config;
    m_Sink.Start();
    JsonLine line = m_Sink.Begin("start");
    line.Text("token", config.appToken).Text("environment", AdjustEnvironmentName(config.environment));
    line.BeginObject("settings")
        .Bool("allow_suppress_log_level", config.allowSuppressLogLevel)
        .Bool("preinstall_tracking", config.preinstallTracking)
        .Text("log_level", LogLevelName(config.logLevel))
        .Bool("send_in_background", config.sendInBackground)
        .Bool("event_buffering", config.eventBuffering)
        .Bool("launch_deferred_deeplink", config.launchDeferredDeeplink);
    line.Finish();
}

bool AdjustStandIn::Drops() const { return !m_Config; }

void AdjustStandIn::TrackEvent(const AdjustEvent& event) {
    if (Drops()) return;
    JsonLine line = m_Sink.Begin("event");
    line.Text("token", event.token);
    // Presence decides, not the amount: a revenue of 0 is written with its currency, while a
    // currency without revenue is left out.
    if (event.revenue) line.Double("revenue", *event.revenue).Text("currency", event.currency);
    line.Finish();
}

void AdjustStandIn::TrackThirdPartySharing(bool isEnabled) {
    if (Drops()) return;
    m_Sink.Begin("third_party_sharing").Bool("enabled", isEnabled).Finish();
}

void AdjustStandIn::TrackAdRevenue(std::string_view source, double amount, std::string_view currency,
                                   std::string_view network, std::string_view adUnit, std::string_view placement) {
    if (Drops()) return;
    JsonLine line = m_Sink.Begin("ad_revenue");
    line.Text("source", source).Double("revenue", amount).Text("currency", currency);
    line.Text("network", network).Text("ad_unit", adUnit).Text("placement", placement);
    line.Finish();
}

}  // namespace sdk
