// Once a level is built and its pools are warm, a frame allocates nothing: not while a tap's fly
// effect, the tray's grow, slides and clears are running, not while the board sits idle.
//
// The binary's global operator new is the counting one of tests/support; it counts only on the thread
// that switched it on, and only between Begin and End around the measured frames. Taps and undos
// themselves are input, not frames, and are not counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/BoardInput.h"
#include "app/BotChoice.h"
#include "app/GameSession.h"
#include "gameplay/play/FlyEffect.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ToiletRoll.h"
#include "gameplay/tray/Tray.h"
#include "gameplay/tray/TraySlot.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweens.h"
#include "tests/app/RunUnwind.h"
#include "tests/support/CountingAllocator.h"

using test_support::AllocationCounter;

namespace {

using namespace Zorvo;
using namespace Zorvo::App;

constexpr float FRAME = 1.0f / 60.0f;
// The biggest board of the content: ten colours twice over on fifteen rolls.
constexpr int BIG_LEVEL = 18;
// Longer than any tap's or undo's timeline.
constexpr int MAX_TIMELINE_FRAMES = 240;
// Half a minute: long enough for anything that runs on a timer rather than every frame.
constexpr int IDLE_FRAMES = 1800;

class FrameAllocation : public ::testing::Test {
protected:
    void SetUp() override {
        AllocationCounter::Prime();
        session = GameSession::Start(SessionOptions{apptest::TempDataDir("frame-allocation"), "", nullptr});
        ASSERT_TRUE(session);
        ASSERT_NE(engine::Camera::main(), nullptr);
        ASSERT_TRUE(session->StepUntilStarted());
        rt().StepFrames(3, FRAME);
        BuildBigLevel();
    }

    engine::Runtime& rt() { return session->runtime(); }
    GamePlayGroup& play() { return *session->gamePlay(); }

    void BuildBigLevel() {
        play().StartCreateLevel(BIG_LEVEL);
        rt().StepFrames(3, FRAME);
        ASSERT_FALSE(play().isBuilding());
        ASSERT_EQ(play().listToiletRolls.size(), 15u);
    }

    // One frame; counted when asked.
    void Frame(bool counted) {
        if (counted) AllocationCounter::Begin();
        rt().Step(FRAME);
        if (counted) AllocationCounter::End();
    }

    // Frames until board input opens and every tween has ended. Returns the frames stepped; in
    // `animated` how many of them began with a tween or a fly effect running.
    int SettleFrames(bool counted, int* animated = nullptr) {
        int frames = 0;
        while (frames < MAX_TIMELINE_FRAMES &&
               (play().IsLockClick() || tween::Tweens::Current().ActiveCount() > 0 || AnyFlying())) {
            if (animated && (tween::Tweens::Current().ActiveCount() > 0 || AnyFlying())) ++*animated;
            Frame(counted);
            ++frames;
        }
        EXPECT_LT(frames, MAX_TIMELINE_FRAMES) << "the board did not settle";
        return frames;
    }

    bool AnyFlying() const {
        std::vector<FlyEffect*> effects;
        session->runtime().FindObjectsOfType(effects);
        for (FlyEffect* fx : effects)
            if (fx->isFlying()) return true;
        return false;
    }

    ToiletRoll* Roll(size_t index) { return play().listToiletRolls.at(index).get(); }

    void Tap(size_t rollIndex) {
        ToiletRoll* roll = Roll(rollIndex);
        ASSERT_NE(roll, nullptr);
        TapResult tap = TapRoll(*roll);
        ASSERT_EQ(tap.target, TapTarget::Roll);
        ASSERT_EQ(tap.object, roll->gameObject());
        ASSERT_TRUE(play().IsLockClick()) << "the tap was not accepted";
    }

    // The autoplay bot's choice on the board as it is.
    // Its board index, or -1 when no roll has paper.
    int PlannedTap() {
        const ToiletRoll* pick = ChooseRoll(play());
        for (size_t i = 0; pick && i < play().listToiletRolls.size(); ++i)
            if (Roll(i) == pick) return static_cast<int>(i);
        return -1;
    }

