#pragma once
// The Adjust attribution SDK on the desktop: what it would send goes to analytics/adjust.jsonl
// (StandInSink.h).
//
//   auto adjust = std::make_shared<sdk::AdjustStandIn>(sdk::StandInOptions{.readyDelaySeconds = 0.5});
//   adjust->Start(config);                       // a "start" line with the token, environment, settings
//   adjust->TrackEvent({"abc123", 0.02, "USD"});  // an "event" line once the SDK is up
//
// Policy: Start starts the readiness clock. As the SDK queues what it is given before it is up, lines of
// tracked events, partner sharing and ad revenue wait and are written, in order, when it is ready (never,
// when never ready). Events carry only what Adjust receives: the token, the revenue and its currency.
// Failure: a blank app token, as in the SDK, leaves it unstarted (a warning), and what it is then
// given is dropped; a second Start is a warning and changes nothing. Thread: main thread.
#include <optional>
#include <string>

#include "platform/sdk/analytics/AnalyticsSdks.h"
#include "platform/sdk/analytics/StandInSink.h"

namespace sdk {

const char* AdjustEnvironmentName(AdjustEnvironment environment);

class AdjustStandIn final : public IAdjustSdk {
public:
    static constexpr const char* SERVICE = "adjust";

    explicit AdjustStandIn(StandInOptions options = {});

    void Start(const AdjustConfig& config) override;
    void TrackEvent(const AdjustEvent& event) override;
    void TrackThirdPartySharing(bool isEnabled) override;
    std::string SdkVersion() const override { return "desktop"; }
    void TrackAdRevenue(std::string_view source, double amount, std::string_view currency, std::string_view network,
                        std::string_view adUnit, std::string_view placement) override;

    // The configuration it started with; none before a good Start.
    const std::optional<AdjustConfig>& config() const { return m_Config; }
    StandInSink& sink() { return m_Sink; }

private:
    // Not started: what it is given goes nowhere (the start said so).
    bool Drops() const;

    StandInSink m_Sink;
    std::optional<AdjustConfig> m_Config;
};

}  // namespace sdk
