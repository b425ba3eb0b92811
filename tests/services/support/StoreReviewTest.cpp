// The store review: the ticket asked for at the hub's awake stage, "rate us" showing the prompt only
// with a ticket, the error lines, and the desktop stand-in opening the store page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/sdk/device/ReviewManager.h"
#include "services/support/StoreReview.h"
#include "support/LogCapture.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Zorvo;
using sdk::ReviewErrorCode;

namespace {

// Follows a StoreReview from the request for a ticket to the launch of the prompt. The first group
// of tests uses a held manager whose operations stay open until the test answers them; the review
// notices an answer when frames are stepped, so each Answer is followed by StepFrames before
// anything is checked. The second group builds the real hub scene with the desktop manager and
// replaces the application's launcher, so no browser starts. Start must come before RateUs, and
// RateUs launches nothing until a ticket has arrived.
constexpr float FRAME = 1.0f / 16.0f;

// Answers when the test says so.
class HeldReviewManager final : public sdk::IReviewManager {
public:
    std::shared_ptr<sdk::RequestReviewOperation> RequestReviewFlow() override {
        // The same operation is kept here and returned, so the test can later answer the very
        // object the review is waiting on.
        requests.push_back(std::make_shared<sdk::RequestReviewOperation>());
        return requests.back();
    }
    std::shared_ptr<sdk::LaunchReviewOperation> LaunchReviewFlow(const sdk::ReviewInfo& ticket) override {
        // Keeps the ticket's page, which shows both how often the prompt was launched and with
        // which ticket.
        launchedWith.push_back(ticket.storePage);
        flows.push_back(std::make_shared<sdk::LaunchReviewOperation>());
        return flows.back();
    }
    std::vector<std::shared_ptr<sdk::RequestReviewOperation>> requests;
    std::vector<std::shared_ptr<sdk::LaunchReviewOperation>> flows;
    std::vector<std::string> launchedWith;
};

// An empty component that gives StoreReview a live scene object to run on.
struct Runner final : engine::Component {};

class StoreReviewTest : public ::testing::Test {
protected:
    support::LogCapture log;
    engine::Runtime rt;
    // The component belongs to the runtime's scene and is held here by reference. `rt` has to be
    // declared above it, since members are set up in the order they are declared.
    Runner& runner = rt.activeScene().CreateRoot("Hub").AddComponent<Runner>();
    std::shared_ptr<HeldReviewManager> manager = std::make_shared<HeldReviewManager>();
};

using HubReview = svctest::HubTest;

}  // namespace

TEST_F(StoreReviewTest, RateUsShowsThePromptOnlyOnceATicketIsHeldAndTheTicketIsKept) {
    StoreReview review(runner);
    // Without a manager the call logs its "rate us" warning and returns without an error.
    review.RateUs();  // not started: no manager yet
    review.Start(manager);
    ASSERT_EQ(manager->requests.size(), 1u);
    review.RateUs();  // the ticket has not come yet
    // Frames pass with the request still open, so neither of the two early calls may be kept and
    // launched later.
    rt.StepFrames(2, FRAME);
    EXPECT_TRUE(manager->launchedWith.empty());
    EXPECT_EQ(log.warnings, (std::vector<std::string>{"rate us", "rate us"}));
    EXPECT_TRUE(log.errors.empty());

    // Answering completes the operation; the ticket reaches the review in the frames stepped after
    // it.
    manager->requests[0]->Answer(ReviewErrorCode::NoError, sdk::ReviewInfo{"store://unwind"});
    rt.StepFrames(2, FRAME);
    ASSERT_TRUE(review.reviewInfo());
    review.RateUs();
    // A second prompt goes out with the same ticket, so launching does not use it up and needs no
    // new request.
    review.RateUs();
    EXPECT_EQ(manager->launchedWith, (std::vector<std::string>{"store://unwind", "store://unwind"}));
    for (auto& flow : manager->flows) flow->Answer(ReviewErrorCode::NoError);
    rt.StepFrames(2, FRAME);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(manager->requests.size(), 1u) << "the ticket is asked for once";
}

