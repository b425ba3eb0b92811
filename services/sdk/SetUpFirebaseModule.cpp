/*
 * Checks the SDK's dependencies once and keeps both the outcome and the latest callback in a
 * record shared with the pending answer. Init stores the callback, then either reports a known
 * result, waits for the running check, or starts one. The answer returns through the main-thread
 * dispatcher, settles the state and calls whichever callback is stored by then.
 */
#include "services/sdk/SetUpFirebaseModule.h"

#include "platform/engine/Log.h"
#include "services/hub/MainThreadDispatcher.h"
#include "services/sdk/OutsideSdks.h"

namespace Zorvo {

SetUpFirebaseModule::SetUpFirebaseModule(std::shared_ptr<IFirebaseSdk> sdk)
    : m_Sdk(std::move(sdk)), m_State(std::make_shared<Shared>()) {}

SetUpFirebaseModule::~SetUpFirebaseModule() { m_State->isAlive = false; }

void SetUpFirebaseModule::Init(Callback callback) {
    // Stored before the state is looked at, so even a call made during the check takes effect. An
    // empty callback replaces too: Init(a) and then Init with none leaves a unheard.
    m_State->callBack = std::move(callback);
    const Callback& cb = m_State->callBack;
    switch (m_State->state) {
        // Final for this module: no path leads from FailInit back to NotInit, so the check is not
        // repeated.
        case SdkState::FailInit:
            engine::Log::Error("Call Init Firebase but already fail initialized");
            if (cb) cb(false);
            return;
        case SdkState::Initialized:
            engine::Log::Error("Call Init Firebase but initialized");
            engine::Log::Warning("Firebase App ID:" + m_Sdk->AppId());
            if (cb) cb(true);
            return;
        case SdkState::Initializing: engine::Log::Error("Call Init Firebase while initializing"); return;
        case SdkState::NotInit: break;
    }
    // Must precede the check, since an answer handled inside that call would have its result
    // overwritten.
    m_State->state = SdkState::Initializing;
    std::shared_ptr<Shared> shared = m_State;
    // Weak: the SDK keeps the callback it is given, and a strong hold on itself there would never end.
    std::weak_ptr<IFirebaseSdk> weakSdk = m_Sdk;
    m_Sdk->CheckAndFixDependencies([shared, weakSdk](std::string status) {
        MainThreadDispatcher::Instance().Post([shared, weakSdk, status = std::move(status)] {
            std::shared_ptr<IFirebaseSdk> sdk = weakSdk.lock();
            if (!shared->isAlive || !sdk) return;
            const bool ok = status == IFirebaseSdk::AVAILABLE;
            // Settled before the callback runs, so an Init made from it gets the known result
            // instead of starting a second check.
            shared->state = ok ? SdkState::Initialized : SdkState::FailInit;
            if (ok)
                engine::Log::Warning("Firebase App ID:" + sdk->AppId());
            else
                engine::Log::Error("Could not resolve all Firebase dependencies: " + status);
            // Copied: the callback may start another Init, which replaces the remembered one.
            Callback cb = shared->callBack;
            if (cb) cb(ok);
        });
    });
}

}  // namespace Zorvo
