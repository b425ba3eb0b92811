#pragma once
// Facebook app events on the desktop: what the game logs goes to analytics/facebook.jsonl
// (StandInSink.h).
//
//   auto facebook = std::make_shared<sdk::FacebookStandIn>(sdk::StandInOptions{.readyDelaySeconds = 0.5});
//   facebook->Init([] { ... });   // IsInitialized() from the frame half a second later
//
// Policy: Init starts the readiness clock; when ready the SDK is initialized and the completion runs, on
// the main thread (at once with no delay; never when never ready); the completion of every Init call
// runs then, or at once when the SDK is up already. App events carry name, value to sum and parameters in order; a
// purchase is the SDK's "fb_mobile_purchase" with amount and currency. Failure: an app event or purchase before
// initialization is refused with an error line, as the SDK refuses it. Thread: main thread.
#include <string>

#include "platform/sdk/analytics/AnalyticsSdks.h"
#include "platform/sdk/analytics/StandInSink.h"

namespace sdk {

class FacebookStandIn final : public IFacebookSdk {
public:
    static constexpr const char* SERVICE = "facebook";
    static constexpr std::string_view PURCHASE_EVENT = "fb_mobile_purchase";

    explicit FacebookStandIn(StandInOptions options = {});

    bool IsInitialized() const override { return m_IsInitialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    std::string SdkVersion() const override { return "desktop"; }
    std::string AppId() const override { return {}; }
    void SetAdvertiserTrackingEnabled(bool enabled) override;
    void SetAdvertiserIdCollectionEnabled(bool enabled) override;
    void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                     std::span<const EventParameter> parameters) override;
    void LogPurchase(float amount, std::string_view currency) override;

    bool isAdvertiserTrackingEnabled() const { return m_IsAdvertiserTracking; }
    bool isAdvertiserIdCollectionEnabled() const { return m_IsAdvertiserIdCollection; }
    StandInSink& sink() { return m_Sink; }

private:
    bool Refuses(std::string_view what, std::string_view name) const;

    StandInSink m_Sink;
    bool m_IsInitialized = false;
    bool m_IsAdvertiserTracking = false;
    bool m_IsAdvertiserIdCollection = false;
};

}  // namespace sdk
