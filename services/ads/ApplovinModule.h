#pragma once
// The ad service on a device: banner, interstitials and rewarded ads from the AppLovin MAX mediation
// SDK, behind IAdsService, with every paid impression reported to analytics and to the attribution
// SDK.
//
//   auto ads = std::make_unique<ApplovinModule>(sdk, adjust);
//   ads->Init(config.ApplovinConfig, config.AmazonConfig, true, true, afterInit, pushEvent);
//   ads->onAdRevenueAction = ...;  // the revenue record
//
// Policy: the current platform's ids are trimmed (and written back into the configuration). An empty
// app id never starts the SDK; until the SDK reports itself initialised, loads and shows answer FAIL
// and nothing is loaded. An empty ad-unit id answers FAIL_NO_ID for its kind. A second load while one
// runs replaces the pending callback (the running load answers it). A load of a rewarded ad that is
// ready answers nothing; of an interstitial that is ready, DONE. After a load failure a kind reloads
// at once, at most MAX_RELOADS_AFTER_FAILURE times a run. IsLoaded asks the SDK and also needs a
// network. A rewarded ad answers DONE_NO_SKIP when its reward notice comes (before or after the
// close); closed without it, it answers nothing. With auto-reload, a closed ad (and an interstitial
// that failed to show) loads the next one. Display failures answer FAIL.
//
// Thread: main thread. The SDK sends its notices from its own thread; each is handed to the
// main-thread dispatcher and handled there — the state flags, the callbacks, the revenue action and
// the analytics pushes alike, because the revenue record and the preferences behind the pushes are
// the main thread's. A notice still on its way when the module goes does nothing.
// Failure: log lines and FAIL results; never an exception.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/ParamMap.h"
#include "platform/sdk/ads/AdNetworkSdk.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/AdsStateData.h"
#include "services/ads/IAdsService.h"

namespace sdk::ads {
class IAdjustAdRevenue;
}

namespace Zorvo {

class ApplovinModule final : public IAdsService {
public:
    static constexpr std::string_view APPLOVIN_VERBOSE_LOGGING = "APPLOVIN_VERBOSE_LOGGING";
    static constexpr int32_t MAX_RELOADS_AFTER_FAILURE = 3;
    static constexpr std::string_view REVENUE_SOURCE = "applovin_max_sdk";
    static constexpr std::string_view CURRENCY = "USD";

    using PushEventAction = std::function<void(std::string_view eventName, float value, const ParamMap* param)>;
    using AdRevenueAction = std::function<void(AdsEnum kind, float revenue)>;
    using AfterInitCallback = std::function<void(bool isInit)>;

    ApplovinModule(std::shared_ptr<sdk::ads::IAdNetworkSdk> sdk, std::shared_ptr<sdk::ads::IAdjustAdRevenue> adjust);
    ~ApplovinModule() override;
    ApplovinModule(const ApplovinModule&) = delete;
    ApplovinModule& operator=(const ApplovinModule&) = delete;

    // Once. `adsConfig`'s entry for this platform is trimmed in place; `amazonConfig` is not kept.
    void Init(AdsConfig& adsConfig, const AmazonConfig& amazonConfig, bool isAcceptConsent, bool isAutoReload,
              AfterInitCallback afterInitCallback, PushEventAction pushEventAction);
    void ResetLoadCount();
    // Called with every paid impression's kind and amount (US dollars).
    AdRevenueAction onAdRevenueAction;

    std::string GetInfo(AdsEnum adsType) const override;
    bool IsAcceptGDPR() const override { return m_IsAcceptConsent; }
    void Load(AdsEnum adsType, ResultCallback loadCallback) override;
    void Show(AdsEnum adsType, ResultCallback showCallback) override;
    void SetOnClick(AdsEnum, ClickCallback) override {}
    bool IsLoaded(AdsEnum adsType) const override;
    void Hide(AdsEnum adsType) override;
    double GetEcpm(AdsEnum) const override { return 0; }
    float GetBannerHeight() const override;
    std::string ToString() const override { return "ApplovinModule"; }

    bool isInit() const { return m_IsInit; }
    const AdsPlatformConfig& config() const { return m_Config; }
    const AdsStateData& fullAdsState() const { return m_FullAdsState; }
    const AdsStateData& rewardAdsState() const { return m_RewardAdsState; }
    int32_t loadFullAdCount() const { return m_LoadFullAdCount; }
    int32_t loadRewardCount() const { return m_LoadRewardCount; }

private:
    using AdInfo = sdk::ads::AdInfo;
    using ErrorInfo = sdk::ads::ErrorInfo;

    template <class... Args>
    auto OnMainThread(void (ApplovinModule::*handler)(const Args&...));
    void OnSdkInitialized(const sdk::ads::SdkConfiguration& configuration);
    void Subscribe();
    void OnInterstitialLoaded(const std::string& adUnitId, const AdInfo& info);
    void OnInterstitialLoadFailed(const std::string& adUnitId, const ErrorInfo& error);
    void OnInterstitialDisplayFailed(const std::string& adUnitId, const ErrorInfo& error, const AdInfo& info);
    void OnInterstitialHidden(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedLoaded(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedLoadFailed(const std::string& adUnitId, const ErrorInfo& error);
    void OnRewardedDisplayFailed(const std::string& adUnitId, const ErrorInfo& error, const AdInfo& info);
    void OnRewardReceived(const std::string& adUnitId, const sdk::ads::Reward& reward, const AdInfo& info);
    void OnRewardedHidden(const std::string& adUnitId, const AdInfo& info);
    void OnAdRevenuePaid(const std::string& adUnitId, const AdInfo& info);
    // One immediate reload after a load failure, while `count` allows it.
    void ReloadAfterFailure(AdsEnum kind, int32_t& count, std::string_view logText);

    std::shared_ptr<sdk::ads::IAdNetworkSdk> m_Sdk;
    std::shared_ptr<sdk::ads::IAdjustAdRevenue> m_Adjust;
    AdsPlatformConfig m_Config;
    AdsPlatformConfig m_amazonConfig;  // never set
    double m_Ecpm = 0;                 // never read
    bool m_IsAutoReload = false;
    bool m_IsAcceptConsent = false;
    bool m_IsInit = false;
    int32_t m_LoadFullAdCount = 0;
    int32_t m_LoadRewardCount = 0;
    AdsStateData m_FullAdsState;
    AdsStateData m_RewardAdsState;
    sdk::ads::BannerPosition m_BannerAdsPos = sdk::ads::BannerPosition::BottomCenter;  // never read
    PushEventAction pushEventAction;
    AfterInitCallback m_AfterInit;
    sdk::ads::SdkConfiguration m_SdkConfiguration;
    std::optional<sdk::ads::IAdNetworkSdk::SubscriptionId> m_Subscription;
    // Expires with the module: notices on their way to the main thread find it gone.
    std::shared_ptr<char> m_Alive = std::make_shared<char>();
};

}  // namespace Zorvo
