/*
 * Drives an ad SDK that answers through notices rather than return values. Init prepares the ids
 * and starts the SDK; its init notice sets m_IsInit, which Load, Show, IsLoaded and Hide check
 * first, and subscribes the handlers. For interstitials and rewarded ads, Load and Show park the
 * caller's callback in that kind's AdsStateData, and a later handler answers it through
 * SafeInvoke, clears the flags and may call Load again. Paid impressions take their own path
 * through OnAdRevenuePaid.
 */
#include "services/ads/ApplovinModule.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "core/data/storage/NumberText.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/sdk/ads/AdjustAdRevenue.h"
#include "services/hub/MainThreadDispatcher.h"

namespace Zorvo {

namespace {

using engine::Log;
using sdk::ads::ErrorCodeName;

const engine::Color BANNER_BACKGROUND = engine::Color::white();

// Two indexes close in from both ends: for "  ab " begin stops at 2 and end at 4, leaving "ab".
// Text of nothing but spaces ends with begin equal to end and becomes empty, which the id checks
// then treat as no id. The cast is needed because isspace is undefined for negative char values.
void Trim(std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    text = text.substr(begin, end - begin);
}

// Dollars in plain decimals ("0.0004", not "4e-04"), as short as reads back to the same value.
std::string Amount(double dollars) {
    // Fixed notation of a very large value can outgrow 64 characters (1e100 needs 101 digits);
    // to_chars then reports an error and the fallback formats the number instead.
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, dollars, std::chars_format::fixed);
    return ec == std::errc() ? std::string(text, end) : NumberText::Double(dollars);
}

bool IsNetworkReachable() {
    return engine::Application::Get().internetReachability != engine::NetworkReachability::NotReachable;
}

}  // namespace

ApplovinModule::ApplovinModule(std::shared_ptr<sdk::ads::IAdNetworkSdk> sdk,
                               std::shared_ptr<sdk::ads::IAdjustAdRevenue> adjust)
    : m_Sdk(std::move(sdk)), m_Adjust(std::move(adjust)) {}

ApplovinModule::~ApplovinModule() {
    // Expire the token first, so that handlers already posted to the dispatcher find it gone and
    // do not touch the destroyed module; unsubscribing alone would not stop those.
    m_Alive.reset();
    if (m_Sdk && m_Subscription) m_Sdk->Unsubscribe(*m_Subscription);
}

// A handler of the module, for the SDK's thread: it hands the notice to the main thread.
template <class... Args>
auto ApplovinModule::OnMainThread(void (ApplovinModule::*handler)(const Args&...)) {
    // The arguments are copied into the posted task because the SDK's references need not outlive
    // the notice. The token is tested inside the task, not here, since the module may go between
    // the notice and its handling.
    return [this, alive = std::weak_ptr<char>(m_Alive), handler](const Args&... args) {
        MainThreadDispatcher::Instance().Post([this, alive, handler, args...] {
            if (!alive.expired()) (this->*handler)(args...);
        });
    };
}

void ApplovinModule::Init(AdsConfig& adsConfig, const AmazonConfig&, bool isAcceptConsent, bool isAutoReload,
                          AfterInitCallback afterInitCallback, PushEventAction pushEvent) {
    const bool android =
        engine::ConfigPlatform(engine::Application::Get().platform) == engine::RuntimePlatform::Android;
    // A reference, so the trimming below changes the caller's configuration too. m_Config is
    // copied from it only afterwards and therefore holds the trimmed ids.
    AdsPlatformConfig& platform = android ? adsConfig.android : adsConfig.ios;
    Trim(platform.appID);
    Trim(platform.bannerID);
    Trim(platform.interstitialID);
    Trim(platform.rewardID);
    Log::Warning("Applovin App ID:" + platform.appID);
    Log::Warning("Applovin Banner ID:" + platform.bannerID);
    Log::Warning("Applovin Inter ID:" + platform.interstitialID);
    Log::Warning("Applovin Reward ID:" + platform.rewardID);
    pushEventAction = std::move(pushEvent);
    m_IsAutoReload = isAutoReload;
    m_Config = platform;
    m_IsAcceptConsent = isAcceptConsent;
    m_AfterInit = std::move(afterInitCallback);
    // With no app id m_IsInit stays false, so later loads and shows are answered with FAIL; the
    // after-init callback is not called.
    if (platform.appID.empty()) return;
    if (!m_Sdk) {
        Log::Error("ApplovinModule: no ad SDK given; ads stay off");
        return;
    }
    m_Sdk->SetSdkKey(platform.appID);
    if (engine::PlayerPrefs::Instance().GetInt(APPLOVIN_VERBOSE_LOGGING, 0) != 0) m_Sdk->SetVerboseLogging(true);
    // Started last, once the key, the logging choice and the stored callbacks are in place,
    // because OnSdkInitialized relies on them. Init returns before that handler has done its work.
    m_Sdk->InitializeSdk(OnMainThread(&ApplovinModule::OnSdkInitialized));
}