    // The first roll whose outermost colour is (or, with `same` false, is not) `color`; -1 for any.
    size_t FindRoll(int color = -1, bool same = true) {
        for (size_t i = 0; i < play().listToiletRolls.size(); ++i) {
            const ToiletRoll* roll = Roll(i);
            if (!roll || roll->listColorIDs.empty()) continue;
            if (color < 0 || (roll->listColorIDs.back() == color) == same) return i;
        }
        ADD_FAILURE() << "no roll to tap for colour " << color;
        return 0;
    }
    int Top(size_t roll) { return Roll(roll)->listColorIDs.back(); }
    int SlotColor(int slot) { return play().tray->slot(slot)->colorID; }

    std::unique_ptr<GameSession> session;
};

// The tray holds x, y; the measured tap brings a second x, which goes in after the first and pushes
// y one slot right; its undo slides y back.
TEST_F(FrameAllocation, TapUndoAndIdleFramesAllocateNothing) {
    const size_t first = FindRoll();
    const int x = Top(first);
    Tap(first);
    SettleFrames(false);
    const int y = Top(FindRoll(x, false));
    Tap(FindRoll(x, false));
    SettleFrames(false);
    const size_t roll = FindRoll(x);
    ASSERT_FALSE(HasFailure());
    // Warm: one whole tap and undo, so pools, routine lists and particle buffers have their size.
    Tap(roll);
    SettleFrames(false);
    ASSERT_TRUE(play().Undo());
    SettleFrames(false);

    struct Phase {
        explicit Phase(const char* w) : what(w) {}
        const char* what;
        int frames = 0;
        int animated = 0;
        long allocations = 0;
        std::string where;
    } tap{"frames of a tap (fly effect, slot grow, slide right)"}, undo{"frames of an undo (slide left)"},
        idle{"idle frames"};
    auto measure = [&](Phase& phase, auto&& run) {
        AllocationCounter::Reset();
        run();
        phase.allocations = AllocationCounter::count();
        phase.where = AllocationCounter::Describe();
    };

    Tap(roll);
    measure(tap, [&] { tap.frames = SettleFrames(true, &tap.animated); });
    EXPECT_EQ(SlotColor(1), x);
    EXPECT_EQ(SlotColor(2), y);
    ASSERT_TRUE(play().Undo());
    measure(undo, [&] { undo.frames = SettleFrames(true, &undo.animated); });
    measure(idle, [&] {
        for (int i = 0; i < IDLE_FRAMES; ++i) Frame(true);
        idle.frames = IDLE_FRAMES;
    });

    // The tap's timeline is a real animation: it spans its 0.4 s and had tweens running throughout.
    EXPECT_GE(tap.frames, 24);
    EXPECT_GE(tap.animated, 20);
    EXPECT_GT(undo.animated, 0);
    EXPECT_EQ(SlotColor(1), y);
    EXPECT_EQ(SlotColor(2), -1);
    for (const Phase* p : {&tap, &undo, &idle})
        EXPECT_EQ(p->allocations, 0) << p->what << " (" << p->frames << " frames)\n" << p->where;
}

// A stretch of real play on the big board: pairs, slides to the right, triples that shrink away and
// the slides left behind them. Played once to warm, then again on the same board (the level's seed
// is its number) with every frame counted.
TEST_F(FrameAllocation, PlayingTheBigBoardAllocatesNothingBetweenTaps) {
    constexpr int TAPS = 12;
    std::vector<int> taps;
    int clears = 0;
    for (int i = 0; i < TAPS && !play().isLevelOver(); ++i) {
        const int index = PlannedTap();
        ASSERT_GE(index, 0);
        taps.push_back(index);
        Tap(static_cast<size_t>(index));
        SettleFrames(false);
        if (play().listSteps.empty()) ++clears;  // a triple clears the undo history
    }
    ASSERT_GT(clears, 0) << "the stretch of play made no triple";

    BuildBigLevel();
    int frames = 0, animated = 0;
    AllocationCounter::Reset();
    for (int index : taps) {
        Tap(static_cast<size_t>(index));
        frames += SettleFrames(true, &animated);
    }
    EXPECT_GT(animated, 20 * TAPS);
    EXPECT_EQ(AllocationCounter::count(), 0) << frames << " frames after " << taps.size() << " taps\n"
                                             << AllocationCounter::Describe();
}

}  // namespace
