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

namespace sdk::ads {
class IAdNetworkSdk;
class IAdjustAdRevenue;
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
class AdsGate;
struct DeploymentSettings;
class ISetUpSdkService;
class IFirebaseSdk;
class IFacebookSdk;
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
    static constexpr std::string_view LAST_TOTAL_REV = "ServicesController.LAST_TOTAL_REV";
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
    // The ad mediation SDK and the attribution SDK's ad-revenue report; none set: the stand-ins
    // (platform/sdk/ads), the network attached to the hub's runtime.
    std::shared_ptr<sdk::ads::IAdNetworkSdk> adNetworkSdk;
    std::shared_ptr<sdk::ads::IAdjustAdRevenue> adjustAdRevenue;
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
    // The device's advertising id; empty while unknown (no device source is read on desktop).
    const std::string& UserIDFA() const { return m_UserIDFA; }
    bool IsHaveIDFA() const;
    IAdsService& Ads();
    ServiceData& GetServiceData();
    // Puts another ad service in place of the bound one (the network module once it has started).
    void SetAdsService(std::unique_ptr<IAdsService> ads);
    // The purchase service (the local mock over DataSecure until a store-backed one is put in).
    IInAppPurchaseService& IAP();
    // Puts another purchase service in place of the bound one; before the start stage, it is the
    // one that gets connected.
    void SetIAPService(std::unique_ptr<IInAppPurchaseService> iap);

    void SaveData() override;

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
    void PushEvent(std::string_view eventName, std::string_view position, float value, const ParamMap* param) override;
    void PushCachedEvents();
    void SetUserProperty(std::string_view name, std::string_view property) override;
    int32_t GetEventCount(std::string_view eventName);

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
    void BindPlaceholderServices();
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
    std::unique_ptr<TimeServerModule> m_TimeServer;
    std::unique_ptr<AnalyticsFanOut> m_Analytics;
    std::unique_ptr<AdsGate> m_AdsGate;
    std::shared_ptr<ServiceData> m_ServiceData;
    std::unique_ptr<IAdsService> m_Ads;
    std::unique_ptr<IInAppPurchaseService> m_IAP;
    std::unique_ptr<IReceiptVerifyService> m_ReceiptVerify;
    std::unique_ptr<ILoginService> m_Login;
    std::unique_ptr<ILeaderBoardService> m_LeaderBoard;
    // Reads through the leaderboard above, so it goes first.
    std::unique_ptr<IScoreService> m_Score;
    std::shared_ptr<void> m_LogCapture;
    std::unique_ptr<ISetUpSdkService> m_SetUpFacebook;
    std::unique_ptr<ISetUpSdkService> m_SetUpFirebase;
    std::string m_UserIDFA;
    std::vector<std::string> m_InitEvents;

    bool m_isInit = false;
    bool m_isInitAllServices = false;
    bool m_isInitAwake = false;
    bool m_IsNewInstall = true;
    bool m_IsInitializing = true;
    bool m_IsLoadAdStarted = false;
};

}  // namespace Zorvo
