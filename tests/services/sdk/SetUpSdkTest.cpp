// Starting the analytics SDKs: each state's answer and log line, the callback given last, the hand-off
// of answers from an SDK thread to the main thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Runtime.h"
#include "services/hub/MainThreadDispatcher.h"
#include "services/sdk/SetUpFacebookModule.h"
#include "services/sdk/SetUpFirebaseModule.h"
#include "support/LogCapture.h"
#include "tests/services/HeldSdks.h"

using namespace Zorvo;
using svctest::HeldFacebook;
using svctest::HeldFirebase;

namespace {

// Runs the SDK start modules against held SDKs that answer when the test tells them to, so the
// state between the request and the answer can be checked. A module goes from Init to
// Initializing, and the answer then sets its final state, logs its lines and calls the callback.
// The fixture names its own thread as the main thread: answers given there take effect at once,
// while those from another thread wait for Drain. Callbacks from Record() write to `answers`, and
// the tests clear the log and the answers between steps to look at one step at a time.
class SetUpSdk : public ::testing::Test {
protected:
    // The dispatcher is a shared instance, so the main thread is set again for each test; it
    // decides which answers run directly and which are queued.
    SetUpSdk() { MainThreadDispatcher::Instance().SetMainThread(); }

    // Gives the message texts in the order logged and leaves out their type, so one list can hold
    // plain lines and errors together.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& l : log.lines) out.push_back(l.message);
        return out;
    }

    engine::Runtime rt;
    support::LogCapture log;
    std::vector<bool> answers;
    // The callback holds a pointer to the fixture, so it must not be called after the test has
    // ended.
    ISetUpSdkService::Callback Record() {
        return [this](bool ok) { answers.push_back(ok); };
    }
};

TEST_F(SetUpSdk, MockRefusesAtOnce) {
    SetUpSdkMock mock;
    // The mock answers inside Init, with no SDK and no waiting, so the result is there on the next
    // line.
    mock.Init(Record());
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(mock.GetState(), SdkState::FailInit);
    EXPECT_FALSE(mock.IsReady());
}

