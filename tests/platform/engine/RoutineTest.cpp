#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

using namespace engine;

namespace {

// Frames of 1/16 s keep every clock sum exact.
constexpr float FRAME = 1.0f / 16.0f;

struct Host : Component {};

// Every predicate copy the wait makes, by address: a copy destroyed twice, or one never built,
// shows up as a stray; one never destroyed stays live.
struct Ledger {
    std::set<const void*> live;
    int strays = 0;
    int calls = 0;
};

struct CountedPredicate {
    Ledger* ledger;
    const bool* ready;
    explicit CountedPredicate(Ledger* l, const bool* r) : ledger(l), ready(r) { ledger->live.insert(this); }
    CountedPredicate(const CountedPredicate& o) : ledger(o.ledger), ready(o.ready) { ledger->live.insert(this); }
    CountedPredicate& operator=(const CountedPredicate&) = delete;
    ~CountedPredicate() {
        if (!ledger->live.erase(this)) ++ledger->strays;
    }
    bool operator()() const {
        ++ledger->calls;
        return *ready;
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        m_token = Log::Subscribe([this](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Error || t == LogType::Exception) errors.push_back(m);
        });
    }
    void TearDown() override { Log::Unsubscribe(m_token); }
    Host& host() {
        if (!m_host) m_host = &rt.activeScene().CreateRoot("host").AddComponent<Host>();
        return *m_host;
    }

    Runtime rt;
    std::vector<std::string> errors;

private:
    Host* m_host = nullptr;
    int m_token = 0;
};

// The closure captures four references: too large for std::function's inline buffer, so its copy
// lives on the heap, where a second destruction of the wait is a double free.
Routine WaitOnTemporaries(const bool& a, const bool& b, const bool& c, Ledger& ledger, const bool& counted,
                          int& stage) {
    co_await WaitUntil{[&a, &b, &c, &stage] { return a && b && c && stage == 0; }};
    stage = 1;
    const CountedPredicate named(&ledger, &counted);
    co_await WaitUntil{named};
    stage = 2;
}

}  // namespace

// GCC 12 used to build the predicate of a `co_await WaitUntil{...}` temporary as a second, bitwise
// copied object and destroy both: the first wait's heap copy was freed twice and the binary aborted.
TEST_F(Routines, WaitUntilTemporaryOwnsItsPredicateExactlyOnce) {
    bool a = true, b = true, c = false, counted = false;
    int stage = 0;
    Ledger ledger;
    host().StartCoroutine(WaitOnTemporaries(a, b, c, ledger, counted, stage));
    rt.StepFrames(3, FRAME);
    EXPECT_EQ(stage, 0);
    c = true;
    rt.Step(FRAME);
    EXPECT_EQ(stage, 1);
    rt.StepFrames(2, FRAME);
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(ledger.calls, 2);         // checked once per frame, never while the routine runs
    EXPECT_EQ(ledger.live.size(), 2u);  // the routine's named functor and the wait's one copy
    counted = true;
    rt.Step(FRAME);
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(ledger.calls, 3);
    EXPECT_TRUE(ledger.live.empty());
    EXPECT_EQ(ledger.strays, 0);
    EXPECT_TRUE(errors.empty());
}

namespace {

// Each kind of wait, awaited as a temporary, and the frames it keeps the routine suspended for.
struct WaitCase {
    const char* name;
    Routine (*make)(int& resumed);
    float timeScale;
    int framesSuspended;  // steps after the start before `resumed` turns 1
};

Routine AwaitNextFrame(int& resumed) {
    co_await NextFrame{};
    resumed = 1;
}
Routine AwaitGameSeconds(int& resumed) {
    co_await WaitForSeconds{0.25f};
    resumed = 1;
}
Routine AwaitRealSeconds(int& resumed) {
    co_await WaitForSecondsRealtime{0.25f};
    resumed = 1;
}
Routine Child(int& steps) {
    ++steps;
    co_await NextFrame{};
    ++steps;
    co_await NextFrame{};
}
Routine AwaitChild(int& resumed) {
    int steps = 0;
    co_await Child(steps);
    resumed = steps == 2 ? 1 : -1;
}

}  // namespace

