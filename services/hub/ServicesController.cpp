#include "services/hub/ServicesController.h"

#include <any>

#include "core/base/Controllers.h"
#include "core/base/Pool.h"
#include "core/data/Game.h"
#include "core/data/storage/JsonModule.h"
#include "core/data/storage/JsonRecords.h"
#include "core/data/storage/PrefsModule.h"
#include "core/data/storage/SecurePrefsModule.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "gameplay/tracking/AnalyticEvent.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/sdk/ads/AdjustAdRevenue.h"
#include "platform/sdk/ads/StandInAdNetwork.h"
#include "services/account/LoginMock.h"
#include "services/ads/AdsMock.h"
#include "services/ads/ApplovinModule.h"
#include "services/ads/IAdsService.h"
#include "services/analytics/AnalyticEventMock.h"
#include "services/deployment/DeploymentSettings.h"
#include "services/hub/AdsGate.h"
#include "services/hub/AnalyticsFanOut.h"
#include "services/hub/MainThreadDispatcher.h"
#include "services/iap/IReceiptVerifyService.h"
#include "services/iap/InAppPurchaseMock.h"
#include "services/leaderboard/LeaderBoardMock.h"
#include "services/leaderboard/ScoreModule.h"
#include "services/revenue/ServiceData.h"
#include "services/sdk/DesktopSdks.h"
#include "services/sdk/SetUpFacebookModule.h"
#include "services/sdk/SetUpFirebaseModule.h"
#include "services/time/TimeModule.h"
#include "services/time/TimeServerModule.h"

