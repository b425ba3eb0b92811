/*
 * Runs one start of the SDK as a small state machine whose state lives in a shared record, not in
 * the module, because the answer can arrive after the module is destroyed. Init moves the record
 * to Initializing and hands the SDK a callback; that callback posts to the main thread, where the
 * record is checked, the outcome stored and the caller told.
 */
#include "services/sdk/SetUpFacebookModule.h"

#include "platform/engine/Log.h"
#include "services/hub/MainThreadDispatcher.h"
#include "services/sdk/OutsideSdks.h"

namespace Zorvo {

namespace {

// An empty callback posts nothing. On the main thread the post runs at once, so the caller may
// hear the result before Init returns.
void PostCallback(ISetUpSdkService::Callback callback, bool isReady) {
    if (!callback) return;
    MainThreadDispatcher::Instance().Post([callback = std::move(callback), isReady] { callback(isReady); });
}

}  // namespace

SetUpFacebookModule::SetUpFacebookModule(std::shared_ptr<IFacebookSdk> sdk)
    : m_Sdk(std::move(sdk)), m_State(std::make_shared<Shared>()) {}

// A pending answer holds the record but not the module; this flag is how it learns to stop.
SetUpFacebookModule::~SetUpFacebookModule() { m_State->isAlive = false; }

// Asks the SDK, not the record, so this can be true while GetState still says NotInit, as when the
// SDK was up before Init.
bool SetUpFacebookModule::IsReady() const { return m_Sdk->IsInitialized(); }

void SetUpFacebookModule::Init(Callback callback) {
    if (m_State->state == SdkState::Initialized) {
        engine::Log::Info("Call Init Facebook but initialized");
        return;
    }
    if (m_State->state == SdkState::Initializing) {
        engine::Log::Info("Call Init Facebook while initializing");
        return;
    }
    if (m_Sdk->IsInitialized()) {
        m_State->state = SdkState::Initialized;
        m_Sdk->ActivateApp();
        engine::Log::Info("Facebook init done");
        PostCallback(std::move(callback), true);
        return;
    }
    // Set before the SDK is called: an answer given at once would otherwise have its Initialized
    // overwritten by Initializing, and later calls to Init would be turned away.
    m_State->state = SdkState::Initializing;
    std::shared_ptr<Shared> shared = m_State;
    // Weak: the SDK keeps the callback it is given, and a strong hold on itself there would never end.
    std::weak_ptr<IFacebookSdk> weakSdk = m_Sdk;
    // The SDK may finish on its own thread; the rest happens on the main thread.
    m_Sdk->Init([shared, weakSdk, callback = std::move(callback)]() mutable {
        MainThreadDispatcher::Instance().Post([shared, weakSdk, callback = std::move(callback)] {
            std::shared_ptr<IFacebookSdk> sdk = weakSdk.lock();
            if (!shared->isAlive || !sdk) return;
            const bool initialised = sdk->IsInitialized();
            if (initialised) {
                shared->state = SdkState::Initialized;
                sdk->ActivateApp();
                engine::Log::Info("Facebook init done");
            } else {
                // Back to NotInit before the callback runs, so the callback itself may call Init
                // to try again.
                shared->state = SdkState::NotInit;
                engine::Log::Error("Facebook init fail");
            }
            engine::Log::Warning("Facebook SDK Version: " + sdk->SdkVersion());
            const std::string appId = sdk->AppId();
            // Only spaces and tabs count as blank here.
            const bool isBlank = appId.find_first_not_of(" \t") == std::string::npos;
            engine::Log::Warning("Facebook AppID: " + (isBlank ? std::string("null") : appId));
            if (callback) callback(initialised);
        });
    });
}

}  // namespace Zorvo
