#pragma once
// The store's in-app review: first ask for a review ticket, later launch the review flow with it.
// Both are asynchronous operations a routine can await.
//
//   std::shared_ptr<RequestReviewOperation> ask = manager.RequestReviewFlow();
//   co_await *ask;
//   if (ask->error() == ReviewErrorCode::NoError) ticket = ask->result();
//   ...
//   std::shared_ptr<LaunchReviewOperation> flow = manager.LaunchReviewFlow(*ticket);
//   co_await *flow;
//
// Policy: an operation answers once; after that isDone() holds and error() (and, for a request, result())
// stay as answered. A ticket may be used for any number of flows.
// Desktop stand-in (DesktopReviewManager): there is no review prompt, so the ticket names the game's store
// page (the Play store page of the application identifier: desktop plays the Android content) and the flow
// opens it with Application::OpenURL. No identifier: the request answers PlayStoreNotFound. A page the
// desktop cannot open: the flow answers ErrorLaunchingFlow (OpenURL has logged why). Both answer at once.
// Failure: error codes, never exceptions; nothing is logged by the manager itself.
// Thread: main thread; answers are delivered on it.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Routine.h"

namespace sdk {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow };
const char* ReviewErrorCodeName(ReviewErrorCode code);

// What the store hands out for one review prompt.
struct ReviewInfo {
    std::string storePage;
};

// An answer to come; a routine awaits it.
template <class Result>
class ReviewOperation final : public engine::CustomYieldInstruction {
public:
    bool isDone() const { return m_done; }
    ReviewErrorCode error() const { return m_error; }
    const Result& result() const { return m_result; }
    bool keepWaiting() const override { return !m_done; }

    // The manager's side: answers once; a second answer is ignored.
    void Answer(ReviewErrorCode error, Result result = {}) {
        if (m_done) return;
        m_error = error;
        m_result = std::move(result);
        m_done = true;
    }

private:
    bool m_done = false;
    ReviewErrorCode m_error = ReviewErrorCode::NoError;
    Result m_result{};
};

struct Nothing {};
using RequestReviewOperation = ReviewOperation<std::optional<ReviewInfo>>;
using LaunchReviewOperation = ReviewOperation<Nothing>;

class IReviewManager {
public:
    virtual ~IReviewManager() = default;
    virtual std::shared_ptr<RequestReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<LaunchReviewOperation> LaunchReviewFlow(const ReviewInfo& ticket) = 0;
};

class DesktopReviewManager final : public IReviewManager {
public:
    static constexpr const char* STORE_PAGE = "https://play.google.com/store/apps/details?id=";

    std::shared_ptr<RequestReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<LaunchReviewOperation> LaunchReviewFlow(const ReviewInfo& ticket) override;
};

}  // namespace sdk
