#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TweenFixture.h"

using engine::Vec3;
using tween::Ease;

namespace {

// One timeline with every kind of placement; each entry notes itself when it ends or fires.
//   A   0.1 .. 0.3  (appended after a 0.1 interval prepended at the end)
//   B   0.1 .. 0.2  (joined with A)
//   cb1 0.3         (appended after A)
//   C   0.15 .. 0.25 (inserted at 0.05)
//   cb0 0.2         (inserted at 0.1)
//   cb2 0.4         (appended after a 0.1 interval)
tween::Sequence Build(tween::Tweens& tw, std::vector<std::string>& log) {
    auto note = [&log](const char* what) { return [&log, what] { log.push_back(what); }; };
    auto span = [&](float seconds, const char* what) { return tw.DelayedCall(seconds, note(what)); };
    tween::Sequence s = tw.NewSequence();
    s.Append(span(0.2f, "A"))
        .Join(span(0.1f, "B"))
        .AppendCallback(note("cb1"))
        .Insert(0.05f, span(0.1f, "C"))
        .InsertCallback(0.1f, note("cb0"))
        .AppendInterval(0.1f)
        .AppendCallback(note("cb2"))
        .PrependInterval(0.1f)
        .OnComplete(note("sequence"));
    return s;
}

const std::vector<std::string> IN_TIME_ORDER = {"B", "cb0", "C", "A", "cb1", "cb2", "sequence"};

}  // namespace

TEST_F(TweenTest, SequenceFiresInTimeOrderWhateverTheStepLength) {
    for (float step : {0.01f, 0.05f, 0.3f, 1.0f}) {
        SCOPED_TRACE(step);
        std::vector<std::string> log;
        tween::Sequence s = Build(tw, log);
        EXPECT_FLOAT_EQ(s.Length(), 0.4f);
        int frames = 0;
        while (s.IsActive() && frames < 100) {
            rt.Step(step);
            ++frames;
        }
        EXPECT_EQ(log, IN_TIME_ORDER);
        // Ends in the frame that reaches 0.4 s (one long step is cut to the engine's longest frame).
        float frame = std::min(step, rt.time().maximumDeltaTime);
        EXPECT_EQ(frames, static_cast<int>(std::ceil(0.4f / frame - 1e-4f)));
    }
}

TEST_F(TweenTest, CompletingASequenceByIdPlaysTheRestInOrderAtOnce) {
    std::vector<std::string> log;
    Build(tw, log).SetId("EffectCoin3");
    rt.StepFrames(2, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"B", "cb0"}));
    EXPECT_EQ(tw.Complete("EffectCoin3"), 1);
    EXPECT_EQ(log, IN_TIME_ORDER);
}

TEST_F(TweenTest, SequencedTweensTakeTheirStartValuesWhenTheirTurnComes) {
    tween::Sequence s = tw.NewSequence();
    s.Append(tw.LocalMove(tr, {1, 0, 0}, 0.1f).SetEase(Ease::Linear))
        .Append(tw.LocalMove(tr, {1, 2, 0}, 0.2f).SetRelative().SetEase(Ease::Linear))
        .Join(tw.Scale(tr, 2.0f, 0.2f).SetEase(Ease::Linear))
        .SetDelay(0.1f);
    rt.Step(0.1f);
    EXPECT_EQ(tr.localPosition(), Vec3::zero());
    rt.Step(0.1f);
    EXPECT_EQ(tr.localPosition(), (Vec3{1, 0, 0}));
    rt.Step(0.1f);
    EXPECT_NEAR(tr.localPosition().y, 1, 1e-4f);
    EXPECT_NEAR(tr.localScale().x, 1.5f, 1e-4f);
    rt.Step(0.1f);
    EXPECT_EQ(tr.localPosition(), (Vec3{2, 2, 0}));
    EXPECT_EQ(tr.localScale(), (Vec3{2, 2, 2}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceRefusesWhatItCannotPlay) {
    auto running = tw.DelayedCall(1, [] {});
    rt.Step(0.1f);
    tween::Sequence s = tw.NewSequence();
    s.Append(running).Append(tween::Tween{});
    EXPECT_EQ(s.Length(), 0);
    s.AppendInterval(0.2f);
    auto inner = tw.DelayedCall(0.1f, [] {});
    s.Append(inner);
    inner.Kill();  // played by its sequence alone
    EXPECT_TRUE(inner.IsActive());
    rt.Step(0.1f);
    s.AppendInterval(1);  // started: no longer open
    EXPECT_FLOAT_EQ(s.Length(), 0.3f);
    EXPECT_TRUE(running.IsActive());
}
