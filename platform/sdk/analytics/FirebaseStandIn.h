#pragma once
// Firebase Analytics on the desktop: what the game logs goes to analytics/firebase.jsonl (StandInSink.h).
//
//   auto firebase = std::make_shared<sdk::FirebaseStandIn>(sdk::StandInOptions{.readyDelaySeconds = 1});
//   firebase->CheckAndFixDependencies([](std::string status) { ... });   // "Available", a second later
//
// Policy: the dependency check starts the readiness clock and answers "Available" when ready (at once
// with no delay; never when never ready), on the main thread. An event line holds the name, the
// parameters in order (the predefined value and currency among them) and the user properties set so
// far, as Firebase attaches them; each user property also gets its own line. Failure: an event or a
// property given before the SDK is ready is refused with an error line, as the SDK cannot take it.
// Thread: main thread.
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/analytics/AnalyticsSdks.h"
#include "platform/sdk/analytics/StandInSink.h"

namespace sdk {

class FirebaseStandIn final : public IFirebaseSdk {
public:
    static constexpr const char* SERVICE = "firebase";

    explicit FirebaseStandIn(StandInOptions options = {});

    void CheckAndFixDependencies(DependencyCallback callback) override;
    std::string AppId() const override { return "desktop"; }
    void LogEvent(std::string_view name, std::span<const FirebaseParameter> parameters) override;
    void SetUserProperty(std::string_view name, std::string_view property) override;

    StandInSink& sink() { return m_Sink; }

private:
    bool Refuses(std::string_view what, std::string_view name) const;

    StandInSink m_Sink;
    std::vector<std::pair<std::string, std::string>> m_UserProperties;
};

}  // namespace sdk
