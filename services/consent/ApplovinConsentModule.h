#pragma once
// The consent service on a device: the ad mediation SDK decides whether a consent dialog applies in
// the player's region; where it does not, consent counts as given and is stored.
//
//   ApplovinConsentModule consent(sdk, [handOff](auto action) { handOff->Post(std::move(action)); });
//   consent.Init(adsConfig);
//   consent.CheckConsent([](bool isHaveConsent) { ... });
//
// Policy: a stored answer (IS_ACCEPT_CONSENT, any value) answers true at once and the SDK is not
// started. Otherwise this platform's app id (Android's on a desktop, Application.h) is trimmed and
// written back into the configuration; an empty one logs "Applovin ID null, cannot init SDK for
// Consent" and answers false, so the player is asked. A non-empty one becomes the SDK key and the SDK
// is started; its initialised notice is heard once (the handler unsubscribes itself): a dialog that
// does not apply stores the answer and answers true, an undetermined one or one that applies answers
// false. Nothing times out: an SDK that never answers leaves the question open.
// Thread: main thread. The SDK's notice arrives on its own thread and is handed to `postToMain`,
// which must run it later on the main thread (the stored answer and the callback are the main
// thread's). A notice still on its way when the module goes does nothing.
// Failure: log lines; no SDK given is an error line and the answer false.
#include <functional>
#include <memory>

#include "services/ads/AdsConfig.h"
#include "services/consent/StoredConsent.h"

namespace sdk::ads {
class IAdNetworkSdk;
struct SdkConfiguration;
}  // namespace sdk::ads

namespace Zorvo {

class ApplovinConsentModule final : public StoredConsent {
public:
    using PostToMain = std::function<void(std::function<void()> action)>;

    ApplovinConsentModule(std::shared_ptr<sdk::ads::IAdNetworkSdk> sdk, PostToMain postToMain);
    ~ApplovinConsentModule() override;
    ApplovinConsentModule(const ApplovinConsentModule&) = delete;
    ApplovinConsentModule& operator=(const ApplovinConsentModule&) = delete;

    // The ids to read; the trimmed app id is written back into it.
    void Init(std::shared_ptr<AdsConfig> adsConfig) { m_ApplovinConfig = std::move(adsConfig); }
    void CheckConsent(ConsentStateCallback onConsentState) override;
    // The SDK's initialised notice, on the main thread.
    void OnSdkInitCallback(const sdk::ads::SdkConfiguration& configuration);

    bool isSubscribed() const { return m_IsSubscribed; }

private:
    std::shared_ptr<sdk::ads::IAdNetworkSdk> m_Sdk;
    PostToMain m_PostToMain;
    std::shared_ptr<AdsConfig> m_ApplovinConfig;
    ConsentStateCallback m_OnConsentState;
    bool m_IsSubscribed = false;
    // Expires with the module: a notice on its way to the main thread finds it gone.
    std::shared_ptr<char> m_Alive = std::make_shared<char>();
};

}  // namespace Zorvo
