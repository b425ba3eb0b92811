#include "services/sdk/DesktopSdks.h"

#include "platform/sdk/analytics/AdjustStandIn.h"
#include "platform/sdk/analytics/AnalyticsLogStandIn.h"
#include "platform/sdk/analytics/FacebookStandIn.h"
#include "platform/sdk/analytics/FirebaseStandIn.h"

namespace Zorvo::DesktopSdks {

namespace {

// Changes only the delay; the other options keep their defaults.
sdk::StandInOptions ReadyAfter(double seconds) {
    sdk::StandInOptions options;
    options.readyDelaySeconds = seconds;
    return options;
}

}  // namespace

std::shared_ptr<IFirebaseSdk> Firebase() {
    return std::make_shared<sdk::FirebaseStandIn>(ReadyAfter(FIREBASE_READY_SECONDS));
}

std::shared_ptr<IFacebookSdk> Facebook() {
    return std::make_shared<sdk::FacebookStandIn>(ReadyAfter(FACEBOOK_READY_SECONDS));
}

std::shared_ptr<IAdjustSdk> Adjust() { return std::make_shared<sdk::AdjustStandIn>(ReadyAfter(ADJUST_READY_SECONDS)); }

// Takes no delay, unlike the three SDKs above.
std::shared_ptr<IAnalyticsLogSink> AnalyticsLog() { return std::make_shared<sdk::AnalyticsLogStandIn>(); }

}  // namespace Zorvo::DesktopSdks
