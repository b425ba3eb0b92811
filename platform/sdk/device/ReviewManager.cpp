/*
 * Turns a review request into a store page address and a launch into opening that address. Both
 * calls answer their operation before returning it, so a routine that awaits it has nothing to
 * wait for. The ticket carries the complete address from the first call to the second, and the
 * manager itself holds no state.
 */
#include "platform/sdk/device/ReviewManager.h"

#include "platform/engine/Application.h"

namespace sdk {

const char* ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
        case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    }
    return "Unknown";
}

std::shared_ptr<RequestReviewOperation> DesktopReviewManager::RequestReviewFlow() {
    auto operation = std::make_shared<RequestReviewOperation>();
    const std::string& identifier = engine::Application::Get().identifier;
    // Without an identifier the answer carries only the error and result() stays an empty
    // optional, so callers must check error() before dereferencing it.
    if (identifier.empty())
        operation->Answer(ReviewErrorCode::PlayStoreNotFound);
    else
        operation->Answer(ReviewErrorCode::NoError, ReviewInfo{STORE_PAGE + identifier});
    return operation;
}

std::shared_ptr<LaunchReviewOperation> DesktopReviewManager::LaunchReviewFlow(const ReviewInfo& ticket) {
    auto operation = std::make_shared<LaunchReviewOperation>();
    const bool opened = engine::Application::Get().OpenURL(ticket.storePage);
    operation->Answer(opened ? ReviewErrorCode::NoError : ReviewErrorCode::ErrorLaunchingFlow);
    return operation;
}

}  // namespace sdk
