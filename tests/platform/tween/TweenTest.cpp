/*
 * Steps a fresh runtime by fixed frame lengths and checks, frame by frame, what tweens have
 * written and which callbacks have run. A test makes a tween through the fixture's manager, chains
 * its settings before the next step so that no time has passed yet, then alternates steps and
 * checks. Values midway are compared with a tolerance, while end values are compared exactly,
 * since a finished tween must leave the end value itself and no rounded neighbour. Later tests
 * cover handles, ids and targets, the death of a target, several runtimes at once, and callbacks
 * that stop tweens during a step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/tween/Curve.h"
#include "support/LogCapture.h"

using engine::Quat;
using engine::Vec3;
using tween::Ease;

namespace {

// Compares each component separately, so a failure shows which axis is off. The failure is
// reported from inside this helper, so looping callers need a SCOPED_TRACE to show which case
// failed.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(TweenTest, EndsInTheFrameItsTimeIsUpOnTheExactEndValue) {
    float value = 0.1f;
    int64_t completedIn = -1;
    float seenInCallback = 0;
    tween::Tween t = tw.To(&value, 0.7f, 0.4f).OnComplete([&] {
        completedIn = rt.time().frameCount;
        seenInCallback = value;
    });
    rt.Step(0.1f);
    rt.Step(0.1f);
    // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75, so the value is 0.1 + 0.45 = 0.55.
    EXPECT_NEAR(value, 0.1f + 0.6f * 0.75f, 1e-5f);  // the default ease, out-quad, halfway
    rt.Step(0.1f);
    EXPECT_LT(value, 0.7f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completedIn, -1);
    rt.Step(0.1f);
    // Four frames of 0.1 s make up the 0.4 s, and the first step is frame 1. The callback must
    // already see 0.7, so the end value is written before completion is announced.
    EXPECT_EQ(completedIn, 4);
    EXPECT_EQ(seenInCallback, 0.7f);
    EXPECT_EQ(value, 0.7f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DelayedCallsRunOnScaledOrUnscaledTime) {
    struct Case {
        bool unscaled;
        bool firesWhileTimeStands;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.unscaled ? "unscaled" : "scaled");
        int fired = 0;
        tw.DelayedCall(
            0.2f, [&] { ++fired; }, c.unscaled);
        // Scaled time now stands still while unscaled time runs on for 0.3 s, enough for the 0.2 s
        // call. The two frames after the scale is restored give the scaled call its 0.2 s, and
        // also show that the unscaled one does not fire twice.
        rt.time().timeScale = 0;
        rt.StepFrames(3, 0.1f);
        EXPECT_EQ(fired, c.firesWhileTimeStands ? 1 : 0);
        rt.time().timeScale = 1;
        rt.StepFrames(2, 0.1f);
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(TweenTest, ClockStartsInTheFrameATweenIsMade) {
    // Made during a frame: that frame's time had passed before it existed.
    struct Starter : engine::Component {
        tween::Tweens* tweens = nullptr;
        int64_t firedIn = -1;
        int64_t chainedIn = -1;
        void Update() override {
            // The pointer doubles as a one-shot switch: it is cleared below, so only the first
            // Update after the test sets it makes a call.
            if (tweens == nullptr) return;
            tweens->DelayedCall(0.1f, [this] {
                firedIn = engine::Time::Get().frameCount;
                // A zero-length call made by a callback still ends in this frame's tween step.
                tween::DelayedCall(0, [this] { chainedIn = engine::Time::Get().frameCount; });
            });
            tweens = nullptr;
        }
    };
    Starter& s = go.AddComponent<Starter>();
    s.tweens = &tw;
    rt.Step(0.1f);
    // Had frame 1's own 0.1 s been counted, the call would have fired already.
    EXPECT_EQ(s.firedIn, -1);
    rt.Step(0.1f);
    EXPECT_EQ(s.firedIn, 2);
    EXPECT_EQ(s.chainedIn, 2);
}

// Runs each kind of transform tween through one table of start, read, half way and end. The
// lambdas capture nothing, which lets them convert to the plain function pointers in Case.
TEST_F(TweenTest, ValueAndTransformTweensReachTheirEnds) {
    engine::GameObject& parent = rt.activeScene().CreateRoot("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    engine::GameObject& child = parent.AddChild("child");
    engine::Transform& ct = child.transform();
    struct Case {
        const char* name;
        tween::Tween (*start)(tween::Tweens&, engine::Transform&);
        Vec3 (*read)(engine::Transform&);
        Vec3 half, end;
    };
    auto local = [](engine::Transform& t) { return t.localPosition(); };
    const Case cases[] = {
        {"world move under a parent",
         [](tween::Tweens& w, engine::Transform& t) {
             // The parent stands at x = 10, so the child begins at world (10, 0, 0) and is half
             // way at (12, 1, 0). Treating the target as local would end at world x = 24.
             return w.Move(t, {14, 2, 0}, 0.2f);
         },
         [](engine::Transform& t) { return t.position(); },
         {12, 1, 0},
         {14, 2, 0}},
        {"local move",
         [](tween::Tweens& w, engine::Transform& t) {
             return w.LocalMove(t, {2, 4, 6}, 0.2f);
         },
         local,
         {1, 2, 3},
         {2, 4, 6}},
        {"relative local move",
         [](tween::Tweens& w, engine::Transform& t) {
             // The offset is added to this start: (1, 1, 1) + (2, 0, -2) = (3, 1, -1), with (2, 1,
             // 0) half way.
             t.SetLocalPosition({1, 1, 1});
             return w.LocalMove(t, {2, 0, -2}, 0.2f).SetRelative();
         },
         local,
         {2, 1, 0},
         {3, 1, -1}},
        {"uniform scale",
         [](tween::Tweens& w, engine::Transform& t) { return w.Scale(t, 3.0f, 0.2f); },
         [](engine::Transform& t) { return t.localScale(); },
         {2, 2, 2},
         {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the shared child, so that no case inherits the pose left by the one before.
        ct.SetLocalPosition({});
        ct.SetLocalScale(Vec3::one());
        c.start(tw, ct).SetEase(Ease::Linear);
        rt.Step(0.1f);
        ExpectNear(c.read(ct), c.half);
        rt.Step(0.1f);
        EXPECT_EQ(c.read(ct), c.end);
        // Nothing may be left running, or it would go on writing to the child during the next
        // case.
        EXPECT_EQ(tw.ActiveCount(), 0);
    }

    engine::Vec2 anchored{0, 0};
    // The getter and setter form serves values that have no plain float address. Both lambdas
    // refer to the local, which outlives the tween.
    tw.To([&] { return anchored; }, [&](engine::Vec2 v) { anchored = v; }, engine::Vec2{0, -200}, 0.2f)
        .SetEase(Ease::Linear);
    rt.Step(0.1f);
    EXPECT_NEAR(anchored.y, -100, 1e-3f);
    rt.Step(0.1f);
    EXPECT_EQ(anchored, (engine::Vec2{0, -200}));
}

TEST_F(TweenTest, RelativeFullTurnSpinsAndEndsWhereItStarted) {
    Quat start = Quat::Euler(10, 20, 30);
    tr.SetLocalRotation(start);
    // A 360 degree turn ends on the orientation it began with, so blending between the two
    // quaternions would show no motion. The angle itself has to advance; InOutSine gives 0.5 at
    // half time, hence 180 degrees.
    tw.LocalRotate(tr, {360, 0, 0}, 0.4f).SetRelative().SetEase(Ease::InOutSine);
    rt.StepFrames(2, 0.1f);
    EXPECT_NEAR(engine::Angle(tr.localRotation(), start), 180, 0.05f);  // half way round, not standing still
    rt.StepFrames(2, 0.1f);
    EXPECT_EQ(tr.localRotation(), start);
}

TEST_F(TweenTest, AbsoluteRotationTakesTheShortWay) {
    tw.LocalRotate(tr, {0, 90, 0}, 0.2f).SetEase(Ease::Linear);
    rt.Step(0.1f);
    // Linear half way to 90 degrees is 45. The angle between rotations is checked instead of the
    // components, which leaves room for rounding.
    EXPECT_NEAR(engine::Angle(tr.localRotation(), Quat::identity()), 45, 0.05f);
    rt.Step(0.1f);
    EXPECT_NEAR(engine::Angle(tr.localRotation(), Quat::Euler(0, 90, 0)), 0, 0.01f);
}

TEST_F(TweenTest, CurveEasesOverItsKeySpan) {
    // Authored over 0..2 seconds of curve time: its middle key is the tween's half way point.
    tween::AnimationCurve curve({{0, 0, 0, 0}, {1, 0.8f, 0, 0}, {2, 1, 0, 0}});
    float v = 0;
    tw.To(&v, 10.0f, 0.2f).SetEase(curve);
    rt.Step(0.1f);
    // Half of the 0.2 s maps to curve time 1, where the key holds 0.8, so v is 10 * 0.8 = 8.
    // Reading the curve at 0.5 instead would fall short of the middle key.
    EXPECT_NEAR(v, 8, 1e-4f);
    rt.Step(0.1f);
    EXPECT_EQ(v, 10);
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItEnds) {
    float v = 0;
    tw.To(&v, 1.0f, 0.2f).SetDelay(0.2f).SetEase(Ease::Linear);
    rt.Step(0.1f);
    v = 0.5f;  // changed during the delay: the tween starts from here
    rt.Step(0.1f);
    // The second step uses up the delay exactly, leaving no time for the tween itself.
    EXPECT_EQ(v, 0.5f);
    rt.Step(0.1f);
    // Half way from 0.5 to 1 is 0.75; a start value taken at creation would give 0.5 here.
    EXPECT_NEAR(v, 0.75f, 1e-5f);
    rt.Step(0.1f);
    EXPECT_EQ(v, 1.0f);
}

// Each pass lasts 0.2 s, so two passes take four frames: up through 0.5 to 1, then back through
// 0.5 to 0. OnUpdate also runs in the last frame, which makes four updates.
TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
    float v = 0;
    int updates = 0;
    auto t =
        tw.To(&v, 1.0f, 0.2f).SetEase(Ease::Linear).SetLoops(2, tween::LoopType::Yoyo).OnUpdate([&] { ++updates; });
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        rt.Step(0.1f);
        seen.push_back(v);
    }
    EXPECT_NEAR(seen[0], 0.5f, 1e-5f);
    EXPECT_NEAR(seen[1], 1.0f, 1e-5f);
    EXPECT_NEAR(seen[2], 0.5f, 1e-5f);
    EXPECT_EQ(seen[3], 0.0f);
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(t.IsActive());

    auto endless = tw.To(&v, 1.0f, 0.2f).SetEase(Ease::Linear).SetLoops(-1, tween::LoopType::Yoyo);
    // 1.1 s is five and a half passes of 0.2 s. Odd passes rise and even ones fall, so completing
    // the sixth lands on 0, even though an endless tween has no last pass.
    rt.StepFrames(11, 0.1f);  // half way through its sixth pass, on its way back
    EXPECT_TRUE(endless.IsActive());
    endless.Complete();
    EXPECT_EQ(v, 0.0f);
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, KillByIdOrTargetStopsOnlyThoseWithoutCallbacks) {
    engine::GameObject& other = rt.activeScene().CreateRoot("other");
    std::vector<std::string> completed;
    // The name is captured by value because the parameter is gone when the call fires; the log is
    // captured by reference and outlives the calls.
    auto make = [&](const char* name) {
        return tw.DelayedCall(0.3f, [&completed, name] { completed.push_back(name); });
    };
    make("int7").SetId(7);
    make("int8").SetId(8);
    make("text7").SetId("7");
    make("textAnim").SetId("Anim42");
    make("onMover").SetTarget(&go);
    tw.LocalMove(other.transform(), {1, 0, 0}, 0.3f).OnComplete([&] { completed.push_back("moveOther"); });
    rt.Step(0.1f);

    // Number and text ids are separate: killing 7 counts one tween and leaves the one tagged "7"
    // running.
    EXPECT_EQ(tw.KillById(7), 1);
    EXPECT_EQ(tw.KillById("Anim42"), 1);
    EXPECT_EQ(tw.KillByTarget(&go), 1);
    // The first kill already took the only match, so the count is now zero.
    EXPECT_EQ(tw.KillByTarget(&go), 0);
    // Completing runs the callback at once, 0.2 s early, which puts "text7" ahead of the calls
    // that wait for their time.
    EXPECT_EQ(tw.Complete("7"), 1);
    EXPECT_EQ(completed, (std::vector<std::string>{"text7"}));
    rt.StepFrames(3, 0.1f);
    EXPECT_EQ(completed, (std::vector<std::string>{"text7", "int8", "moveOther"}));
    EXPECT_EQ(other.transform().localPosition(), (Vec3{1, 0, 0}));
}

TEST_F(TweenTest, KillWithCompleteAppliesTheEndAndRunsCallbacks) {
    float v = 0;
    int completed = 0;
    auto t = tw.To(&v, 5.0f, 1.0f).OnComplete([&] { ++completed; });
    rt.Step(0.1f);
    t.Kill(true);
    EXPECT_EQ(v, 5.0f);
    EXPECT_EQ(completed, 1);
    // The handle's tween has ended, so a second kill must not run the callback again.
    t.Kill(true);
    EXPECT_EQ(completed, 1);

    auto quiet = tw.To(&v, 0.0f, 1.0f).OnComplete([&] { ++completed; });
    rt.Step(0.1f);
    float held = v;
    quiet.Kill();
    // 2 s is well past the 1 s duration, so a tween that was still alive would have moved v and
    // completed.
    rt.StepFrames(20, 0.1f);
    EXPECT_EQ(v, held);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    auto old = tw.DelayedCall(1, [] {});
    old.Kill();
    rt.Step(0.1f);  // the slot goes back to the pool
    bool fired = false;
    auto fresh = tw.DelayedCall(0.1f, [&] { fired = true; });
    // A pool of one shows that the new call took over the old slot, which is the situation the
    // stale handle has to survive.
    EXPECT_EQ(tw.poolSize(), 1u);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    // Must not tag the new tween; if it did, the kill by id below would count 1 and stop it.
    old.SetId(3);
    EXPECT_EQ(tw.KillById(3), 0);
    EXPECT_TRUE(fresh.IsActive());
    rt.Step(0.1f);
    EXPECT_TRUE(fired);
}

TEST_F(TweenTest, PausedTweenHoldsItsPlace) {
    float v = 0;
    auto t = tw.To(&v, 1.0f, 0.2f).SetEase(Ease::Linear);
    rt.Step(0.1f);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // The pause lasts longer than the whole tween, so any time counted during it would show in v.
    // After Play only the remaining 0.1 s is needed.
    rt.StepFrames(5, 0.1f);
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    t.Play();
    rt.Step(0.1f);
    EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, DiesWithItsTargetWithoutCallbacks) {
    struct Holder : engine::Component {
        float weight = 0;
    };
    engine::GameObject& a = rt.activeScene().CreateRoot("a");
    engine::GameObject& b = rt.activeScene().CreateRoot("b");
    Holder& h = b.AddComponent<Holder>();
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    auto onObject = tw.Scale(a.transform(), 0.0f, 0.5f).OnUpdate(count).OnComplete(count);
    // A bare float pointer does not tell which object owns it, so SetTarget ties the tween to the
    // component's life.
    auto onComponent = tw.To(&h.weight, 100.0f, 0.5f).SetTarget(&h).OnComplete(count);
    auto sequence = tw.NewSequence();
    // The sequence gets no target of its own; it has to end because the tween inside it loses its
    // object.
    sequence.Append(tw.LocalMove(a.transform(), {1, 1, 1}, 0.2f)).AppendCallback(count).OnComplete(count);
    rt.Step(0.1f);
    // The first step ran OnUpdate, so counting starts afresh just before the targets are
    // destroyed.
    callbacks = 0;

    rt.Destroy(&a);
    rt.Destroy(&h);
    rt.StepFrames(10, 0.1f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(onObject.IsActive());
    EXPECT_FALSE(onComponent.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(TweenTest, EachRuntimeStepsOnlyItsOwnTweens) {
    bool firedHere = false;
    tw.DelayedCall(0.1f, [&] { firedHere = true; });
    tween::Tween outlived;
    {
        // Making a runtime makes it the current one, and the free DelayedCall goes to that one's
        // manager. The end of this block makes the first current again.
        engine::Runtime other;
        EXPECT_EQ(&tween::Tweens::Current(), &tween::Tweens::Of(other));
        EXPECT_NE(&tween::Tweens::Current(), &tw);
        bool firedThere = false;
        outlived = tween::DelayedCall(0.1f, [&] { firedThere = true; });
        // Steps the first runtime while the other is current: being current decides where new
        // tweens go, not which ones advance.
        rt.Step(0.1f);
        EXPECT_TRUE(firedHere);
        EXPECT_FALSE(firedThere);
        other.Step(0.1f);
        EXPECT_TRUE(firedThere);
        outlived = tween::DelayedCall(5, [] {});
        EXPECT_TRUE(outlived.IsActive());
    }
    EXPECT_FALSE(outlived.IsActive());  // its manager went with its runtime
    outlived.Kill();
    EXPECT_EQ(&tween::Tweens::Current(), &tw);
}

// Uses plain TEST because the fixture would create a runtime before the body runs.
TEST(TweensWithoutRuntime, AreRefusedWithAnErrorAndNeverRun) {
    ASSERT_EQ(engine::Runtime::TryCurrent(), nullptr);
    support::LogCapture log;
    bool fired = false;
    tween::Tween orphan = tween::DelayedCall(0, [&] { fired = true; });
    EXPECT_EQ(log.Count(engine::LogType::Error, "tween: no engine runtime, the tween will never run"), 1);
    engine::Runtime later;
    later.StepFrames(3);
    EXPECT_FALSE(fired);  // not adopted by a runtime made afterwards
    orphan.Kill();
}

TEST_F(TweenTest, CallbacksMayStopTweensTheirOwnIncluded) {
    float v = 0;
    int completed = 0;
    tween::Tween self;
    // The callback refers to self, which is assigned by the time the first step runs it.
    // Completing from within the tween's own update must still announce completion just once.
    self = tw.To(&v, 1.0f, 1.0f).OnUpdate([&] { self.Complete(); }).OnComplete([&] { ++completed; });
    rt.Step(0.1f);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(completed, 1);

    std::vector<std::string> log;
    tween::Sequence s = tw.NewSequence();
    s.AppendCallback([&] { log.push_back("first"); })
        .AppendInterval(0.1f)
        .AppendCallback([&] {
            log.push_back("stop");
            tw.KillById(5);
        })
        .AppendCallback([&] { log.push_back("never"); })
        .SetId(5);
    // One step passes all three callbacks, at 0, 0.1 and 0.1 s. The kill has to take effect
    // between two entries of the same moment, or "never" would be logged.
    rt.Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "stop"}));
    EXPECT_FALSE(s.IsActive());

    // A completion that starts a successor under the same id: completing the id finishes the first only.
    int generations = 0;
    // A named std::function lets the lambda refer to itself, which an auto variable could not do
    // in its own initialiser.
    std::function<void()> next = [&] {
        ++generations;
        tw.DelayedCall(1, next).SetId("chain");
    };
    tw.DelayedCall(1, next).SetId("chain");
    EXPECT_EQ(tw.Complete("chain"), 1);
    EXPECT_EQ(generations, 1);
    // The one still active is the successor. Had Complete also taken in tweens made while it ran,
    // each would have started another without end.
    EXPECT_EQ(tw.ActiveCount(), 1);
}