namespace Zorvo {

namespace {

constexpr std::string_view CLICK_BANNER_ADS = "click_banner_ads";

bool IsEditor() { return engine::Application::Get().isEditor; }

}  // namespace

ServicesController::ServicesController() : m_AdsGate(std::make_unique<AdsGate>(*this)) {}

ServicesController::~ServicesController() {
    if (IServicesHub::Current() == this) IServicesHub::SetCurrent(nullptr);
}

// ---------------------------------------------------------------- registration and binding

void ServicesController::BecomeCurrent() { IServicesHub::SetCurrent(this); }

void ServicesController::Awake() { BecomeCurrent(); }

void ServicesController::OnDestroy() {
    if (IServicesHub::Current() == this) IServicesHub::SetCurrent(nullptr);
}

void ServicesController::LocateController() {
    Controllers::Add<ServicesController>(this);
    BecomeCurrent();
}

bool ServicesController::IsActive() const { return gameObject() && gameObject()->activeSelf(); }

void ServicesController::Init() {
    if (m_isInit) return;
    m_isInit = true;
    InitBindingInjection();
}

void ServicesController::InitBindingInjection() {
    if (!config) {
        engine::Log::Error("ServicesController: no ServicesConfig set; using the defaults");
        config = std::make_shared<ServicesConfig>();
    }
    m_Json = std::make_unique<JsonModule>();
    m_Time = std::make_unique<TimeModule>();
    m_DataNormal = std::make_unique<PrefsModule>(*m_Json);
    if (!secureStoreParams)
        engine::Log::Error("ServicesController: no protected-store keys set; protected data is not kept");
    // The editor uses the same protected store as a device, so saved data moves freely between them.
    m_DataSecure = std::make_unique<SecurePrefsModule>(*m_Json, secureStoreParams.value_or(SecureStoreParams{}));
    std::string timeServerUrl(DeploymentSettings::TIME_SERVER_PATH);
    if (deployment)
        timeServerUrl = deployment->TimeServerUrl();
    else
        engine::Log::Error("ServicesController: no deployment settings set; the time server has no host");
    m_TimeServer = std::make_unique<TimeServerModule>(*this, timeServerUrl);
    m_Analytics = std::make_unique<AnalyticsFanOut>(*m_DataNormal);
    m_ServiceData = std::make_shared<ServiceData>(m_DataSecure->GetObject(SERVICE_DATA_KEY, ServiceData{}));
    m_ServiceData->Init(config->adjustEventConfig.get(),
                        [this](std::string_view eventName, float value, const ParamMap* param) {
                            PushEvent(eventName, {}, value, param);
                        });
    Pool::Set<ServiceData>(m_ServiceData);
}

void ServicesController::InitServices() {
    if (m_isInitAllServices) return;
    Init();
    m_isInitAllServices = true;

    bool first = m_DataNormal->GetBool(SERVICE_FIRST_TIME, true);
    m_IsNewInstall = first;
    if (first) m_DataNormal->SetBool(SERVICE_FIRST_TIME, false);

    m_SetUpFacebook = std::make_unique<SetUpSdkMock>();
    m_SetUpFirebase = std::make_unique<SetUpSdkMock>();
    if (!firebaseSdk) firebaseSdk = std::make_shared<DesktopFirebaseSdk>();
    m_SetUpFirebase = std::make_unique<SetUpFirebaseModule>(firebaseSdk);
    m_SetUpFirebase->Init([this](bool isReady) {
        if (isReady) RaiseInitEvent(EventList::Service::FIREBASE_LOADED);
    });

    BindPlaceholderServices();
    // Placeholder until the ads start below: nothing loads, every kind reports not loaded.
    m_Ads = std::make_unique<AdsMock>(false);
    m_Analytics->Add(std::make_unique<AnalyticEventMock>());
    engine::Log::Warning("Firebase Analytic SDK Version: " + config->firebaseSDKVersion);
    m_DataRemote = m_DataNormal.get();
    InitSDKAfterATT(true);
    m_Analytics->InitAll();
}

// The services nothing in the game calls yet, and the purchase mock; each made once, so one asked for
// before the services start is the one kept (a purchase service put in by the scene included).
void ServicesController::BindPlaceholderServices() {
    if (!m_IAP) m_IAP = std::make_unique<InAppPurchaseMock>(*m_DataSecure);
    if (!m_ReceiptVerify) m_ReceiptVerify = std::make_unique<ReceiptMock>();
    if (!m_Login) m_Login = std::make_unique<LoginMock>();
    if (!m_LeaderBoard) m_LeaderBoard = std::make_unique<LeaderBoardMock>();
    if (!m_Score) m_Score = std::make_unique<ScoreModule>(*m_DataSecure, *m_LeaderBoard);
}

void ServicesController::InitSDKAfterATT(bool isHaveIDFA) {
    if (!facebookSdk) facebookSdk = std::make_shared<DesktopFacebookSdk>();
    m_SetUpFacebook = std::make_unique<SetUpFacebookModule>(facebookSdk);
    // Raised whether or not the SDK came up: the cached analytics go out either way.
    m_SetUpFacebook->Init([this, isHaveIDFA](bool) {
        facebookSdk->SetAdvertiserTrackingEnabled(isHaveIDFA);
        facebookSdk->SetAdvertiserIdCollectionEnabled(isHaveIDFA);
        RaiseInitEvent(EventList::Service::FACEBOOK_LOADED);
    });
    InitAdsAfterGDPR(false, false);
}

void ServicesController::InitAdsAfterGDPR(bool, bool) {
    if (IsEditor()) {
        m_Ads = std::make_unique<AdsMock>(config->IsEditorAdsLoaded);
        EventController::RaiseEvent(EventList::Service::INIT_AD_DONE);
        return;
    }
    // On a device the mediation network, whatever config.IsNoAds says: that switch gates showing.
    if (!adNetworkSdk) adNetworkSdk = sdk::ads::StandInAdNetwork::Attach(engine::Runtime::Current());
    if (!adjustAdRevenue) adjustAdRevenue = std::make_shared<sdk::ads::StandInAdjustAdRevenue>();
    auto module = std::make_unique<ApplovinModule>(adNetworkSdk, adjustAdRevenue);
    module->Init(
        config->ApplovinConfig, config->AmazonConfig, true, true,
        [this](bool isInit) {
            if (isInit) RaiseInitEvent(EventList::Service::INIT_AD_DONE);
        },
        [this](std::string_view eventName, float value, const ParamMap* param) {
            PushEvent(eventName, {}, value, param);
        });
    m_Ads = std::move(module);
    engine::Log::Info("Ads:" + m_Ads->ToString());
    m_Ads->SetOnClick(AdsEnum::BANNER_BOTTOM, [this]() { PushEvent(CLICK_BANNER_ADS, 1.0f); });
}

void ServicesController::RaiseInitEvent(std::string_view sEvent) {
    if (m_IsInitializing) {
        m_InitEvents.emplace_back(sEvent);
        return;
    }
    EventController::RaiseEvent(sEvent, EventParam(std::any(this)));
}

// ---------------------------------------------------------------- stages

void ServicesController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent.empty() || gameEvent == EventList::Service::LOAD_SCENE) return;
    if (gameEvent == EventList::Service::FACEBOOK_LOADED) {
        PushCachedEvents();
        return;
    }
    if (gameEvent == EventList::Service::FIREBASE_LOADED) {
        PushCachedEvents();
        // The remote switch of the Firebase module comes with that module; the event already goes out.
        DataRemote().Load([this] { RaiseInitEvent(EventList::Service::REMOTE_CONFIG_LOADED); });
        return;
    }
    if (gameEvent == EventList::Service::INIT_AD_DONE) {
        Init();
        m_Ads->Load(bannerPos, nullptr);
        SetActiveBanner(bannerPos, true);
        // One loading loop per hub, however often the network reports its start.
        if (!m_IsLoadAdStarted) {
            m_IsLoadAdStarted = true;
            StartCoroutine(IE_LoadAd());
        }
    }
}

