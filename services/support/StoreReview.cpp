/*
 * Gets a review ticket ahead of time and spends it later, each in its own routine on the runner.
 * Start stores the manager and launches the request, whose answer fills m_PlayReviewInfo; RateUs
 * reads that ticket and launches the prompt.
 */
#include "services/support/StoreReview.h"

#include <string>

#include "platform/engine/Log.h"

namespace Zorvo {

void StoreReview::Start(std::shared_ptr<sdk::IReviewManager> review) {
    if (!review) {
        engine::Log::Error("StoreReview: no review manager given; the store review is not offered");
        return;
    }
    // Set before the routine is made, because RequestReviewInfo reads m_Review. On a second Start
    // the old ticket stays until a new one replaces it.
    m_Review = std::move(review);
    Run(RequestReviewInfo(m_Alive));
}

void StoreReview::RateUs() {
    engine::Log::Warning("rate us");
    if (m_Review && m_PlayReviewInfo) Run(LaunchReview(*m_PlayReviewInfo));
}

void StoreReview::Run(engine::Routine routine) {
    if (engine::Component* runner = m_RoutineRunner.get())
        runner->StartCoroutine(std::move(routine));
    else
        engine::Log::Error("StoreReview: the object that runs its requests is gone");
}

// The flag is taken by value so the routine keeps it alive after this object is gone.
engine::Routine StoreReview::RequestReviewInfo(std::shared_ptr<const bool> alive) {
    std::shared_ptr<sdk::RequestReviewOperation> request = m_Review->RequestReviewFlow();
    if (!request) co_return;
    co_await *request;
    // Has to come before any member is touched, as the object may have been destroyed during the
    // wait.
    if (!*alive) co_return;
    if (request->error() != sdk::ReviewErrorCode::NoError || !request->result()) {
        // An answer without a ticket is a refusal too, whatever code came with it.
        const sdk::ReviewErrorCode code = request->error() != sdk::ReviewErrorCode::NoError
                                              ? request->error()
                                              : sdk::ReviewErrorCode::ErrorRequestingFlow;
        engine::Log::Error(std::string("request review info error:") + sdk::ReviewErrorCodeName(code));
        co_return;
    }
    m_PlayReviewInfo = request->result();
}

// Touches nothing of this object after it starts: the ticket is its own copy.
engine::Routine StoreReview::LaunchReview(sdk::ReviewInfo ticket) {
    // The manager is used only before the wait; afterwards the routine relies on its own hold on
    // the flow.
    std::shared_ptr<sdk::LaunchReviewOperation> flow = m_Review->LaunchReviewFlow(ticket);
    if (!flow) co_return;
    co_await *flow;
    if (flow->error() != sdk::ReviewErrorCode::NoError)
        engine::Log::Error(std::string("launch review error:") + sdk::ReviewErrorCodeName(flow->error()));
}

}  // namespace Zorvo
