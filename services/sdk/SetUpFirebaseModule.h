#pragma once
// Starts the Firebase SDK: checks its dependencies once and reports readiness.
//
// Policy: a second Init while the check runs only replaces the callback, so the check's answer goes to
// the callback given last; after the answer, Init reports the known result at once (with an error
// line: asking again is a caller's slip). The answer is handled on the main thread whatever thread the
// SDK answers on. Failure: a status other than "Available" is FailInit, with an error line naming it.
// Thread: main thread; the SDK's answer is posted to the main-thread dispatcher.
#include <memory>

#include "services/sdk/ISetUpSdkService.h"
#include "services/sdk/OutsideSdks.h"

namespace Zorvo {

class SetUpFirebaseModule final : public ISetUpSdkService {
public:
    explicit SetUpFirebaseModule(std::shared_ptr<IFirebaseSdk> sdk);
    ~SetUpFirebaseModule() override;

    void Init(Callback callback) override;
    SdkState GetState() const override { return m_State->state; }
    bool IsReady() const override { return m_State->state == SdkState::Initialized; }

private:
    // Shared with a pending answer, which finds it still there even if this module has gone.
    struct Shared {
        SdkState state = SdkState::NotInit;
        Callback callBack;
        bool isAlive = true;
    };

    std::shared_ptr<IFirebaseSdk> m_Sdk;
    std::shared_ptr<Shared> m_State;
};

}  // namespace Zorvo
