#pragma once
// What the set-up services need of the analytics SDKs, so a build binds the platform's own SDK, or the
// desktop's stand-in (DesktopSdks.h), and a test one it steers.
// Thread: the calls are made on the main thread; an answer may come back on any thread.
#include <functional>
#include <string>

namespace Zorvo {

class IFirebaseSdk {
public:
    using DependencyCallback = std::function<void(std::string status)>;
    // The status text the SDK gives when every dependency is there.
    static constexpr const char* AVAILABLE = "Available";

    virtual ~IFirebaseSdk() = default;
    // Checks (and where it can, fixes) what the SDK needs; answers with a status text.
    virtual void CheckAndFixDependencies(DependencyCallback callback) = 0;
    virtual std::string AppId() const = 0;
};

class IFacebookSdk {
public:
    virtual ~IFacebookSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Starts the SDK with its settings asset's values and locale "en_US"; `onInitComplete` when done.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual std::string SdkVersion() const = 0;
    // Blank when the settings asset names none.
    virtual std::string AppId() const = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    virtual void SetAdvertiserIdCollectionEnabled(bool enabled) = 0;
};

}  // namespace Zorvo
