#pragma once
// Starts the Facebook SDK once and reports whether it came up.
//
// Policy: Init while started or starting logs why and calls nothing back. An SDK already up is taken
// as it is. A start that fails goes back to NotInit, so a later Init tries again. Failure: a failed
// start is an error line; the callback still hears false. Thread: main thread; the SDK's answer and
// the callback are posted to the main-thread dispatcher (run at once when posted from the main
// thread). A module gone before the answer calls nothing back.
#include <memory>

#include "services/sdk/ISetUpSdkService.h"
#include "services/sdk/OutsideSdks.h"

namespace Zorvo {

class SetUpFacebookModule final : public ISetUpSdkService {
public:
    explicit SetUpFacebookModule(std::shared_ptr<IFacebookSdk> sdk);
    ~SetUpFacebookModule() override;

    void Init(Callback callback) override;
    SdkState GetState() const override { return m_State->state; }
    bool IsReady() const override;

private:
    struct Shared {
        SdkState state = SdkState::NotInit;
        bool isAlive = true;
    };

    std::shared_ptr<IFacebookSdk> m_Sdk;
    std::shared_ptr<Shared> m_State;
};

}  // namespace Zorvo
