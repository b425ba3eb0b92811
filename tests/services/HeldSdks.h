/*
 * Stands in for the Firebase, Facebook and Adjust interfaces with objects that do no work of their
 * own. Firebase and Facebook keep the callback passed at their start, and a test runs it when it
 * wants the start to finish, so the time in between can be examined. Event, property and purchase
 * calls are appended to public vectors in call order. Text that arrives as a view is copied into
 * strings, because the caller's buffer may be gone by the time the test looks.
 */
#pragma once
// Analytics SDKs a test steers: starts wait for the test's answer, and every analytics call is
// recorded, values copied, so a test reads exactly what each SDK was handed.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "services/sdk/OutsideSdks.h"

namespace svctest {

using namespace Zorvo;

// A parameter as handed to an SDK, with its text copied.
using HeldValue = std::variant<int32_t, int64_t, float, double, std::string, bool>;
using HeldParams = std::vector<std::pair<std::string, HeldValue>>;

// Visits each parameter's variant and stores the value under its own type, so an int64_t of 5
// stays an int64_t and a test can tell it from an int32_t. Order and duplicate names are kept.
template <class P>
HeldParams CopyParams(std::span<const P> parameters) {
    HeldParams out;
    for (const P& p : parameters)
        std::visit(
            [&](const auto& v) {
                // A string_view does not convert to std::string implicitly, so text needs its own
                // branch.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>)
                    out.emplace_back(std::string(p.name), std::string(v));
                else
                    out.emplace_back(std::string(p.name), v);
            },
            p.value);
    return out;
}

// An empty value means that none was passed, which differs from a value of 0. Firebase events
// leave it empty.
struct HeldEvent {
    std::string name;
    std::optional<float> value;
    HeldParams params;
};

// Holds the dependency check until the test answers it.
class HeldFirebase final : public IFirebaseSdk {
public:
    // A second check replaces the stored callback, so only the latest can be answered; the counter
    // still shows both.
    void CheckAndFixDependencies(DependencyCallback callback) override {
        ++checks;
        pending = std::move(callback);
    }
    std::string AppId() const override { return "1:app"; }
    // Needs an earlier check, since calling an empty std::function throws. The callback is kept,
    // so it can be answered again.
    void Answer(const std::string& status) { pending(status); }
    void LogEvent(std::string_view name, std::span<const sdk::FirebaseParameter> parameters) override {
        events.push_back({std::string(name), std::nullopt, CopyParams(parameters)});
    }
    void SetUserProperty(std::string_view name, std::string_view property) override {
        // Setting the same property twice leaves two entries, so the order of changes stays
        // visible.
        properties.emplace_back(std::string(name), std::string(property));
    }

    DependencyCallback pending;
    int checks = 0;
    std::vector<HeldEvent> events;
    std::vector<std::pair<std::string, std::string>> properties;
};

// Holds the start until the test sets `initialized` and calls `pending`.
class HeldFacebook final : public IFacebookSdk {
public:
    bool IsInitialized() const override { return initialized; }
    // Does not touch `initialized`; set that before calling `pending`, so a callback that asks
    // IsInitialized sees true.
    void Init(std::function<void()> done) override {
        ++inits;
        pending = std::move(done);
    }
    void ActivateApp() override { ++activations; }
    std::string SdkVersion() const override { return "17.0"; }
    std::string AppId() const override { return appId; }
    // Keeps just the last value, and false is also what stands before the first call.
    void SetAdvertiserTrackingEnabled(bool enabled) override { tracking = enabled; }
    void SetAdvertiserIdCollectionEnabled(bool enabled) override { idCollection = enabled; }
    void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                     std::span<const sdk::EventParameter> parameters) override {
        events.push_back({std::string(name), valueToSum, CopyParams(parameters)});
    }
    void LogPurchase(float amount, std::string_view currency) override {
        purchases.emplace_back(amount, std::string(currency));
    }

    bool initialized = false, tracking = false, idCollection = false;
    std::string appId = "42";
    std::function<void()> pending;
    int inits = 0, activations = 0;
    std::vector<HeldEvent> events;
    std::vector<std::pair<float, std::string>> purchases;
};

// Records the start and every event.
class HeldAdjust final : public IAdjustSdk {
public:
    struct Tracked {
        std::string token;
        std::optional<double> revenue;
        std::string currency;
    };
    // Each start adds a config, so the vector's size tells how often it was started.
    void Start(const sdk::AdjustConfig& c) override { configs.push_back(c); }
    void TrackEvent(const sdk::AdjustEvent& e) override {
        events.push_back({std::string(e.token), e.revenue, std::string(e.currency)});
    }
    void TrackThirdPartySharing(bool isEnabled) override { sharing.push_back(isEnabled); }
    std::string SdkVersion() const override { return "4.38.0"; }
    // Ad revenue is accepted and dropped; the override is there to fulfil the interface.
    void TrackAdRevenue(std::string_view, double, std::string_view, std::string_view, std::string_view,
                        std::string_view) override {}

    std::vector<sdk::AdjustConfig> configs;
    std::vector<Tracked> events;
    std::vector<bool> sharing;
};

}  // namespace svctest