TEST_F(SetUpSdk, FirebaseAnswersTheCallbackGivenLastThenReportsTheKnownResult) {
    struct Case {
        std::string status;
        SdkState state;
        std::string answerLine;
        std::string againLine;
    };
    const Case cases[] = {
        {"Available", SdkState::Initialized, "Firebase App ID:1:app", "Call Init Firebase but initialized"},
        {"UnavailableMissing", SdkState::FailInit, "Could not resolve all Firebase dependencies: UnavailableMissing",
         "Call Init Firebase but already fail initialized"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        auto sdk = std::make_shared<HeldFirebase>();
        SetUpFirebaseModule firebase(sdk);
        std::vector<bool> first;
        // This callback is expected to stay silent: the second Init below replaces it, and
        // callbacks are not queued.
        firebase.Init([&first](bool ok) { first.push_back(ok); });
        EXPECT_EQ(firebase.GetState(), SdkState::Initializing);
        log.Clear();
        firebase.Init(Record());
        EXPECT_EQ(Lines(), std::vector<std::string>{"Call Init Firebase while initializing"});
        // A start while one is running swaps the callback but does not ask the SDK a second time.
        EXPECT_EQ(sdk->checks, 1);
        answers.clear();
        log.Clear();
        sdk->Answer(c.status);
        EXPECT_TRUE(first.empty());
        EXPECT_EQ(answers, std::vector<bool>{c.state == SdkState::Initialized});
        EXPECT_EQ(firebase.GetState(), c.state);
        EXPECT_EQ(firebase.IsReady(), c.state == SdkState::Initialized);
        EXPECT_EQ(Lines(), std::vector<std::string>{c.answerLine});
        log.Clear();
        // Once the result is known, another Init answers its callback from the stored state,
        // failure included, so a failed check is not tried again.
        firebase.Init(Record());
        EXPECT_EQ(Lines().front(), c.againLine);
        EXPECT_EQ(answers.back(), c.state == SdkState::Initialized);
        EXPECT_EQ(sdk->checks, 1);
    }
}

TEST_F(SetUpSdk, AnswersFromAnSdkThreadRunOnTheMainThreadAtTheNextDrain) {
    auto firebaseSdk = std::make_shared<HeldFirebase>();
    auto facebookSdk = std::make_shared<HeldFacebook>();
    SetUpFirebaseModule firebase(firebaseSdk);
    SetUpFacebookModule facebook(facebookSdk);
    std::vector<std::thread::id> ranOn;
    firebase.Init([&](bool) { ranOn.push_back(std::this_thread::get_id()); });
    facebook.Init([&](bool) { ranOn.push_back(std::this_thread::get_id()); });
    // Both SDKs answer from a foreign thread. Facebook's callback carries no result, so
    // `initialized` has to be set before pending() is called.
    std::thread sdkThread([&] {
        firebaseSdk->Answer("Available");
        facebookSdk->initialized = true;
        facebookSdk->pending();
    });
    // Joining first makes the queued answers complete and visible here before the test looks at
    // them.
    sdkThread.join();
    EXPECT_TRUE(ranOn.empty());
    // The state change waits for the main thread as well, not just the callback, so the main
    // thread sees no half-finished start.
    EXPECT_EQ(firebase.GetState(), SdkState::Initializing);
    MainThreadDispatcher::Instance().Drain();
    EXPECT_EQ(ranOn, (std::vector<std::thread::id>{std::this_thread::get_id(), std::this_thread::get_id()}));
    EXPECT_EQ(firebase.GetState(), SdkState::Initialized);
    EXPECT_EQ(facebook.GetState(), SdkState::Initialized);
}

TEST_F(SetUpSdk, FacebookReportsEveryOutcomeWithItsLines) {
    struct Case {
        const char* name;
        bool comesUp;
        std::string appId;
        std::vector<std::string> lines;
        SdkState state;
    };
    // A blank app id is logged as null. A failed start goes back to NotInit, unlike Firebase,
    // which ends in FailInit.
    const Case cases[] = {
        {"up",
         true,
         "12345",
         {"Facebook init done", "Facebook SDK Version: 17.0", "Facebook AppID: 12345"},
         SdkState::Initialized},
        {"fails",
         false,
         " ",
         {"Facebook init fail", "Facebook SDK Version: 17.0", "Facebook AppID: null"},
         SdkState::NotInit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sdk = std::make_shared<HeldFacebook>();
        sdk->appId = c.appId;
        SetUpFacebookModule facebook(sdk);
        answers.clear();
        facebook.Init(Record());
        EXPECT_EQ(facebook.GetState(), SdkState::Initializing);
        log.Clear();
        facebook.Init(Record());
        EXPECT_EQ(Lines(), std::vector<std::string>{"Call Init Facebook while initializing"});
        log.Clear();
        sdk->initialized = c.comesUp;
        sdk->pending();
        EXPECT_EQ(Lines(), c.lines);
        // Init was called twice but there is one answer, because the second call replaced the
        // first one's callback.
        EXPECT_EQ(answers, std::vector<bool>{c.comesUp});
        EXPECT_EQ(facebook.GetState(), c.state);
        // The app is activated after a successful start and left alone after a failed one.
        EXPECT_EQ(sdk->activations, c.comesUp ? 1 : 0);
    }
}

TEST_F(SetUpSdk, FacebookAlreadyUpIsTakenAsItIsAndASecondStartCallsNothing) {
    auto sdk = std::make_shared<HeldFacebook>();
    sdk->initialized = true;
    SetUpFacebookModule facebook(sdk);
    facebook.Init(Record());
    EXPECT_EQ(answers, std::vector<bool>{true});
    // An SDK that is already up is not started again, but the module still activates the app and
    // answers true.
    EXPECT_EQ(sdk->inits, 0);
    EXPECT_EQ(sdk->activations, 1);
    log.Clear();
    facebook.Init(Record());
    EXPECT_EQ(Lines(), std::vector<std::string>{"Call Init Facebook but initialized"});
    // The second Init logs its line and leaves the callback uncalled. Firebase differs here: it
    // answers again with the known result.
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(SetUpSdk, AModuleGoneBeforeTheAnswerCallsNothingBack) {
    auto sdk = std::make_shared<HeldFirebase>();
    {
        // The module ends with this block while the SDK lives on and still holds the request, so
        // the answer below arrives for an object that no longer exists.
        SetUpFirebaseModule firebase(sdk);
        firebase.Init(Record());
    }
    sdk->Answer("Available");
    EXPECT_TRUE(answers.empty());
}

}  // namespace