void ApplovinModule::OnSdkInitialized(const sdk::ads::SdkConfiguration& configuration) {
    // Set before m_AfterInit runs, so the callback can call Load straight away without being
    // refused. Subscribe also comes before it, so that the notices of such a load have a handler.
    m_IsInit = true;
    m_SdkConfiguration = configuration;
    m_Sdk->SetHasUserConsent(true);
    Subscribe();
    if (m_AfterInit) m_AfterInit(true);
}

void ApplovinModule::Subscribe() {
    // Keeps a single subscription if the init notice comes more than once; a second one would
    // handle each notice twice and report revenue twice.
    if (m_Subscription) return;
    sdk::ads::AdNotices n;
    // Captures just a pointer, so the text passed in must be a string literal, which outlives the
    // posted task. These handlers use nothing of the module and need no lifetime token.
    auto logOnly = [](const char* text) {
        return [text](const std::string&, const AdInfo&) {
            MainThreadDispatcher::Instance().Post([text] { Log::Info(text); });
        };
    };
    n.banner.clicked = logOnly("BannerAd_OnAdClicked");
    n.banner.loaded = logOnly("BannerAd_OnAdLoaded");
    // Takes the error code by value, since the error object belongs to the notice.
    n.banner.loadFailed = [](const std::string&, const ErrorInfo& error) {
        MainThreadDispatcher::Instance().Post(
            [code = error.code] { Log::Info(std::string("BannerAd_OnAdFailedToLoad:") + ErrorCodeName(code)); });
    };
    n.banner.collapsed = logOnly("BannerAd_OnAdCollapsed");
    n.banner.expanded = logOnly("BannerAd_OnAdExpanded");
    // The same handler serves all three formats; it tells them apart by the ad unit id.
    n.banner.revenuePaid = OnMainThread(&ApplovinModule::OnAdRevenuePaid);
    n.interstitial.loaded = OnMainThread(&ApplovinModule::OnInterstitialLoaded);
    n.interstitial.loadFailed = OnMainThread(&ApplovinModule::OnInterstitialLoadFailed);
    n.interstitial.displayFailed = OnMainThread(&ApplovinModule::OnInterstitialDisplayFailed);
    n.interstitial.hidden = OnMainThread(&ApplovinModule::OnInterstitialHidden);
    n.interstitial.revenuePaid = OnMainThread(&ApplovinModule::OnAdRevenuePaid);
    n.rewarded.loaded = OnMainThread(&ApplovinModule::OnRewardedLoaded);
    n.rewarded.loadFailed = OnMainThread(&ApplovinModule::OnRewardedLoadFailed);
    n.rewarded.displayFailed = OnMainThread(&ApplovinModule::OnRewardedDisplayFailed);
    n.rewarded.rewardReceived = OnMainThread(&ApplovinModule::OnRewardReceived);
    n.rewarded.hidden = OnMainThread(&ApplovinModule::OnRewardedHidden);
    n.rewarded.revenuePaid = OnMainThread(&ApplovinModule::OnAdRevenuePaid);
    m_Subscription = m_Sdk->Subscribe(std::move(n));
}