TEST_F(StoreReviewTest, RefusedTicketsAndFailedFlowsAreErrorLinesWithTheCodesName) {
    StoreReview refused(runner);
    refused.Start(manager);
    // The three reviews in this test share one manager, so their requests have the indexes 0, 1
    // and 2 in the order they were started.
    manager->requests[0]->Answer(ReviewErrorCode::PlayStoreNotFound);
    rt.StepFrames(2, FRAME);
    EXPECT_EQ(log.errors, std::vector<std::string>{"request review info error:PlayStoreNotFound"});
    refused.RateUs();
    EXPECT_TRUE(manager->launchedWith.empty());

    log.Clear();
    StoreReview empty(runner);
    empty.Start(manager);
    // An answer without an error but also without a ticket is treated as a failed request and gets
    // the name ErrorRequestingFlow.
    manager->requests[1]->Answer(ReviewErrorCode::NoError);  // no ticket with it
    rt.StepFrames(2, FRAME);
    EXPECT_EQ(log.errors, std::vector<std::string>{"request review info error:ErrorRequestingFlow"});

    log.Clear();
    StoreReview failing(runner);
    failing.Start(manager);
    manager->requests[2]->Answer(ReviewErrorCode::NoError, sdk::ReviewInfo{"store://unwind"});
    rt.StepFrames(2, FRAME);
    failing.RateUs();
    // This is the first flow in the list because the refused review launched none.
    manager->flows[0]->Answer(ReviewErrorCode::ErrorLaunchingFlow);
    rt.StepFrames(2, FRAME);
    EXPECT_EQ(log.errors, std::vector<std::string>{"launch review error:ErrorLaunchingFlow"});
}

TEST_F(StoreReviewTest, AReviewGoneBeforeItsTicketArrivesIsLeftAlone) {
    auto review = std::make_unique<StoreReview>(runner);
    review->Start(manager);
    // The review goes while its request is open, but the runner and its scene stay, so the pending
    // wait must notice this by itself. The refusal that follows would log an error line if it were
    // still handled.
    review.reset();
    manager->requests[0]->Answer(ReviewErrorCode::PlayStoreNotFound);
    rt.StepFrames(2, FRAME);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(HubReview, TheHubAsksForTheTicketAtAwakeAndTheDesktopOpensTheStorePage) {
    std::vector<std::vector<std::string>> launched;
    // Stands in for starting a program: it records the command line, and true means that the
    // program started.
    rt.application().launcher = [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    };
    ServicesController& services = BuildScene(MakeConfig());
    // The ticket was asked for while the scene was built; this frame lets it arrive before RateUs
    // is called.
    rt.Step(FRAME);
    log.Clear();
    services.RateUs();
    rt.Step(FRAME);
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{
                            {"xdg-open", "https://play.google.com/store/apps/details?id=com.zorvo.unwind"}}));
    EXPECT_EQ(log.warnings, std::vector<std::string>{"rate us"});
    EXPECT_TRUE(log.errors.empty());

    // A store page the desktop cannot open is the flow's failure.
    rt.application().launcher = [](const std::vector<std::string>&) { return false; };
    log.Clear();
    services.RateUs();
    rt.Step(FRAME);
    // One failure is reported at two levels: first by the application, which could not start the
    // program, then by the review flow. The order is checked below.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(log.errors[0].rfind("OpenURL: could not start xdg-open", 0), 0u) << log.errors[0];
    EXPECT_EQ(log.errors[1], "launch review error:ErrorLaunchingFlow");
}

TEST_F(HubReview, WithoutAnIdentifierTheDesktopStoreIsNotFound) {
    // Cleared before the scene is built, because the ticket is requested at the awake stage and
    // the desktop manager needs the identifier for the store page.
    rt.application().identifier.clear();
    BuildScene(MakeConfig());
    rt.Step(FRAME);
    EXPECT_EQ(log.Count(engine::LogType::Error, "request review info error:PlayStoreNotFound"), 1);
}
