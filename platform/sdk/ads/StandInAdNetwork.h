#pragma once
// The ad mediation SDK of a build that has none: it behaves like one from the outside. It starts
// after its notice delay and reports its configured country and consent-dialog state; a load finds
// an ad at the configured fill rate (seeded draws; never without a network) and reports it from its
// own thread; a shown interstitial or rewarded ad goes on the runtime's AdScreen as a full-screen ad
// with its countdown, is paid for at display (revenue notice) and reports its reward and its close;
// the banner loads, is paid for while shown and refreshes. Nothing leaves the machine.
//
//   auto network = sdk::ads::StandInAdNetwork::Attach(runtime, settings);
//
// Clock: attached to a runtime, it steps at each frame's input stage on the runtime's unscaled time:
// first the shown ad's countdown, then its notice clock (NoticeThread.h), so every notice due by the
// frame's time has reached its subscribers before the frame's components run. On the virtual clock
// a run therefore repeats exactly; no test waits for the wall clock. Once its runtime has gone it
// stands still and delivers nothing more.
//
// Thread: the calls of IAdNetworkSdk from the main thread (readiness from any); notices on the SDK's
// thread. Its own log lines are written on the main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/NoticeThread.h"
#include "platform/sdk/ads/AdNetworkSdk.h"
#include "platform/sdk/ads/AdPresentation.h"
#include "platform/sdk/ads/StandInAdSettings.h"

namespace engine {
class Runtime;
}

namespace sdk::ads {

class AdScreen;

class StandInAdNetwork final : public IAdNetworkSdk, public std::enable_shared_from_this<StandInAdNetwork> {
public:
    // A network stepped by `runtime` and drawn on its AdScreen, for as long as the runtime lives.
    static std::shared_ptr<StandInAdNetwork> Attach(engine::Runtime& runtime, StandInAdSettings settings = {});
    ~StandInAdNetwork() override;
    StandInAdNetwork(const StandInAdNetwork&) = delete;
    StandInAdNetwork& operator=(const StandInAdNetwork&) = delete;

    void SetSdkKey(std::string_view sdkKey) override;
    void SetVerboseLogging(bool enabled) override;
    void InitializeSdk(InitializedCallback onInitialized) override;
    bool IsInitialized() const override;
    void SetHasUserConsent(bool hasUserConsent) override;
    SubscriptionId Subscribe(AdNotices notices) override;
    void Unsubscribe(SubscriptionId id) override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    float GetAdaptiveBannerHeight(float widthDp = -1) const override;
    float GetScreenDensity() const override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {}) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {}) override;
    // Writes the page to the log and opens it on the AdScreen until the next press.
    void ShowMediationDebugger() override;

    // --- what a developer (and a test) can see
    struct UnitCounts {
        int32_t loads = 0;
        int32_t fills = 0;
        int32_t failures = 0;
        int32_t impressions = 0;
        double revenue = 0;
    };
    UnitCounts Counts(const std::string& adUnitId) const;
    // The mediation debugger's page: the SDK's state, then one line per ad unit.
    std::vector<std::string> DebuggerLines() const;
    const StandInAdSettings& settings() const { return m_settings; }
    bool verboseLogging() const;
    bool hasUserConsent() const;
    // Notices scheduled and not yet delivered.
    size_t pendingNotices() const { return m_notices.pendingCount(); }

private:
    class Attachment;
    enum class UnitState { Idle, Loading, Ready, Showing, Failed };
    struct LoadOutcome;
    struct Unit {
        // A load's answer: the ad it now holds, or a failure.
        void Take(const LoadOutcome& outcome);

        AdFormat format = AdFormat::Interstitial;
        UnitState state = UnitState::Idle;
        UnitCounts counts;
        uint64_t generation = 0;  // which load a load notice answers
        AdInfo ad;                // the ad it holds, while ready or showing
        std::string creative;
        engine::Color accent;
    };
    struct BannerState {
        bool created = false;
        std::string adUnitId;
        BannerPosition position = BannerPosition::BottomCenter;
        engine::Color background = engine::Color::white();
        bool visible = false;
        bool loaded = false;
        bool impressionPaid = false;  // the ad it holds has been paid for
    };
    struct LoadOutcome {
        bool filled = false;
        ErrorInfo error;
        AdInfo ad;
        std::string creative;
        engine::Color accent;
    };

    explicit StandInAdNetwork(StandInAdSettings settings);
    void Frame(engine::Runtime& runtime);
    void Detach();

    void LoadFullScreen(AdFormat format, const std::string& adUnitId);
    void FinishLoad(const std::string& adUnitId, uint64_t generation, const LoadOutcome& outcome);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    void ShowFullScreen(AdFormat format, const std::string& adUnitId, const std::string& placement);
    void FinishShow(AdFormat format, const std::string& adUnitId, const AdInfo& ad, bool rewardEarned);
    void LoadBanner();
    void FinishBannerLoad(uint64_t generation, const LoadOutcome& outcome);
    void PayBannerImpression();
    void ClickBanner();

    // Under m_lock.
    LoadOutcome DrawLoad(AdFormat format, const std::string& adUnitId);
    double NextUnit();
    double RevenueOf(AdFormat format) const;
    float CountdownOf(AdFormat format) const;

    // Delivers to every subscriber's handler picked by `pick`; on the notice thread.
    template <class Pick, class... Args>
    void Send(Pick pick, const Args&... args);
    template <class Fn>
    void Later(double delaySeconds, Fn fn);
    void Verbose(const std::string& line) const;

    const StandInAdSettings m_settings;
    engine::Runtime* m_runtime = nullptr;  // main thread only, like the screen
    AdScreen* m_screen = nullptr;

    mutable std::mutex m_lock;
    std::string m_sdkKey;
    bool m_verbose = false;
    bool m_initialized = false;
    bool m_hasUserConsent = false;
    uint64_t m_random;
    uint64_t m_lastGeneration = 0;
    float m_density = 1;
    float m_screenWidthPixels = 1080;
    bool m_online = true;
    std::map<std::string, Unit, std::less<>> m_units;
    BannerState m_banner;
    uint64_t m_bannerVersion = 0;  // bumped on every change the screen shows
    uint64_t m_shownBannerVersion = UINT64_MAX;
    std::map<SubscriptionId, std::shared_ptr<const AdNotices>> m_subscribers;
    SubscriptionId m_nextSubscription = 1;

    std::mutex m_deliveryLock;  // held while handlers run, so Unsubscribe can wait them out
    NoticeThread m_notices;     // last: stopped first, while everything its notices read still lives
};

}  // namespace sdk::ads