// Gives both kinds their full number of reloads again. A successful load does not do this.
void ApplovinModule::ResetLoadCount() { m_LoadFullAdCount = m_LoadRewardCount = 0; }

// ---------------------------------------------------------------- operations

std::string ApplovinModule::GetInfo(AdsEnum adsType) const {
    // Both banner positions share one unit id. An empty answer means the kind is not configured,
    // which EcpmAdsModule uses to pass over a network.
    switch (adsType) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM: return m_Config.bannerID;
        case AdsEnum::INTERSTITIAL: return m_Config.interstitialID;
        case AdsEnum::REWARD: return m_Config.rewardID;
    }
    return {};
}

void ApplovinModule::Load(AdsEnum adsType, ResultCallback loadCallback) {
    if (!m_IsInit) {
        AdsStateData::SafeInvoke(std::move(loadCallback), AdsEventArgs::FAIL);
        return;
    }
    switch (adsType) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM:
            if (m_Config.bannerID.empty()) {
                AdsStateData::SafeInvoke(std::move(loadCallback), AdsEventArgs::FAIL_NO_ID);
                return;
            }
            // Banners keep no AdsStateData: DONE means the banner was requested, not that it has
            // loaded, and the loaded and failed notices are only logged.
            m_Sdk->CreateBanner(m_Config.bannerID, adsType == AdsEnum::BANNER_TOP
                                                       ? sdk::ads::BannerPosition::TopCenter
                                                       : sdk::ads::BannerPosition::BottomCenter);
            m_Sdk->SetBannerBackgroundColor(m_Config.bannerID, BANNER_BACKGROUND);
            AdsStateData::SafeInvoke(std::move(loadCallback), AdsEventArgs::DONE);
            return;
        case AdsEnum::INTERSTITIAL: {
            if (m_Config.interstitialID.empty()) {
                AdsStateData::SafeInvoke(std::move(loadCallback), AdsEventArgs::FAIL_NO_ID);
                return;
            }
            AdsStateData& s = m_FullAdsState;
            // Stored before the checks below, so that whichever path follows, the answer goes to
            // the newest caller.
            s.onLoad = std::move(loadCallback);
            if (s.isLoading) return;  // the running load answers the new callback
            if (m_Sdk->IsInterstitialReady(m_Config.interstitialID)) {
                s.onLoad = AdsStateData::SafeInvoke(std::move(s.onLoad), AdsEventArgs::DONE);
                return;
            }
            s.isWaitToShow = false;
            // Stays set until the loaded or failed notice clears it. Until then further loads stop
            // at the check above and no second request reaches the SDK.
            s.isLoading = true;
            s.isLoaded = false;
            m_Sdk->LoadInterstitial(m_Config.interstitialID);
            return;
        }
        case AdsEnum::REWARD: {
            if (m_Config.rewardID.empty()) {
                AdsStateData::SafeInvoke(std::move(loadCallback), AdsEventArgs::FAIL_NO_ID);
                return;
            }
            AdsStateData& s = m_RewardAdsState;
            s.onLoad = std::move(loadCallback);
            // The callback stays in its slot in both cases: a running load answers it from its
            // notice, and a ready ad starts no new request.
            if (s.isLoading || m_Sdk->IsRewardedAdReady(m_Config.rewardID)) return;
            s.isLoading = true;
            s.isLoaded = false;
            m_Sdk->LoadRewardedAd(m_Config.rewardID);
            return;
        }
    }
}

