/*
 * Answers the consent question from the stored preference or, failing that, by starting the ad SDK
 * and reading the configuration it reports. CheckConsent parks the caller's callback in a member;
 * the SDK's notice then travels through a posted action to OnSdkInitCallback, which answers it.
 * Init has to come before CheckConsent, since without a configuration the app id stays empty and
 * an unsettled question is answered false.
 */
#include "services/consent/ApplovinConsentModule.h"

#include <string>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/sdk/ads/AdNetworkSdk.h"
#include "util/TextTrim.h"

namespace Zorvo {

ApplovinConsentModule::ApplovinConsentModule(std::shared_ptr<sdk::ads::IAdNetworkSdk> sdk, PostToMain postToMain)
    : m_Sdk(std::move(sdk)), m_PostToMain(std::move(postToMain)) {}

ApplovinConsentModule::~ApplovinConsentModule() = default;

void ApplovinConsentModule::CheckConsent(ConsentStateCallback onConsentState) {
    if (IsHaveConsent()) {
        if (onConsentState) onConsentState(true);
        return;
    }
    std::string appId;
    if (m_ApplovinConfig) {
        const bool android =
            engine::ConfigPlatform(engine::Application::Get().platform) == engine::RuntimePlatform::Android;
        AdsPlatformConfig& platform = android ? m_ApplovinConfig->android : m_ApplovinConfig->ios;
        platform.appID = std::string(TrimWhiteSpace(platform.appID));
        appId = platform.appID;
    }
    m_OnConsentState = std::move(onConsentState);
    if (appId.empty()) {
        engine::Log::Error("Applovin ID null, cannot init SDK for Consent");
        // The callback is moved out before it runs, so the member is already empty if the callee
        // calls back into this module.
        if (auto callback = std::exchange(m_OnConsentState, nullptr)) callback(false);
        return;
    }
    if (!m_Sdk || !m_PostToMain) {
        engine::Log::Error("ApplovinConsentModule: no ad SDK to ask; the consent question is shown");
        if (auto callback = std::exchange(m_OnConsentState, nullptr)) callback(false);
        return;
    }
    m_Sdk->SetSdkKey(appId);
    // Set before the SDK starts, because OnSdkInitCallback drops a notice that finds no
    // subscription.
    m_IsSubscribed = true;
    // `post` is a copy, so the SDK's thread does not read the module's members. The liveness token
    // is tested inside the posted action, on the thread that owns the module, and the
    // configuration is copied because the reference may not outlast the notice.
    m_Sdk->InitializeSdk([this, alive = std::weak_ptr<char>(m_Alive),
                          post = m_PostToMain](const sdk::ads::SdkConfiguration& configuration) {
        // On the SDK's thread: only the hand-off happens here.
        post([this, alive, configuration] {
            if (!alive.expired()) OnSdkInitCallback(configuration);
        });
    });
}

void ApplovinConsentModule::OnSdkInitCallback(const sdk::ads::SdkConfiguration& configuration) {
    if (!m_IsSubscribed) return;
    m_IsSubscribed = false;
    engine::Log::Info(std::string("Consent: the ad SDK says the consent dialog state is ") +
                      sdk::ads::ConsentDialogStateName(configuration.consentDialogState) + " (country " +
                      (configuration.countryCode.empty() ? std::string("unknown") : configuration.countryCode) + ")");
    const bool doesNotApply = configuration.consentDialogState == sdk::ads::ConsentDialogState::DoesNotApply;
    if (doesNotApply) SetAcceptConsent();
    if (auto callback = std::exchange(m_OnConsentState, nullptr)) callback(doesNotApply);
}

}  // namespace Zorvo
