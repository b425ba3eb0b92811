#pragma once
// What the game needs of the outside analytics SDKs: Firebase Analytics, Facebook app events, the
// Adjust attribution SDK, and the sink of the game's own logging module. A build binds the platform's
// SDKs behind these; the desktop binds the stand-ins of this folder, and tests bind fakes they steer.
//
// Parameters are views: a call reads them before it returns and keeps none of them.
// Thread: every call is made on the main thread; a completion callback may come back on any thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace sdk {

// A Firebase event parameter: Firebase takes text, 64-bit integers and doubles only.
struct FirebaseParameter {
    std::string_view name;
    std::variant<std::string_view, int64_t, double> value;
};

// A parameter as the game's own map holds it, for Facebook and the logging sink.
struct EventParameter {
    std::string_view name;
    std::variant<int32_t, int64_t, float, double, std::string_view, bool> value;
};

class IFirebaseSdk {
public:
    using DependencyCallback = std::function<void(std::string status)>;
    // The status text the SDK gives when every dependency is there.
    static constexpr const char* AVAILABLE = "Available";
    // The SDK's predefined parameter names.
    static constexpr std::string_view PARAMETER_VALUE = "value";
    static constexpr std::string_view PARAMETER_CURRENCY = "currency";

    virtual ~IFirebaseSdk() = default;
    // Checks (and where it can, fixes) what the SDK needs; answers with a status text.
    virtual void CheckAndFixDependencies(DependencyCallback callback) = 0;
    virtual std::string AppId() const = 0;
    virtual void LogEvent(std::string_view name, std::span<const FirebaseParameter> parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view property) = 0;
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
    // Only once initialized.
    virtual void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                             std::span<const EventParameter> parameters) = 0;
    virtual void LogPurchase(float amount, std::string_view currency) = 0;
};

enum class AdjustEnvironment { Sandbox, Production };
enum class AdjustLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

struct AdjustConfig {
    std::string appToken;
    AdjustEnvironment environment = AdjustEnvironment::Production;
    bool allowSuppressLogLevel = false;
    bool preinstallTracking = false;
    AdjustLogLevel logLevel = AdjustLogLevel::Info;
    bool sendInBackground = false;
    bool eventBuffering = false;
    bool launchDeferredDeeplink = true;
};

struct AdjustEvent {
    std::string_view token;
    // With a revenue, in `currency`.
    std::optional<double> revenue;
    std::string_view currency;
};

class IAdjustSdk {
public:
    virtual ~IAdjustSdk() = default;
    virtual void Start(const AdjustConfig& config) = 0;
    virtual void TrackEvent(const AdjustEvent& event) = 0;
    // The partner data-sharing setting.
    virtual void TrackThirdPartySharing(bool isEnabled) = 0;
    virtual std::string SdkVersion() const = 0;
    // Revenue of one shown ad, as the mediation network reported it (`source`: the network's SDK).
    virtual void TrackAdRevenue(std::string_view source, double amount, std::string_view currency,
                                std::string_view network, std::string_view adUnit, std::string_view placement) = 0;
};

// Where the logging module's events go besides the log.
class IAnalyticsLogSink {
public:
    virtual ~IAnalyticsLogSink() = default;
    virtual void LogEvent(std::string_view name, float value, std::span<const EventParameter> parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view property) = 0;
};

}  // namespace sdk