// A banner show is answered at once. A full-screen show is answered now only if it cannot start;
// otherwise its callback waits for the notices that follow.
void ApplovinModule::Show(AdsEnum adsType, ResultCallback showCallback) {
    if (!m_IsInit) {
        AdsStateData::SafeInvoke(std::move(showCallback), AdsEventArgs::FAIL);
        return;
    }
    switch (adsType) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM:
            // No banner unit, no banner: a show that cannot happen is not reported as done.
            if (m_Config.bannerID.empty()) {
                AdsStateData::SafeInvoke(std::move(showCallback), AdsEventArgs::FAIL_NO_ID);
                return;
            }
            m_Sdk->ShowBanner(m_Config.bannerID);
            m_Sdk->SetBannerBackgroundColor(m_Config.bannerID, BANNER_BACKGROUND);
            AdsStateData::SafeInvoke(std::move(showCallback), AdsEventArgs::DONE);
            return;
        case AdsEnum::INTERSTITIAL:
            m_FullAdsState.isWaitToShow = true;
            // Readiness is asked of the SDK, not read from the isLoaded flag. An unready ad
            // answers FAIL and leaves onShow as it was.
            if (!m_Sdk->IsInterstitialReady(m_Config.interstitialID)) {
                AdsStateData::SafeInvoke(std::move(showCallback), AdsEventArgs::FAIL);
                return;
            }
            // Parked before the SDK is told to show, because the hidden and display-failed
            // handlers take the callback from this slot.
            m_FullAdsState.onShow = std::move(showCallback);
            m_Sdk->ShowInterstitial(m_Config.interstitialID);
            return;
        case AdsEnum::REWARD:
            if (!m_Sdk->IsRewardedAdReady(m_Config.rewardID)) {
                AdsStateData::SafeInvoke(std::move(showCallback), AdsEventArgs::FAIL_NOT_LOADED);
                return;
            }
            // Answered by OnRewardReceived or OnRewardedDisplayFailed. If an earlier ad was closed
            // without a reward, its callback is still here and is replaced.
            m_RewardAdsState.onShow = std::move(showCallback);
            m_Sdk->ShowRewardedAd(m_Config.rewardID);
            return;
    }
}

// Banners count as loaded as soon as the SDK is initialised. The other kinds need a ready ad and a
// network, so with an ad ready but the device offline this returns false, although Show, which
// tests only readiness, would still go ahead.
bool ApplovinModule::IsLoaded(AdsEnum adsType) const {
    if (!m_IsInit) return false;
    switch (adsType) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM: return true;
        case AdsEnum::INTERSTITIAL: return m_Sdk->IsInterstitialReady(m_Config.interstitialID) && IsNetworkReachable();
        case AdsEnum::REWARD: return m_Sdk->IsRewardedAdReady(m_Config.rewardID) && IsNetworkReachable();
    }
    return false;
}

void ApplovinModule::Hide(AdsEnum adsType) {
    // Full-screen kinds are ignored here; their end is told by the hidden notice.
    if (m_IsInit && IsBanner(adsType)) m_Sdk->HideBanner(m_Config.bannerID);
}

// Multiplies the SDK's height by the screen density. With a height of 50 on Android at 320 dpi, d
// is 320 / 160 = 2 and the result is 100. It needs the SDK object but does not wait for m_IsInit,
// and gives 0 without one.
float ApplovinModule::GetBannerHeight() const {
    if (!m_Sdk) return 0;
    const engine::Application& app = engine::Application::Get();
    const float h = m_Sdk->GetAdaptiveBannerHeight();
    // On Android the display's own vertical density, as the system's display metrics give it.
    const float d = app.platform == engine::RuntimePlatform::Android ? app.dpi / 160.0f : m_Sdk->GetScreenDensity();
    Log::Warning("GetAdaptiveBannerHeight: " + NumberText::Float(h));
    Log::Warning("GetScreenDensity: " + NumberText::Float(d));
    return h * d;
}

// ---------------------------------------------------------------- notices (main thread)

void ApplovinModule::ReloadAfterFailure(AdsEnum kind, int32_t& count, std::string_view logText) {
    // Counts 0, 1 and 2 pass and become 1, 2 and 3, so three reloads run and the fourth failure
    // stops here. The caller must have cleared isLoading first, or Load would return without a new
    // request. The null callback makes the reload silent.
    if (count > MAX_RELOADS_AFTER_FAILURE - 1) return;
    ++count;
    Log::Info(std::string(logText) + std::to_string(count));
    Load(kind, nullptr);
}