void ServicesController::BehaviourAwake() {
    if (m_isInitAwake) return;
    if (startLogCapture && !m_LogCapture) m_LogCapture = startLogCapture();
    MainThreadDispatcher::Instance().SetMainThread();
    Init();
    InitServices();
    StartTimeServer();
    StartCoroutine(IE_CountOneSec());
    m_isInitAwake = true;
}

// An address kept in the protected store wins over the deployment's, unless the run was pointed at a
// backend on purpose; likewise the deployment's check mode, when it names one, over the saved record's.
void ServicesController::StartTimeServer() {
    const bool isBackend = deployment && !deployment->backend.empty();
    std::string url = m_TimeServer->serverURL();
    if (!isBackend) url = m_DataSecure->GetString(SERVER_URL_KEY, url);
    m_TimeServer->SetServerURL(std::move(url));
    std::optional<TimeCheckType> forced = deployment ? deployment->timeCheckType : std::nullopt;
    m_TimeServer->SetCheckType(forced.value_or(m_ServiceData->timeCheckType));
    m_TimeServer->RequestTimeAuto(TIME_SERVER_PERIOD_SECONDS, [this](bool success) { OnTimeServer(success); });
}

void ServicesController::OnTimeServer(bool success) {
    if (!success) return;
    if (m_TimeServer->IsHaveTimeNow())
        engine::Log::Info("The server time is used: " + m_TimeServer->GetTimeNowToLocal().ToString());
    EventController::RaiseEvent(EventList::Service::UPDATE_TIME_SERVER);
}

void ServicesController::RequestTimeServer() {
    Init();
    m_TimeServer->RequestTimeNow([this](bool success) { OnTimeServer(success); });
}

void ServicesController::BehaviourStart() {
    m_IsInitializing = false;
    std::vector<std::string> events;
    events.swap(m_InitEvents);
    for (const std::string& e : events) EventController::RaiseEvent(e, EventParam(std::any(this)));
    // A store may answer on its own thread; the event goes out on the main thread.
    engine::Ref<ServicesController> self(this);
    IAP().ConnectInit([self] {
        MainThreadDispatcher::Instance().Post([self] {
            if (ServicesController* hub = self.get()) hub->RaiseInitEvent(EventList::Service::INIT_IAP_DONE);
        });
    });
}

void ServicesController::BehaviourUpdate(float) { MainThreadDispatcher::Instance().Drain(); }

void ServicesController::BehaviourPauseApp(bool isPaused) {
    if (isPaused) SaveData();
}

void ServicesController::BehaviourQuitApp() { SaveData(); }

engine::Routine ServicesController::IE_CountOneSec() {
    const engine::WaitForSecondsRealtime oneSec{1.0f};
    for (;;) {
        co_await oneSec;
        EventController::RaiseEvent(EventList::Service::COUNT_ONE_SEC, EventParam(std::any(this)));
    }
}

engine::Routine ServicesController::IE_LoadAd() {
    for (;;) {
        m_Ads->Load(AdsEnum::REWARD, nullptr);
        if (!m_ServiceData->isNoAds) m_Ads->Load(AdsEnum::INTERSTITIAL, nullptr);
        co_await engine::WaitForSecondsRealtime{LOAD_AD_INTERVAL};
    }
}

// ---------------------------------------------------------------- accessors and save

IDataService& ServicesController::DataNormal() {
    Init();
    return *m_DataNormal;
}

IDataService& ServicesController::DataSecure() {
    Init();
    return *m_DataSecure;
}

IDataService& ServicesController::DataRemote() {
    Init();
    return m_DataRemote ? *m_DataRemote : *m_DataNormal;
}

IJsonService& ServicesController::Json() {
    Init();
    return *m_Json;
}

ITimeService& ServicesController::Time() {
    Init();
    return *m_Time;
}

ITimeServer& ServicesController::TimeServer() {
    Init();
    return *m_TimeServer;
}

ILoginService& ServicesController::Login() {
    Init();
    BindPlaceholderServices();
    return *m_Login;
}

ILeaderBoardService& ServicesController::LeaderBoard() {
    Init();
    BindPlaceholderServices();
    return *m_LeaderBoard;
}

IScoreService& ServicesController::Score() {
    Init();
    BindPlaceholderServices();
    return *m_Score;
}

IReceiptVerifyService& ServicesController::ReceiptVerify() {
    Init();
    BindPlaceholderServices();
    return *m_ReceiptVerify;
}

