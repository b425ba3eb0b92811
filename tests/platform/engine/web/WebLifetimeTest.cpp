// Requests against a server that holds its answers: frames go on meanwhile, the bound on requests in
// flight holds and the queue keeps its order, and a request outlived by its owner, its handle or its
// runtime is cancelled without waiting for the server and without calling back into freed memory.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "tests/support/WebFixture.h"

using namespace engine;
using namespace web_test;

using WebHeld = WebFixture;

// The server holds the answer until the test releases it, which happens only after the frames below. A
// frame that waited on the network would therefore wait until the hold ran out: the request would then be
// done, and the server would report the hold as too long.
TEST_F(WebHeld, FramesRunOnWhileTheServerHoldsTheAnswer) {
    WebRequest request = WebRequest::Get(server.Url("/hold/slow"));
    request.SetTimeout(0);
    request.Send();
    ASSERT_TRUE(server.WaitForArrivals(1));
    const int64_t frameBefore = rt.time().frameCount;
    const double clockBefore = rt.clock().Now();

    rt.StepFrames(160, FRAME);  // ten seconds of frames

    EXPECT_EQ(rt.time().frameCount - frameBefore, 160);
    EXPECT_DOUBLE_EQ(rt.clock().Now() - clockBefore, 10.0);
    EXPECT_FALSE(request.isDone());
    EXPECT_TRUE(request.keepWaiting());
    EXPECT_EQ(server.holding(), std::multiset<std::string>{"slow"});
    EXPECT_FALSE(server.heldTooLong());

    server.Release("slow");
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request.result(), WebResult::Success);
    EXPECT_EQ(request.text(), "slow");
}

TEST_F(WebHeld, AtMostMaxInFlightAndTheRestStartInTheOrderSent) {
    web.SetMaxInFlight(2);
    std::vector<WebRequest> requests;
    for (int i = 0; i < 5; ++i) {
        requests.push_back(WebRequest::Get(server.Url("/hold/r" + std::to_string(i))));
        requests.back().Send();
    }
    auto arrivedPaths = [&] {
        std::vector<std::string> paths;
        for (const Arrival& a : server.arrivals()) paths.push_back(a.path);
        return paths;
    };

    ASSERT_TRUE(server.WaitForArrivals(2));
    const std::vector<std::string> first = arrivedPaths();
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), (std::set<std::string>{"/hold/r0", "/hold/r1"}));
    EXPECT_EQ(web.workerCounts().queued, 3u);
    EXPECT_EQ(web.workerCounts().inFlight, 2u);

    server.Release("r0");
    ASSERT_TRUE(server.WaitForArrivals(3));
    EXPECT_EQ(arrivedPaths().at(2), "/hold/r2");
    EXPECT_EQ(web.workerCounts().queued, 2u);
    EXPECT_EQ(web.workerCounts().inFlight, 2u);

    server.Release("r1");
    ASSERT_TRUE(server.WaitForArrivals(4));
    EXPECT_EQ(arrivedPaths().at(3), "/hold/r3");

    server.ReleaseAll();
    ASSERT_TRUE(StepUntil([&] {
        for (auto& r : requests)
            if (!r.isDone()) return false;
        return true;
    }));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(requests[i].text(), "r" + std::to_string(i));
    EXPECT_EQ(arrivedPaths().size(), 5u);
}

// --- cancelling

namespace {

struct Owner : Component {
    int answers = 0;
    WebRequest request;  // used by the routine and member cases
    Routine Fetch(std::string url) {
        WebRequest local = WebRequest::Get(std::move(url));
        local.OnComplete([this](const WebRequest&) { ++answers; });
        co_await local.Send(this);
        ++answers;
    }
};

struct CancelCase {
    const char* name;
    // Sends a request to `url` that can only end in a cancel, then ends whatever owns it.
    std::function<void(WebFixture&f, Owner&owner, WebRequest&outside, const std::string&url)> send, end;
};
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

const CancelCase CANCEL_CASES[] = {
    {"OwnerDestroyedHandleKept",
     [](auto&, Owner& owner, WebRequest& outside, const std::string& url) {
         outside = WebRequest::Get(url);
         outside.OnComplete([&owner](const WebRequest&) { ++owner.answers; });
         outside.Send(&owner);
     },
     [](auto& f, Owner& owner, WebRequest&, const std::string&) {
         f.rt.Destroy(owner.gameObject());
         f.rt.Step(FRAME);
     }},
    {"HandleDropped",
     [](auto&, Owner& owner, WebRequest& outside, const std::string& url) {
         outside = WebRequest::Get(url);
         outside.OnComplete([&owner](const WebRequest&) { ++owner.answers; });
         outside.Send();
     },
     [](auto&, Owner&, WebRequest& outside, const std::string&) { outside = WebRequest(); }},
    {"MemberOfDestroyedOwner",
     [](auto&, Owner& owner, WebRequest&, const std::string& url) {
         owner.request = WebRequest::Get(url);
         owner.request.OnComplete([&owner](const WebRequest&) { ++owner.answers; });
         owner.request.Send(&owner);
     },
     [](auto& f, Owner& owner, WebRequest&, const std::string&) { f.rt.DestroyImmediate(owner.gameObject()); }},
    {"RoutineOfDestroyedOwner",
     [](auto&, Owner& owner, WebRequest&, const std::string& url) { owner.StartCoroutine(owner.Fetch(url)); },
     [](auto& f, Owner& owner, WebRequest&, const std::string&) {
         f.rt.Destroy(owner.gameObject());
         f.rt.Step(FRAME);
     }},
    {"Cancelled",
     [](auto&, Owner& owner, WebRequest& outside, const std::string& url) {
         outside = WebRequest::Get(url);
         outside.OnComplete([&owner](const WebRequest&) { ++owner.answers; });
         outside.Send();
     },
     [](auto&, Owner&, WebRequest& outside, const std::string&) { outside.Cancel(); }},
};

class WebCancel : public WebFixture, public ::testing::WithParamInterface<CancelCase> {};

}  // namespace