TEST(RoutineWaits, EachWaitKindResumesOnItsFrame) {
    const WaitCase cases[] = {
        {"next frame", AwaitNextFrame, 1.0f, 1},
        {"game seconds", AwaitGameSeconds, 1.0f, 4},
        {"game seconds at half speed", AwaitGameSeconds, 0.5f, 8},
        {"real seconds at half speed", AwaitRealSeconds, 0.5f, 4},
        {"nested routine", AwaitChild, 1.0f, 2},
    };
    for (const WaitCase& wc : cases) {
        SCOPED_TRACE(wc.name);
        Runtime local;
        local.time().timeScale = wc.timeScale;
        Host& h = local.activeScene().CreateRoot("h").AddComponent<Host>();
        int resumed = 0;
        h.StartCoroutine(wc.make(resumed));
        for (int i = 1; i < wc.framesSuspended; ++i) {
            local.Step(FRAME);
            ASSERT_EQ(resumed, 0) << "resumed after " << i << " frames";
        }
        local.Step(FRAME);
        EXPECT_EQ(resumed, 1);
    }
}

TEST_F(Routines, WaitForSecondsStandsStillWhileTimeIsStopped) {
    int resumed = 0;
    rt.time().timeScale = 0;
    host().StartCoroutine(AwaitGameSeconds(resumed));
    rt.StepFrames(20, FRAME);
    EXPECT_EQ(resumed, 0);
    rt.time().timeScale = 1;
    rt.StepFrames(4, FRAME);
    EXPECT_EQ(resumed, 1);
}

namespace {

struct Gate : CustomYieldInstruction {
    explicit Gate(const bool* open) : m_open(open) {}
    bool keepWaiting() const override { return !*m_open; }

private:
    const bool* m_open;
};

Routine AwaitGates(const bool& first, const bool& second, int& stage) {
    Gate named(&first);
    co_await named;
    stage = 1;
    co_await Gate(&second);  // a temporary: lives until the routine resumes
    stage = 2;
}

// A named wait may be awaited again: each await takes its own copy of the predicate.
Routine AwaitNamedTwice(const int& counter, int& stage) {
    const WaitUntil atLeastThree{[&counter] { return counter >= 3; }};
    co_await atLeastThree;
    stage = 1;
    co_await atLeastThree;
    stage = 2;
}

}  // namespace

TEST_F(Routines, CustomWaitObjectsHoldTheRoutineWhetherNamedOrTemporary) {
    bool first = false, second = false;
    int stage = 0;
    host().StartCoroutine(AwaitGates(first, second, stage));
    rt.StepFrames(2, FRAME);
    EXPECT_EQ(stage, 0);
    first = true;
    rt.Step(FRAME);
    EXPECT_EQ(stage, 1);
    rt.StepFrames(2, FRAME);
    EXPECT_EQ(stage, 1);
    second = true;
    rt.Step(FRAME);
    EXPECT_EQ(stage, 2);
}

TEST_F(Routines, NamedWaitUntilCanBeAwaitedAgain) {
    int counter = 0, stage = 0;
    host().StartCoroutine(AwaitNamedTwice(counter, stage));
    rt.Step(FRAME);
    EXPECT_EQ(stage, 0);
    counter = 3;
    rt.Step(FRAME);
    EXPECT_EQ(stage, 1);
    rt.Step(FRAME);
    EXPECT_EQ(stage, 2);  // the second await checked its own copy, which holds too
}

namespace {

Routine AwaitEmptyPredicate(int& stage) {
    const std::function<bool()> none;
    co_await WaitUntil{none};
    stage = 1;
}
Routine AwaitThrowingPredicate(int& stage) {
    co_await WaitUntil{[]() -> bool { throw std::runtime_error("tray is gone"); }};
    stage = 1;
}

}  // namespace

TEST_F(Routines, BrokenPredicatesAreLoggedAndNeverEscapeTheFrameLoop) {
    int emptyStage = 0, throwingStage = 0;
    host().StartCoroutine(AwaitEmptyPredicate(emptyStage));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("WaitUntil without a predicate"), std::string::npos) << errors[0];
    rt.Step(FRAME);
    EXPECT_EQ(emptyStage, 1);  // nothing to wait for: resumed on the next frame

    host().StartCoroutine(AwaitThrowingPredicate(throwingStage));
    EXPECT_NO_THROW(rt.StepFrames(3, FRAME));
    EXPECT_EQ(throwingStage, 0);  // the routine ends where its wait failed
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("tray is gone"), std::string::npos) << errors[1];
}
