/*
 * Holds the start-up until consent is settled: StartGetConsent keeps the completion callback,
 * prepares the screen and asks a consent service, whose answer either goes straight to Accept or
 * wires up the buttons. m_OnGetDone doubles as the running flag, so a second start is refused
 * while it is set, and a late answer or repeated click does nothing once it is empty. Update must
 * keep running while the flow waits, because an answer from the SDK's thread is delivered only
 * when the hand-off is drained there.
 */
#include "services/consent/ConsentController.h"

#include <cmath>
#include <utility>

#include "core/base/Controllers.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/sdk/ads/StandInAdNetwork.h"
#include "services/consent/ApplovinConsentModule.h"
#include "services/consent/ConsentMock.h"
#include "services/deployment/DeploymentSettings.h"
#include "services/hub/MainThreadDispatcher.h"
#include "services/hub/ServicesConfig.h"
#include "services/hub/ServicesController.h"
#include "ui/consent/ConsentScreenBuilder.h"

namespace Zorvo {

namespace {

// Turning a little every frame for a long time must not let rounding grow the quaternion.
engine::Quat Normalized(engine::Quat q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A zero, infinite or NaN length cannot be divided out, so the rotation restarts from
    // identity.
    if (length <= 0 || !std::isfinite(length)) return engine::Quat::identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace

ConsentController::ConsentController() : m_HandOff(std::make_shared<MainThreadDispatcher>()) {}

ConsentController::~ConsentController() = default;

void ConsentController::UseScreen(const ConsentScreenObjects& screen) {
    canvasConsent = screen.canvas;
    loadingObj = screen.loading;
    panelConsent = screen.panel;
    btnConsentURL = screen.privacy;
    btnAccept = screen.accept;
}

void ConsentController::StartGetConsent(std::function<void()> onComplete) {
    ServicesController* hub = Controllers::Get<ServicesController>();
    if (!hub || !hub->config)
        engine::Log::Error(
            "ConsentController: no services configuration (the hub is missing or has none); the "
            "consent question is shown");
    // Without a hub the flow still runs on a null configuration: outside the editor the module
    // then finds no app id and, unless an answer is stored, reports false.
    StartGetConsent(hub ? hub->config : nullptr, std::move(onComplete));
}

void ConsentController::StartGetConsent(std::shared_ptr<ServicesConfig> config, std::function<void()> onGetDone) {
    if (m_OnGetDone) {
        engine::Log::Error("ConsentController: the consent flow is already running");
        return;
    }
    // Set before the service is asked: the mock and a stored answer call back inside CheckConsent,
    // and OnConsentAnswer ignores an answer that finds this empty.
    m_OnGetDone = std::move(onGetDone);
    SetActive(canvasConsent.get(), true);
    SetActive(panelConsent.get(), false);
    SetActive(loadingObj.get(), true);

    if (engine::Application::Get().isEditor) {
        m_ConsentService = std::make_unique<ConsentMock>();
    } else {
        // The hand-off is captured weakly, so an action that arrives after this component has
        // released it is dropped.
        auto module = std::make_unique<ApplovinConsentModule>(
            NetworkToAsk(), [handOff = std::weak_ptr<MainThreadDispatcher>(m_HandOff)](std::function<void()> action) {
                if (auto target = handOff.lock()) target->Post(std::move(action));
            });
        // The module trims the id in the hub's own configuration, as the ads module later reads it.
        if (config) module->Init(std::shared_ptr<AdsConfig>(config, &config->ApplovinConfig));
        m_ConsentService = std::move(module);
    }
    // The answer can come many frames later, so the component is looked up again at that moment
    // instead of being captured as a bare pointer.
    engine::Ref<ConsentController> self(this);
    m_ConsentService->CheckConsent([self](bool isHaveConsent) {
        if (ConsentController* c = self.get()) c->OnConsentAnswer(isHaveConsent);
    });
}

std::shared_ptr<sdk::ads::IAdNetworkSdk> ConsentController::NetworkToAsk() {
    ServicesController* hub = Controllers::Get<ServicesController>();
    // A network set on this component wins over the hub's for the question, but a different one
    // already in the hub is left in place.
    if (!adNetworkSdk && hub) adNetworkSdk = hub->adNetworkSdk;
    if (!adNetworkSdk) adNetworkSdk = sdk::ads::StandInAdNetwork::Attach(engine::Runtime::Current());
    // One network for the run: the hub starts its ads on the one that answered here.
    if (hub && !hub->adNetworkSdk) hub->adNetworkSdk = adNetworkSdk;
    return adNetworkSdk;
}

void ConsentController::OnConsentAnswer(bool isHaveConsent) {
    if (!m_OnGetDone) return;
    if (isHaveConsent) {
        Accept();
        return;
    }
    SetActive(panelConsent.get(), true);
    SetActive(loadingObj.get(), false);
    engine::Ref<ConsentController> self(this);
    if (engine::ui::Button* privacy = btnConsentURL.get()) {
        // Cleared first, since a second run of the flow on the same screen would add another
        // listener and one click would open the page twice.
        privacy->onClick.RemoveAllListeners();
        privacy->onClick.AddListener([self] {
            if (ConsentController* c = self.get()) c->OpenPrivacyPage();
        });
    } else {
        engine::Log::Error("ConsentController: the consent screen has no privacy button");
    }
    engine::ui::Button* accept = btnAccept.get();
    if (!accept) {
        engine::Log::Error(
            "ConsentController: the consent screen has no accept button; the game goes on without "
            "an answer");
        SetActive(canvasConsent.get(), false);
        // Release is called without Accept, so no consent is recorded that the player did not
        // give, and the next check asks again.
        Release();
        return;
    }
    accept->onClick.RemoveAllListeners();
    accept->onClick.AddListener([self] {
        if (ConsentController* c = self.get()) c->Accept();
    });
}

void ConsentController::Accept() {
    if (!m_OnGetDone) return;
    // Stored before the release, so whatever the completion callback starts already finds the
    // answer.
    m_ConsentService->SetAcceptConsent();
    SetActive(canvasConsent.get(), false);
    Release();
}

void ConsentController::Release() {
    // The member is emptied before the call, so isWaiting() is already false inside the callback
    // and it cannot run twice.
    if (auto done = std::exchange(m_OnGetDone, nullptr)) done();
}

void ConsentController::OpenPrivacyPage() const {
    const ServicesController* hub = Controllers::Get<ServicesController>();
    const DeploymentSettings* deployment = hub ? hub->deployment.get() : nullptr;
    if (!deployment || deployment->privacyPolicy.empty()) {
        engine::Log::Error("ConsentController: no privacy page is set (deployment setting privacyPolicy)");
        return;
    }
    engine::Application::Get().OpenURL(deployment->privacyPolicy);
}

void ConsentController::Update() {
    // Posted answers run inside this call, so OnConsentAnswer may show or hide the screen objects
    // before the spinner is turned.
    m_HandOff->Drain();
    if (engine::GameObject* spinner = loadingObj.get()) {
        engine::Transform& t = spinner->transform();
        // At 150 degrees per second, a frame of 0.02 s turns the spinner by 3 degrees. Unscaled
        // time keeps it turning while the game's time scale is 0.
        const float degrees = LOADING_DEGREES_PER_SECOND * engine::Time::Get().unscaledDeltaTime;
        t.SetLocalRotation(Normalized(t.localRotation() * engine::Quat::AngleAxis(degrees, LOADING_AXIS)));
    }
}

}  // namespace Zorvo
