#pragma once
// The Adjust attribution service: starts the SDK at construction and sends, for each pushed event that
// has an Adjust token, that token (with the value as revenue in USD for the revenue events).
//
//   AdjustAnalyticModule adjust(config.adjustConfig.androidID, config.adjustConfig.iosID, adjustSdk);
//   adjust.SetDictEvent(sheet.GetDictEvent());
//   adjust.SetListEventRev(AdjustEventSheet::RevenueEvents(sheet, platform));
//
// Policy: the app token is the Android one on Android (and on the desktop, which plays as Android) and
// the iOS one elsewhere. The environment is the sandbox when the engine preference "ADJUST_SAND_BOX" is
// 1, production otherwise. The SDK starts with suppress-log-level allowed, pre-install tracking on, log
// level suppress, no sending in background, no event buffering and no deferred deep links, then partner
// data sharing is enabled. An event without a token is dropped silently; parameters never go to Adjust;
// user properties are ignored; nothing is cached. Failure: none reported; the SDK logs its own.
// Thread: main thread.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/analytics/AnalyticsSdks.h"
#include "services/analytics/IAnalyticEvent.h"
#include "services/sdk/OutsideSdks.h"

namespace Zorvo {

class AdjustAnalyticModule final : public IAnalyticEvent {
public:
    static constexpr std::string_view ADJUST_SAND_BOX = "ADJUST_SAND_BOX";
    static constexpr std::string_view CURRENCY = "USD";
    using EventTokens = std::map<std::string, std::string, std::less<>>;

    AdjustAnalyticModule(std::string_view androidID, std::string_view iosID, std::shared_ptr<IAdjustSdk> sdk);

    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(std::string_view eventName, float value, const ParamMap& param) override;
    void SetUserProperty(std::string_view, std::string_view) override {}

    // Event name to Adjust token; none: no event is sent.
    void SetDictEvent(std::optional<EventTokens> dictEvent) { m_DictEvent = std::move(dictEvent); }
    const std::optional<EventTokens>& DictEvent() const { return m_DictEvent; }
    // The events sent with their value as revenue.
    void SetListEventRev(std::vector<std::string> list) { m_ListEventRev = std::move(list); }
    void EnableThirdPartySharing();

    const sdk::AdjustConfig& config() const { return m_Config; }

private:
    std::shared_ptr<IAdjustSdk> m_Sdk;
    sdk::AdjustConfig m_Config;
    std::optional<EventTokens> m_DictEvent;
    std::vector<std::string> m_ListEventRev;
    std::string m_Line;
};

}  // namespace Zorvo