bool ServicesController::IsHaveIDFA() const { return !m_UserIDFA.empty(); }

IAdsService& ServicesController::Ads() {
    Init();
    // Before the services start, asking for ads gets the placeholder: nothing is ever loaded.
    if (!m_Ads) m_Ads = std::make_unique<AdsMock>(false);
    return *m_Ads;
}

IInAppPurchaseService& ServicesController::IAP() {
    Init();
    // Asked for before the services start: the mock it would get then, made now.
    BindPlaceholderServices();
    return *m_IAP;
}

void ServicesController::SetIAPService(std::unique_ptr<IInAppPurchaseService> iap) {
    if (!iap) {
        engine::Log::Error("ServicesController: no purchase service given; the bound one stays");
        return;
    }
    Init();
    m_IAP = std::move(iap);
}

ServiceData& ServicesController::GetServiceData() {
    Init();
    return *m_ServiceData;
}

void ServicesController::SetAdsService(std::unique_ptr<IAdsService> ads) {
    if (!ads) {
        engine::Log::Error("ServicesController: no ad service given; the bound one stays");
        return;
    }
    Init();
    m_Ads = std::move(ads);
}

void ServicesController::SaveData() {
    Init();
    // Saved data is being wiped (developer menu): the hub's own pause and quit saves write nothing.
    if (const Zorvo::Game* game = Pool::Get<Zorvo::Game>(); game && game->isDebugReset) return;
    m_DataSecure->SetObject(SERVICE_DATA_KEY, *m_ServiceData);
    m_DataNormal->Save();
    m_DataSecure->Save();
}

// ---------------------------------------------------------------- ads

bool ServicesController::IsCanShowFullAds() { return m_AdsGate->IsCanShowFullAds(); }

bool ServicesController::IsCanShowFullAdsWithTime(float timeCondition) {
    return m_AdsGate->IsCanShowFullAdsWithTime(timeCondition);
}

void ServicesController::ShowFullAds(Action closeCallback, Action canShowCallback, Action cantShowCallback,
                                     std::string_view position) {
    m_AdsGate->ShowFullAds(std::move(closeCallback), std::move(canShowCallback), std::move(cantShowCallback), position);
}

bool ServicesController::ShowFullAdsWithTime(float timeCondition, Action closeCallback, Action canShowCallback,
                                             std::string_view position) {
    return m_AdsGate->ShowFullAdsWithTime(timeCondition, std::move(closeCallback), std::move(canShowCallback),
                                          position);
}

void ServicesController::ShowRewardAds(Action closeCallback, Action skipCallback, bool isResetInterCD) {
    m_AdsGate->ShowRewardAds(std::move(closeCallback), std::move(skipCallback), isResetInterCD);
}

bool ServicesController::IsRewardLoaded() { return m_AdsGate->IsRewardLoaded(); }

void ServicesController::ResetTimeShowFullAds() { m_AdsGate->ResetTimeShowFullAds(); }

bool ServicesController::IsConfigNoAds() {
    Init();
    engine::Log::Info("config:" + config->name);
    return config->IsNoAds;
}

void ServicesController::ActiveNoAds(bool isActive) {
    Init();
    m_AdsGate->ActiveNoAds(isActive);
}

void ServicesController::SetActiveBanner(AdsEnum bannerType, bool isActive) {
    Init();
    m_AdsGate->SetActiveBanner(bannerType, isActive);
}

float ServicesController::lastFullAdsTime() const { return m_AdsGate->lastFullAdsTime(); }

void ServicesController::SetEditorRewardLoaded(bool isLoaded) { m_AdsGate->SetEditorRewardLoaded(isLoaded); }

// ---------------------------------------------------------------- analytics

void ServicesController::PushEvent(const TrackingEvent::AnalyticEvent& evt) {
    ParamMap param = evt.GetParams();
    PushEvent(evt.Name(), {}, evt.GetValue(), &param);
}

void ServicesController::PushEvent(std::string_view eventName, std::string_view position, float value,
                                   const ParamMap* param) {
    Init();
    m_Analytics->Push(eventName, position, value, param, *m_ServiceData);
    if (onPushEvent) onPushEvent(eventName);
}

void ServicesController::PushCachedEvents() {
    if (m_Analytics) m_Analytics->PushCachedEvents();
}

void ServicesController::SetUserProperty(std::string_view name, std::string_view property) {
    Init();
    m_Analytics->SetUserProperty(name, property);
}

int32_t ServicesController::GetEventCount(std::string_view eventName) {
    Init();
    return m_Analytics->GetCount(eventName);
}

}  // namespace Zorvo
