#pragma once
// Starts one outside SDK and says whether it is ready.
//
//   setUp.Init([](bool ready) { if (ready) ...; });   // called back once, on the main thread
//
// Implementations: SetUpSdkMock (no SDK: refuses at once), SetUpFirebaseModule, SetUpFacebookModule.
#include <functional>

#include "services/sdk/SdkState.h"

namespace Zorvo {

class ISetUpSdkService {
public:
    using Callback = std::function<void(bool isReady)>;

    virtual ~ISetUpSdkService() = default;
    virtual void Init(Callback callback) = 0;
    virtual SdkState GetState() const = 0;
    virtual bool IsReady() const = 0;
};

// No SDK behind it: every start fails at once.
class SetUpSdkMock final : public ISetUpSdkService {
public:
    void Init(Callback callback) override {
        if (callback) callback(false);
    }
    SdkState GetState() const override { return SdkState::FailInit; }
    bool IsReady() const override { return false; }
};

}  // namespace Zorvo
