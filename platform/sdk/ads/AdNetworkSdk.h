#pragma once
// The ad mediation SDK as the game uses it: start-up with the SDK key and the user's consent, one
// banner at the top or bottom of the screen, interstitial and rewarded ads by ad-unit id, and the
// notices the SDK sends back. The stand-in (StandInAdNetwork.h) is the one implementation here.
//
//   sdk->SetSdkKey(appId);
//   sdk->InitializeSdk([](const sdk::ads::SdkConfiguration& c) { /* c.countryCode, c.consentDialogState */ });
//   sdk->Subscribe(notices);                // once initialised
//   sdk->LoadInterstitial(unitId);          // later: notices.interstitial.loaded(unitId, info)
//   if (sdk->IsInterstitialReady(unitId)) sdk->ShowInterstitial(unitId);
//
// Start-up (the consent screen uses the same three calls): SetSdkKey first, then InitializeSdk; its
// callback hears once, per call, the SDK's configuration: the country the SDK places the device in
// and whether a consent dialog applies there (Unknown while the SDK cannot tell). Nothing loads
// before the SDK has reported itself initialised; an SDK given no key never does.
//
// Thread: calls come from the main thread. Notices and the initialised callback arrive on the SDK's
// own thread, in the order the SDK sends them; a receiver hands them to its main thread itself.
// IsInterstitialReady / IsRewardedAdReady may be asked from any thread.
// Failure: never an exception. A load that finds no ad is a load-failed notice with its error code;
// a show that cannot show is a display-failed notice.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace sdk::ads {

enum class ConsentDialogState { Unknown, Applies, DoesNotApply };
const char* ConsentDialogStateName(ConsentDialogState state);

struct SdkConfiguration {
    std::string countryCode;  // two letters, upper case ("US"); empty when unknown
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
};

enum class ErrorCode : int32_t {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};
// The enumeration name ("NoFill"), as log lines carry it.
const char* ErrorCodeName(ErrorCode code);

struct ErrorInfo {
    ErrorCode code = ErrorCode::Unspecified;
    std::string message;
};

// What the SDK says of one ad it loaded, showed or was paid for.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string format;  // "BANNER", "INTER" or "REWARDED"
    std::string networkName;
    std::string placement;
    double revenue = 0;  // US dollars; paid per impression
};

struct Reward {
    std::string label;
    int32_t amount = 0;
};

enum class BannerPosition { TopCenter, BottomCenter };

// A subscriber's handlers; any may be empty. Ad-unit id first, as the SDK sends them.
struct FullScreenAdNotices {
    std::function<void(const std::string& adUnitId, const AdInfo&)> loaded;
    std::function<void(const std::string& adUnitId, const ErrorInfo&)> loadFailed;
    std::function<void(const std::string& adUnitId, const ErrorInfo&, const AdInfo&)> displayFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> hidden;
    std::function<void(const std::string& adUnitId, const AdInfo&)> revenuePaid;
};
struct RewardedAdNotices : FullScreenAdNotices {
    std::function<void(const std::string& adUnitId, const Reward&, const AdInfo&)> rewardReceived;
};
struct BannerAdNotices {
    std::function<void(const std::string& adUnitId, const AdInfo&)> clicked;
    std::function<void(const std::string& adUnitId, const AdInfo&)> loaded;
    std::function<void(const std::string& adUnitId, const ErrorInfo&)> loadFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> collapsed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> expanded;
    std::function<void(const std::string& adUnitId, const AdInfo&)> revenuePaid;
};
struct AdNotices {
    BannerAdNotices banner;
    FullScreenAdNotices interstitial;
    RewardedAdNotices rewarded;
};

class IAdNetworkSdk {
public:
    using InitializedCallback = std::function<void(const SdkConfiguration&)>;
    using SubscriptionId = int32_t;

    virtual ~IAdNetworkSdk() = default;

    // --- start-up
    virtual void SetSdkKey(std::string_view sdkKey) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    // Starts the SDK; `onInitialized` hears the configuration once, on the SDK's thread. Without a
    // key the SDK does not start and the callback never runs (one error line says so).
    virtual void InitializeSdk(InitializedCallback onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetHasUserConsent(bool hasUserConsent) = 0;

    // --- notices: each subscriber hears every notice sent after it subscribed. Unsubscribe returns
    // once no handler of that subscriber runs any more; not from inside a handler.
    virtual SubscriptionId Subscribe(AdNotices notices) = 0;
    virtual void Unsubscribe(SubscriptionId id) = 0;

    // --- banner: made once per ad unit, loaded and refreshed by the SDK itself
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    // In density-independent units, for a banner `widthDp` wide (negative: the full screen width).
    virtual float GetAdaptiveBannerHeight(float widthDp = -1) const = 0;
    // Pixels per density-independent unit.
    virtual float GetScreenDensity() const = 0;

    // --- interstitials and rewarded ads
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {}) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {}) = 0;

    // --- for developers: every ad unit the SDK knows with its state (the developer menu opens it)
    virtual void ShowMediationDebugger() = 0;
};

}  // namespace sdk::ads
