#pragma once
// The state of one ad kind inside an ad module, and the one way its callbacks are delivered: posted to
// the main-thread dispatcher, so SDK notices on other threads reach the game on the main thread.
#include "services/ads/IAdsService.h"

namespace Zorvo {

struct AdsStateData {
    IAdsService::ResultCallback onLoad;
    IAdsService::ResultCallback onShow;
    IAdsService::ClickCallback onClick;
    bool isLoading = false;
    bool isLoaded = false;
    bool isWaitToShow = false;

    // Posts `callback(result)` and returns an empty callback, to be stored back into the pending slot
    // so a pending callback is used once.
    static IAdsService::ResultCallback SafeInvoke(IAdsService::ResultCallback callback, const AdsEventArgs& result);
    static IAdsService::ClickCallback SafeInvoke(IAdsService::ClickCallback action);
    void Reset() { isLoading = isLoaded = isWaitToShow = false; }
};

}  // namespace Zorvo