void ApplovinModule::OnInterstitialLoaded(const std::string&, const AdInfo&) {
    Log::Info("InterstitialAd_OnAdLoaded");
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = true;
    // SafeInvoke returns an empty callback, so the slot is cleared in the same step and a repeated
    // notice answers nobody. The same pattern is used in the other handlers.
    m_FullAdsState.onLoad = AdsStateData::SafeInvoke(std::move(m_FullAdsState.onLoad), AdsEventArgs::DONE);
}

void ApplovinModule::OnInterstitialLoadFailed(const std::string&, const ErrorInfo& error) {
    Log::Info(std::string("InterstitialAd_OnAdFailedToLoad : ") + ErrorCodeName(error.code));
    // The order matters: isLoading must be false for the reload to start, and the waiting callback
    // must be answered before Load overwrites the slot with null. The caller thus hears FAIL on
    // the first failure, even if a reload succeeds later.
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = false;
    m_FullAdsState.onLoad = AdsStateData::SafeInvoke(std::move(m_FullAdsState.onLoad), AdsEventArgs::FAIL);
    ReloadAfterFailure(AdsEnum::INTERSTITIAL, m_LoadFullAdCount, "Reload full ad after failed to load:");
}

void ApplovinModule::OnInterstitialDisplayFailed(const std::string&, const ErrorInfo&, const AdInfo&) {
    Log::Info("InterstitialAd_OnAdFailedToDisplay");
    m_FullAdsState.onShow = AdsStateData::SafeInvoke(std::move(m_FullAdsState.onShow), AdsEventArgs::FAIL);
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = false;
    // This reload does not count against the limit, but if it fails to load,
    // OnInterstitialLoadFailed counts that failure.
    if (m_IsAutoReload) Load(AdsEnum::INTERSTITIAL, nullptr);
}

void ApplovinModule::OnInterstitialHidden(const std::string&, const AdInfo&) {
    Log::Info("InterstitialAd_OnAdClosed");
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = false;
    // DONE carries isSkip true, so a closed interstitial is a success but never an earned reward.
    m_FullAdsState.onShow = AdsStateData::SafeInvoke(std::move(m_FullAdsState.onShow), AdsEventArgs::DONE);
    if (m_IsAutoReload) Load(AdsEnum::INTERSTITIAL, nullptr);
}

void ApplovinModule::OnRewardedLoaded(const std::string&, const AdInfo&) {
    Log::Info("RewardedAdsView_OnAdLoaded");
    m_RewardAdsState.isLoaded = true;
    m_RewardAdsState.isLoading = false;
    m_RewardAdsState.onLoad = AdsStateData::SafeInvoke(std::move(m_RewardAdsState.onLoad), AdsEventArgs::DONE);
}

void ApplovinModule::OnRewardedLoadFailed(const std::string&, const ErrorInfo& error) {
    Log::Info(std::string("RewardedAdsView_OnAdFailedToLoad : ") + ErrorCodeName(error.code));
    m_RewardAdsState.isLoading = false;
    m_RewardAdsState.isLoaded = false;
    m_RewardAdsState.onLoad = AdsStateData::SafeInvoke(std::move(m_RewardAdsState.onLoad), AdsEventArgs::FAIL);
    // Rewarded ads have their own counter, so failing interstitials do not use up their reloads.
    ReloadAfterFailure(AdsEnum::REWARD, m_LoadRewardCount, "Reload reward after failed to load:");
}

void ApplovinModule::OnRewardedDisplayFailed(const std::string&, const ErrorInfo& error, const AdInfo&) {
    m_RewardAdsState.isLoading = false;
    m_RewardAdsState.isLoaded = false;
    Log::Info(std::string("RewardedAdsView_OnAdFailedToShow : ") + ErrorCodeName(error.code));
    m_RewardAdsState.onShow = AdsStateData::SafeInvoke(std::move(m_RewardAdsState.onShow), AdsEventArgs::FAIL);
}

