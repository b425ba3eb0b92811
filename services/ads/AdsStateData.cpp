/*
 * Hands callbacks to the main-thread dispatcher; an empty one posts nothing.
 */
#include "services/ads/AdsStateData.h"

#include "services/hub/MainThreadDispatcher.h"

namespace Zorvo {

IAdsService::ResultCallback AdsStateData::SafeInvoke(IAdsService::ResultCallback callback, const AdsEventArgs& result) {
    // The result is captured by copy, because the caller's reference may end before the post runs.
    if (callback) MainThreadDispatcher::Instance().Post([cb = std::move(callback), result]() { cb(result); });
    return nullptr;
}

IAdsService::ClickCallback AdsStateData::SafeInvoke(IAdsService::ClickCallback action) {
    if (action) MainThreadDispatcher::Instance().Post(std::move(action));
    return nullptr;
}

}  // namespace Zorvo
