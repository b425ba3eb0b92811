#pragma once
// The store's in-app review prompt: a review ticket asked for once the hub is awake, and the prompt
// launched with it on request.
//
//   StoreReview review(hub);
//   review.Start(std::make_shared<sdk::DesktopReviewManager>());   // the awake stage
//   review.RateUs();                                               // a "rate us" button
//
// Policy: Start makes the review manager the one used and asks it for a ticket; the ticket is kept,
// also after use. RateUs logs the warning "rate us" and, when a ticket is held, launches the review
// flow with it and waits for the flow to end; without one (not started, not answered yet, or refused)
// nothing is shown.
// Failure: a refused ticket is the error line "request review info error:" + the code's name, a failed
// flow "launch review error:" + the code's name. Nothing propagates.
// Thread: main thread. Waits are routines of the runner that end with it; a StoreReview destroyed while
// one waits is left alone by it.
#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/device/ReviewManager.h"

namespace Zorvo {

class StoreReview {
public:
    explicit StoreReview(engine::Component& runner) : m_RoutineRunner(&runner) {}
    ~StoreReview() { *m_Alive = false; }
    StoreReview(const StoreReview&) = delete;
    StoreReview& operator=(const StoreReview&) = delete;

    void Start(std::shared_ptr<sdk::IReviewManager> review);
    void RateUs();

    bool isStarted() const { return m_Review != nullptr; }
    const std::optional<sdk::ReviewInfo>& reviewInfo() const { return m_PlayReviewInfo; }

private:
    engine::Routine RequestReviewInfo(std::shared_ptr<const bool> alive);
    engine::Routine LaunchReview(sdk::ReviewInfo ticket);
    void Run(engine::Routine routine);

    engine::Ref<engine::Component> m_RoutineRunner;
    std::shared_ptr<sdk::IReviewManager> m_Review;
    std::optional<sdk::ReviewInfo> m_PlayReviewInfo;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Zorvo
