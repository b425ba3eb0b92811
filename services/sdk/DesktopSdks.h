#pragma once
// The analytics SDKs of a desktop build: the stand-ins of platform/sdk/analytics, which write what each
// service would receive to analytics/<service>.jsonl under the data folder. Each comes up a moment after
// its start, so the analytics modules cache and flush as they do on a phone; a frame loop drives it.
// Thread: main thread.
#include <memory>

#include "services/sdk/OutsideSdks.h"

namespace Zorvo::DesktopSdks {

// Seconds from each SDK's start to its readiness, on the runtime's clock.
inline constexpr double FIREBASE_READY_SECONDS = 1.0;
inline constexpr double FACEBOOK_READY_SECONDS = 0.5;
inline constexpr double ADJUST_READY_SECONDS = 0.5;

std::shared_ptr<IFirebaseSdk> Firebase();
std::shared_ptr<IFacebookSdk> Facebook();
std::shared_ptr<IAdjustSdk> Adjust();
std::shared_ptr<IAnalyticsLogSink> AnalyticsLog();

}  // namespace Zorvo::DesktopSdks