// The server never answers while the test looks: the worker lets go of the request on its own, and no
// callback runs, neither then nor after the server's late answer. A callback into the destroyed owner would
// be a use after free (the address-sanitizer build reports it; the answer count may show it too).
TEST_P(WebCancel, AbortsTheTransferAndNeverCallsBack) {
    const CancelCase& c = GetParam();
    int answersSeen = 0;
    auto& owner = rt.activeScene().CreateRoot("owner").AddComponent<Owner>();
    Ref<Owner> ownerRef(&owner);
    WebRequest outside;

    c.send(*this, owner, outside, server.Url("/hold/x"));
    ASSERT_TRUE(server.WaitForArrivals(1));
    ASSERT_EQ(web.workerCounts().inFlight, 1u);
    c.end(*this, owner, outside, server.Url("/hold/x"));

    ASSERT_TRUE(StepUntilSettled());
    EXPECT_EQ(web.workerCounts().inFlight, 0u);
    EXPECT_EQ(server.holding(), std::multiset<std::string>{"x"});  // let go without an answer
    if (outside.isSent()) {
        EXPECT_EQ(outside.result(), WebResult::Cancelled);
        EXPECT_FALSE(outside.keepWaiting());
    }

    server.ReleaseAll();
    rt.StepFrames(3);
    if (Owner* alive = ownerRef.get()) answersSeen = alive->answers;
    EXPECT_EQ(answersSeen, 0);
    EXPECT_TRUE(lines.empty()) << lines[0];  // a cancel is no failure
}

INSTANTIATE_TEST_SUITE_P(Loopback, WebCancel, ::testing::ValuesIn(CANCEL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebHeld, ACancelledRequestStillQueuedNeverStarts) {
    web.SetMaxInFlight(1);
    WebRequest first = WebRequest::Get(server.Url("/hold/first"));
    WebRequest second = WebRequest::Get(server.Url("/hold/second"));
    WebRequest third = WebRequest::Get(server.Url("/ok"));
    first.Send();
    second.Send();
    third.Send();
    ASSERT_TRUE(server.WaitForArrivals(1));
    second.Cancel();
    server.Release("first");
    ASSERT_TRUE(StepUntilDone(third));
    EXPECT_EQ(third.text(), "hello");
    ASSERT_EQ(server.arrivals().size(), 2u);
    EXPECT_EQ(server.arrivals()[1].path, "/ok");
    EXPECT_EQ(second.result(), WebResult::Cancelled);
}

// The runtime ends while one request is on the network and one is queued, neither of which the server
// will answer before the test lets it: the end must not wait, and the handles that outlive it read as
// cancelled with no callback.
TEST_F(WebHeld, RuntimeEndCancelsEverythingWithoutWaitingForTheServer) {
    WebRequest onNetwork, queued;
    int calls = 0;
    {
        Runtime inner;
        WebRequests::Of(inner).SetMaxInFlight(1);
        onNetwork = WebRequest::Get(server.Url("/hold/end"));
        queued = WebRequest::Get(server.Url("/hold/never"));
        for (WebRequest* r : {&onNetwork, &queued}) {
            r->OnComplete([&](const WebRequest&) { ++calls; });
            r->Send();
        }
        ASSERT_TRUE(server.WaitForArrivals(1));
    }
    EXPECT_EQ(server.holding(), std::multiset<std::string>{"end"});
    EXPECT_FALSE(server.heldTooLong());
    for (WebRequest* r : {&onNetwork, &queued}) {
        EXPECT_TRUE(r->isDone());
        EXPECT_EQ(r->result(), WebResult::Cancelled);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(server.arrivals().size(), 1u);
}
