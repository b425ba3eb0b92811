#pragma once
// The analytics SDKs of a desktop build, which has neither: Firebase reports its dependencies there at
// once, Facebook starts at once, so the start-up runs its whole course and the analytics modules stop
// caching. Nothing is sent anywhere. Thread: main thread; both answer on the calling thread.
#include "services/sdk/OutsideSdks.h"

namespace Zorvo {

class DesktopFirebaseSdk final : public IFirebaseSdk {
public:
    void CheckAndFixDependencies(DependencyCallback callback) override {
        if (callback) callback(AVAILABLE);
    }
    std::string AppId() const override { return "desktop"; }
};

class DesktopFacebookSdk final : public IFacebookSdk {
public:
    bool IsInitialized() const override { return m_IsInitialized; }
    void Init(std::function<void()> onInitComplete) override {
        m_IsInitialized = true;
        if (onInitComplete) onInitComplete();
    }
    void ActivateApp() override {}
    std::string SdkVersion() const override { return "desktop"; }
    std::string AppId() const override { return {}; }
    void SetAdvertiserTrackingEnabled(bool enabled) override { isAdvertiserTrackingEnabled = enabled; }
    void SetAdvertiserIdCollectionEnabled(bool enabled) override { isAdvertiserIdCollectionEnabled = enabled; }

    bool isAdvertiserTrackingEnabled = false;
    bool isAdvertiserIdCollectionEnabled = false;

private:
    bool m_IsInitialized = false;
};

}  // namespace Zorvo
