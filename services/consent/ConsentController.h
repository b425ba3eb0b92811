#pragma once
// The consent screen's behaviour: while the event bus holds its start-up back, it asks the consent
// service whether consent is settled and either lets the start-up go on at once or shows the
// question until the player accepts.
//
//   consent.UseScreen(ConsentScreenBuilder::Build(root));  // or set the five objects one by one
//   consent.adNetworkSdk = network;                         // optional, see below
//   // the bus finds it and calls StartGetConsent(onComplete) during its set-up
//
// Policy: the flow starts with the canvas shown, the panel hidden and the spinner shown. Consent
// settled: the answer is stored (again), the canvas hidden, the start-up released. Not settled: the
// panel shown and the spinner hidden; the privacy button opens the privacy page (the deployment's
// `privacyPolicy`) through Application::OpenURL and leaves the panel up; the accept button stores the
// answer, hides the canvas and releases the start-up. No decline, no time-out. The spinner turns
// about (0, 0, -1) at LOADING_DEGREES_PER_SECOND of unscaled time every frame this component runs,
// shown or not. Inside the editor the service is the ConsentMock, elsewhere the
// ApplovinConsentModule over `adNetworkSdk` (none set: the hub's; none there either: a stand-in
// network attached to the runtime, which the hub then uses too).
//
// Thread: main thread. The SDK answers on its own thread, and the hub's dispatcher is not drained
// while the bus holds back (no per-frame stage reaches the hub), so the answer crosses through this
// component's own hand-off, drained in its Update: the screen objects change on the main thread only.
// Failure: a missing hub, configuration or privacy page is an error line; without an accept button
// the flow is released at once (the player could never go on), with an error line and nothing stored.
#include <functional>
#include <memory>

#include "core/base/_BaseBehaviour.h"
#include "core/event/IConsentController.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}
namespace sdk::ads {
class IAdNetworkSdk;
}

namespace Zorvo {

class IConsentService;
class MainThreadDispatcher;
class ServicesConfig;
struct ConsentScreenObjects;

class ConsentController : public _BaseBehaviour, public IConsentController {
public:
    static constexpr float LOADING_DEGREES_PER_SECOND = 150;
    static constexpr engine::Vec3 LOADING_AXIS{0, 0, -1};

    ConsentController();
    ~ConsentController() override;

    // --- set in the scene
    engine::Ref<engine::GameObject> canvasConsent;
    engine::Ref<engine::GameObject> loadingObj;
    engine::Ref<engine::GameObject> panelConsent;
    engine::Ref<engine::ui::Button> btnConsentURL;
    engine::Ref<engine::ui::Button> btnAccept;
    std::shared_ptr<sdk::ads::IAdNetworkSdk> adNetworkSdk;
    // Sets the five objects from a screen the builder made.
    void UseScreen(const ConsentScreenObjects& screen);

    // The bus's call: the services configuration is the hub's (Controllers).
    void StartGetConsent(std::function<void()> onComplete) override;
    void StartGetConsent(std::shared_ptr<ServicesConfig> config, std::function<void()> onGetDone);

    // The service the flow asks; null before StartGetConsent.
    IConsentService* consentService() const { return m_ConsentService.get(); }
    // The flow has not released the start-up yet.
    bool isWaiting() const { return static_cast<bool>(m_OnGetDone); }

protected:
    void Update() override;

private:
    void OnConsentAnswer(bool isHaveConsent);
    void Accept();
    void OpenPrivacyPage() const;
    void Release();
    std::shared_ptr<sdk::ads::IAdNetworkSdk> NetworkToAsk();

    std::unique_ptr<IConsentService> m_ConsentService;
    std::function<void()> m_OnGetDone;
    std::shared_ptr<MainThreadDispatcher> m_HandOff;
};

}  // namespace Zorvo
