#pragma once
// The outside analytics SDKs as the services know them. Their interfaces belong with the stand-ins that
// imitate them (platform/sdk/analytics/AnalyticsSdks.h); a build binds the platform's own SDKs, the
// desktop's stand-ins (DesktopSdks.h), or a test's fakes.
#include "platform/sdk/analytics/AnalyticsSdks.h"

namespace Zorvo {

using sdk::IAdjustSdk;
using sdk::IAnalyticsLogSink;
using sdk::IFacebookSdk;
using sdk::IFirebaseSdk;

}  // namespace Zorvo