void ApplovinModule::OnRewardReceived(const std::string&, const sdk::ads::Reward&, const AdInfo&) {
    // Emptying the slot pays the reward once: a second reward notice for the same show finds no
    // callback.
    m_RewardAdsState.onShow = AdsStateData::SafeInvoke(std::move(m_RewardAdsState.onShow), AdsEventArgs::DONE_NO_SKIP);
}

// The reload writes only the load callback and the flags. onShow must stay untouched here, or a
// reward notice arriving after the close would have nobody to answer.
void ApplovinModule::OnRewardedHidden(const std::string&, const AdInfo&) {
    Log::Info("RewardedAdsView_OnAdClosed");
    m_RewardAdsState.isLoading = false;
    m_RewardAdsState.isLoaded = false;
    // The pending show hears nothing from the close: a reward notice that comes after it still pays.
    if (m_IsAutoReload) Load(AdsEnum::REWARD, nullptr);
}

// Reports one paid impression to three receivers: the revenue action, the analytics push as three
// events, and the attribution SDK. Each is optional and guarded separately, so a missing one does
// not hold back the others.
void ApplovinModule::OnAdRevenuePaid(const std::string& adUnitId, const AdInfo& info) {
    const double r = info.revenue;
    Log::Warning("Ads Revenue Event:" + adUnitId);
    Log::Warning("rev:" + Amount(r));
    Log::Warning("country code:" + m_SdkConfiguration.countryCode);
    Log::Warning("network name:" + info.networkName);
    Log::Warning("ad unit identifier:" + info.adUnitIdentifier);
    Log::Warning("placement:" + info.placement);

    const bool isBanner = adUnitId == m_Config.bannerID;
    const bool isInter = adUnitId == m_Config.interstitialID;
    const bool isReward = adUnitId == m_Config.rewardID;
    // An id that matches no configured unit is still reported, as "rev". For the revenue action it
    // falls to BANNER_BOTTOM, as does a real banner, because the id does not tell top from bottom.
    const char* eventName = isBanner ? "rev_banner_ad" : isInter ? "rev_full_ad" : isReward ? "rev_reward_ad" : "rev";
    const AdsEnum kind = isInter ? AdsEnum::INTERSTITIAL : isReward ? AdsEnum::REWARD : AdsEnum::BANNER_BOTTOM;
    // The action and the push take a float; the parameter maps and the attribution call keep the
    // double, so small amounts lose no precision there.
    const float value = static_cast<float>(r);
    if (onAdRevenueAction) onAdRevenueAction(kind, value);

    if (pushEventAction) {
        // The maps are locals passed by address and end with this block, so a receiver that wants
        // the data later must copy it during the call.
        ParamMap byUnit;
        byUnit.Set("revenue", r);
        byUnit.Set("ad_unit_id", adUnitId);
        byUnit.Set("network_name", info.networkName);
        pushEventAction(eventName, value, &byUnit);
        // The same amount again under one name for all formats; ad_type keeps them apart, for
        // example "rev_full_ad" for an interstitial.
        ParamMap all;
        all.Set("ad_type", std::string(eventName));
        all.Set("network_name", info.networkName);
        pushEventAction("rev_all_ad", value, &all);
        ParamMap impression;
        impression.Set("ad_platform", std::string("AppLovin"));
        impression.Set("ad_source", info.networkName);
        impression.Set("ad_unit_name", info.adUnitIdentifier);
        impression.Set("ad_format", info.format);
        impression.Set("value", r);
        impression.Set("currency", std::string(CURRENCY));
        pushEventAction("ad_impression", value, &impression);
    }

    if (m_Adjust)
        m_Adjust->TrackAdRevenue({std::string(REVENUE_SOURCE), r, std::string(CURRENCY), info.networkName,
                                  info.adUnitIdentifier, info.placement});
    Log::Warning("[Adjust ad track] revenue: " + Amount(r) + "-" + std::string(CURRENCY) +
                 " | network: " + info.networkName + " | adUnit: " + info.adUnitIdentifier);
}

}  // namespace Zorvo
