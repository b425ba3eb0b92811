#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/play/TweenTimeline.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweens.h"

namespace Zorvo {
namespace {

constexpr float FRAME = 0.01f;

struct Entry {
    std::string what;
    int64_t frame;
    bool operator==(const Entry&) const = default;
};
void PrintTo(const Entry& e, std::ostream* os) { *os << e.what << "@" << e.frame; }

class TweenTimelineTest : public ::testing::Test {
protected:
    void Note(const char* what) { log.push_back({what, rt.time().frameCount}); }

    engine::Runtime rt;
    engine::GameObject& owner = rt.activeScene().CreateRoot("Owner");
    TweenTimeline timeline;
    std::vector<Entry> log;
};

engine::Routine Chain(TweenTimeline& t, std::vector<Entry>& log, const engine::Time& time) {
    log.push_back({"start", time.frameCount});
    co_await t.Wait(0.25f);
    log.push_back({"landed", time.frameCount});
    co_await t.Wait(0.0f);
    log.push_back({"same step", time.frameCount});
    co_await t.Wait(0.1f);
    log.push_back({"end", time.frameCount});
}

// The same waits as a chain of delayed calls made right after it: every step runs in the same frame
// as its twin, just before it, and a wait of 0 goes on within the tween step.
TEST_F(TweenTimelineTest, EachWaitEndsWhereTheSameDelayedCallWould) {
    rt.time().timeScale = 0;  // unscaled, like the delayed calls
    timeline.Start(owner, Chain(timeline, log, rt.time()));
    tween::Tweens& tweens = tween::Tweens::Current();
    tweens.DelayedCall(
        0.25f,
        [&] {
            Note("twin landed");
            tweens.DelayedCall(
                0.0f,
                [&] {
                    Note("twin same step");
                    tweens.DelayedCall(
                        0.1f, [&] { Note("twin end"); }, true);
                },
                true);
        },
        true);
    rt.StepFrames(60, FRAME);

    ASSERT_EQ(log.size(), 7u);
    const int64_t start = log[0].frame, landed = log[1].frame, end = log[5].frame;
    EXPECT_EQ(log, (std::vector<Entry>{{"start", start},
                                       {"landed", landed},
                                       {"twin landed", landed},
                                       {"same step", landed},
                                       {"twin same step", landed},
                                       {"end", end},
                                       {"twin end", end}}));
    EXPECT_GT(landed, start);
    EXPECT_GT(end, landed);
    EXPECT_FALSE(timeline.isRunning());
}

struct Mark {
    bool* gone;
    ~Mark() { *gone = true; }
};

engine::Routine StopsItself(TweenTimeline& t, std::vector<std::string>& steps, bool& gone) {
    Mark mark{&gone};
    steps.push_back("a");
    co_await t.Wait(0.1f);
    steps.push_back("b");
    t.Stop();
    steps.push_back("c");  // runs on to the next wait
    co_await t.Wait(0.1f);
    steps.push_back("never");
}

engine::Routine WaitsLong(TweenTimeline& t, std::vector<std::string>& steps, bool& gone) {
    Mark mark{&gone};
    co_await t.Wait(0.1f);
    steps.push_back("never");
}

TEST_F(TweenTimelineTest, StoppedOrReplacedOrOrphanedRoutinesNeverResumeAndAreFreed) {
    std::vector<std::string> steps;
    bool gone = false;
    timeline.Start(owner, StopsItself(timeline, steps, gone));
    rt.StepFrames(50, FRAME);
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(gone);
    EXPECT_FALSE(timeline.isRunning());

    // A new start drops the routine still waiting.
    bool firstGone = false, secondGone = false;
    steps.clear();
    timeline.Start(owner, WaitsLong(timeline, steps, firstGone));
    timeline.Start(owner, WaitsLong(timeline, steps, secondGone));
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone);

    // The owner goes: its delayed calls die with it, and the routine waits until it is dropped.
    rt.Destroy(&owner);
    rt.StepFrames(50, FRAME);
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(secondGone);
    timeline.Stop();
    EXPECT_TRUE(secondGone);
}

}  // namespace
}  // namespace Zorvo
