#pragma once
// The services hub: owns every outside service behind its interface, binds them on first use, starts
// them in a fixed order, and is the one facade the game calls for storage, ads and analytics.
// A controller under the static-objects container, living for the whole run; found through
// Controllers (the `Services()` accessor) and, from the layers below, IServicesHub::Current().
// The ad decisions are the AdsGate's and the analytics pipeline the AnalyticsFanOut's; this class binds,
// starts, saves and forwards.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/_BaseBehaviour.h"
#include "core/data/IServicesHub.h"
#include "core/data/storage/IDataService.h"
#include "core/data/storage/SecureStoreParams.h"
#include "core/event/EventInterfaces.h"
#include "platform/engine/Routine.h"
#include "services/ads/AdsEnum.h"
#include "services/hub/ServicesConfig.h"
#include "services/revenue/ServiceData.h"
#include "services/sdk/OutsideSdks.h"

namespace sdk {
class IAdvertisingIdClient;
class IReviewManager;
class IMailComposer;
}  // namespace sdk

namespace sdk::ads {
class IAdNetworkSdk;
}  // namespace sdk::ads

namespace Zorvo {

class IAdsService;
class IInAppPurchaseService;
class ITimeService;
class ITimeServer;
class TimeServerModule;
class ILoginService;
class ILeaderBoardService;
class IScoreService;
class IReceiptVerifyService;
class JsonModule;
class AnalyticsFanOut;
class RetentionModule;
class AdsGate;
class AdMilestones;
class IAnalyticABTestService;
struct ABTestConfig;
struct DeploymentSettings;
class ISetUpSdkService;
class IUserLocation;
class UserLocationIP;
class StoreReview;
class IAnalyticEvent;
namespace TrackingEvent {
class AnalyticEvent;
}

class ServicesController : public _BaseBehaviour,
                           public IServicesHub,
                           public IController,
                           public IEventListener,
                           public IEventAwake,
                           public IEventStart,
                           public IEventUpdate,
                           public IEventPauseApp,
                           public IEventQuitApp {
public:
    static constexpr std::string_view SERVICE_DATA_KEY = "ServiceData";
    static constexpr std::string_view SERVICE_FIRST_TIME = "ServiceFirstTime";
    static constexpr std::string_view SERVER_URL_KEY = "ServerUrl";
    static constexpr std::string_view USER_IDFA = "UserIDFA";
    static constexpr std::string_view LAST_TOTAL_REV = ServiceData::LAST_TOTAL_REV;
    static constexpr float LOAD_AD_INTERVAL = 3.0f;
    static constexpr float TIME_SERVER_PERIOD_SECONDS = 60;

    ServicesController();
    ~ServicesController() override;

    // --- set in the scene before the first frame
    // The hub's configuration; a missing one is reported at binding and defaults are used.
    std::shared_ptr<ServicesConfig> config;
    // Keys of the protected store; without them the protected store keeps nothing (reported).
    std::optional<SecureStoreParams> secureStoreParams;
    // Where the outside calls go (the time server's host among them); a missing one is reported at
    // binding and the time server is asked at the bare path.
    std::shared_ptr<const DeploymentSettings> deployment;
    // Called first thing at the awake stage; the hub keeps what it returns for its whole life, so the
    // log is captured from the start-up on (the capture itself lives with the developer tools).
    std::function<std::shared_ptr<void>()> startLogCapture;
    // The analytics SDKs the set-up services start; none set: the desktop's (DesktopSdks.h).
    std::shared_ptr<IFirebaseSdk> firebaseSdk;
    std::shared_ptr<IFacebookSdk> facebookSdk;
    // The attribution SDK and the logging module's sink; none set: the desktop's, as above.
    std::shared_ptr<IAdjustSdk> adjustSdk;
    std::shared_ptr<IAnalyticsLogSink> analyticsLogSink;
    // The ad mediation SDK; none set: the stand-in (platform/sdk/ads), the network attached to the hub's
    // runtime. Its ad revenue is reported to the attribution SDK above.
    std::shared_ptr<sdk::ads::IAdNetworkSdk> adNetworkSdk;
    AdsEnum bannerPos = AdsEnum::BANNER_BOTTOM;
    // Called with each pushed event name.
    std::function<void(std::string_view eventName)> onPushEvent;
    // The answer of IsRewardLoaded inside the editor.
    void SetEditorRewardLoaded(bool isLoaded);

    // --- start-up
    // Binds every service once; every accessor calls it first.
    void Init();
    // The start of the outside services; runs once.
    void InitServices();
    bool IsNewInstall() const override { return m_IsNewInstall; }
    bool isInit() const { return m_isInit; }
    bool isInitializing() const { return m_IsInitializing; }
    // Asks the server time now; the answer goes where the automatic requests' answers go.
    void RequestTimeServer();

    // --- service accessors
    IDataService& DataNormal() override;
    IDataService& DataSecure() override;
    IDataService& DataRemote();
    IJsonService& Json() override;
    ITimeService& Time();
    ITimeServer& TimeServer();
    ILoginService& Login();
    ILeaderBoardService& LeaderBoard();
    IScoreService& Score();
    IReceiptVerifyService& ReceiptVerify();
    // The device's advertising id; empty while unknown (RequestUserIdfa reads it).
    const std::string& UserIDFA() const { return m_UserIDFA; }
    bool IsHaveIDFA() const;
    IUserLocation& Location();
    IAdsService& Ads();
    ServiceData& GetServiceData();
    // Puts another ad service in place of the bound one (the network module once it has started).
    void SetAdsService(std::unique_ptr<IAdsService> ads);
    // The purchase service (the local mock over DataSecure until a store-backed one is put in).
    IInAppPurchaseService& IAP();
    // Puts another purchase service in place of the bound one; before the start stage, it is the
    // one that gets connected.
    void SetIAPService(std::unique_ptr<IInAppPurchaseService> iap);

    // --- A/B tests
    // The assignment service over DataNormal and the config's tests.
    IAnalyticABTestService& ABTest();
    // Assigns the player to `abTest` if due, with this run's new-install flag (or the one given),
    // and reports a new assignment to analytics.
    void SetUpAbTest(const ABTestConfig& abTest);
    void SetUpAbTest(const ABTestConfig& abTest, bool isNewInstall);

    void SaveData() override;

    // --- advertising id, store review, support mail (services/support)
    // The platform's services behind them; none set: the desktop's stand-ins (platform/sdk/device).
    std::shared_ptr<sdk::IAdvertisingIdClient> advertisingIdSdk;
    std::shared_ptr<sdk::IReviewManager> reviewSdk;
    std::shared_ptr<sdk::IMailComposer> mailSdk;
    // The captured log as JSON, for the support mail's log file (the capture lives with the developer
    // tools); none set: the file holds an empty list.
    std::function<std::string(const IJsonService& json)> capturedLogJson;
    // Reads the advertising id while it is still empty or blank; run at the end of the ads start.
    void RequestUserIdfa();
    void RateUs();
    // Writes log.txt in the data folder and opens a support mail with it attached.
    void SendEmail();
    void OpenPrivacyPolicyURL();
    // Posts the tracking-authorization analytics form to the deployment's endpoint.
    void SendATTAnalytic(std::string_view eventName);
    void OpenAppSetingIos() {}

    // --- ads
    using IServicesHub::ShowFullAds;
    using IServicesHub::ShowFullAdsWithTime;
    bool IsCanShowFullAds() override;
    bool IsCanShowFullAdsWithTime(float timeCondition) override;
    void ShowFullAds(Action closeCallback, Action canShowCallback, Action cantShowCallback,
                     std::string_view position) override;
    bool ShowFullAdsWithTime(float timeCondition, Action closeCallback, Action canShowCallback,
                             std::string_view position) override;
    void ShowRewardAds(Action closeCallback, Action skipCallback, bool isResetInterCD) override;
    bool IsRewardLoaded() override;
    void ResetTimeShowFullAds() override;
    bool IsConfigNoAds() override;
    void ActiveNoAds(bool isActive) override;
    void SetActiveBanner(AdsEnum bannerType, bool isActive);
    float lastFullAdsTime() const;

    // --- analytics
    using IServicesHub::PushEvent;
    void PushEvent(const TrackingEvent::AnalyticEvent& evt);
    void PushEvent(std::string_view eventName, std::string_view position, float value, ParamMap* param) override;
    void PushCachedEvents();
    void SetUserProperty(std::string_view name, std::string_view property) override;
    int32_t GetEventCount(std::string_view eventName);
    // The remote switch of the Firebase module: off when the remote data says so (default on).
    void SetPushCustomEventFirebase();
    // The ad revenue since the last report, to Facebook as a purchase.
    void PushFBLogPurchase();
    // The retention day counts ("Dx", "Dy") every event carries.
    RetentionModule& Retention();

    // --- ad revenue milestones (services/revenue/AdMilestones.h)
    // After "show_full_ad" or "show_reward_ad": the ad-count milestone events of the class for `count`.
    void PushEventMilestoneAd(RevAdType adType, int32_t count);
    static int32_t GetMilestone(int32_t number);
    // The total ad revenue (developer menu); setting it moves no threshold.
    void SetRevAllAd(float value);
    float GetRevAllAd();
    // The Facebook purchase value: the total ad revenue since the last report, which this call becomes.
    float GetValueToSum();
    // The lists come from the event sheet alone: kept for the facade's callers, it changes nothing.
    void AddListMilestoneAd(RevAdType adType, const std::vector<int32_t>& list);

    // --- stages
    void LocateController() override;
    bool IsActive() const override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    void BehaviourAwake() override;
    void BehaviourStart() override;
    void BehaviourUpdate(float deltaTime) override;
    void BehaviourPauseApp(bool isPaused) override;
    void BehaviourQuitApp() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitBindingInjection();
    void InitSDKAfterATT(bool isHaveIDFA);
    void InitAdsAfterGDPR(bool isAcceptConsent, bool isAlowAppTracking);
    void RaiseInitEvent(std::string_view sEvent);
    void UseDesktopSdksWhereUnset();
    void AddAnalyticsModules();
    void AddAdjustModule();
    void BindPlaceholderServices();
    void SetUpAllAbTests();
    void StartTimeServer();
    void OnTimeServer(bool success);
    void BecomeCurrent();
    engine::Routine IE_CountOneSec();
    engine::Routine IE_LoadAd();

    // Declared before everything that reads through it, so it goes last.
    std::unique_ptr<JsonModule> m_Json;
    std::unique_ptr<ITimeService> m_Time;
    std::unique_ptr<IDataService> m_DataNormal;
    std::unique_ptr<IDataService> m_DataSecure;
    IDataService* m_DataRemote = nullptr;
    std::unique_ptr<UserLocationIP> m_Location;
    std::unique_ptr<TimeServerModule> m_TimeServer;
    std::unique_ptr<AnalyticsFanOut> m_Analytics;
    std::unique_ptr<AdsGate> m_AdsGate;
    std::shared_ptr<ServiceData> m_ServiceData;
    // Reads and writes the record above, so it goes first.
    std::unique_ptr<AdMilestones> m_AdMilestones;
    std::unique_ptr<IAdsService> m_Ads;
    std::unique_ptr<IInAppPurchaseService> m_IAP;
    std::unique_ptr<IReceiptVerifyService> m_ReceiptVerify;
    std::unique_ptr<ILoginService> m_Login;
    std::unique_ptr<ILeaderBoardService> m_LeaderBoard;
    // Reads through the leaderboard above, so it goes first.
    std::unique_ptr<IScoreService> m_Score;
    // Reads through DataNormal above.
    std::unique_ptr<IAnalyticABTestService> m_ABTest;
    std::shared_ptr<void> m_LogCapture;
    std::unique_ptr<ISetUpSdkService> m_SetUpFacebook;
    std::unique_ptr<ISetUpSdkService> m_SetUpFirebase;
    // The Firebase module, owned by the analytics fan-out; null until the services start.
    IAnalyticEvent* m_FirebaseAnalytic = nullptr;
    std::string m_UserIDFA;
    std::unique_ptr<StoreReview> m_StoreReview;
    std::vector<std::string> m_InitEvents;

    bool m_isInit = false;
    bool m_isInitAllServices = false;
    bool m_isInitAwake = false;
    bool m_IsNewInstall = true;
    bool m_IsInitializing = true;
    bool m_IsLoadAdStarted = false;
};

}  // namespace Zorvo
