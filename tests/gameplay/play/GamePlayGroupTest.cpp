#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "core/event/EventList.h"
#include "gameplay/level/Bracket.h"
#include "gameplay/play/InputBufferSetting.h"
#include "gameplay/roll/FrontSheet.h"
#include "gameplay/roll/OuterSheet.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Transform.h"

namespace Zorvo::playtest {
namespace {

using Colors = std::vector<int32_t>;

// A board of six rolls.
constexpr int BIG_LEVEL = 3;

class GamePlayGroupTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        StartScene(false);
        Build(BIG_LEVEL);
    }
};

// Input stays locked from the tap until the end-of-level check of its timeline, however the tray
// moved: the placement's grow, a right shift, a triple's shrink and the slide behind it.
TEST_F(GamePlayGroupTest, InputLockLastsTheTapsTimelineWithDefaultDurations) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> board;  // the last roll is never tapped: the level goes on
        std::vector<size_t> before;
        size_t tap;
        float lockSeconds;
        Colors trayAfter;
    };
    const Case cases[] = {
        {"plain tap", {{0}, {5}}, {}, 0, 0.4f, {0, -1, -1, -1, -1, -1, -1}},
        {"right shift", {{0}, {1}, {0}, {5}}, {0, 1}, 2, 0.55f, {0, 0, 1, -1, -1, -1, -1}},
        {"triple at the end of the row", {{0}, {0}, {0}, {5}}, {0, 1}, 2, 0.55f, {-1, -1, -1, -1, -1, -1, -1}},
        {"triple inside the row", {{0}, {0}, {1}, {0}, {5}}, {0, 1, 2}, 3, 0.85f, {1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(BIG_LEVEL);
        SetBoard(c.board);
        TapAll(c.before);
        Tap(c.tap);
        ASSERT_TRUE(play->IsLockClick());
        Advance(c.lockSeconds - 0.03f);
        EXPECT_TRUE(play->IsLockClick());
        Advance(0.06f);
        EXPECT_FALSE(play->IsLockClick());
        EXPECT_EQ(TrayColors(), c.trayAfter);
        EXPECT_FALSE(play->isLevelOver());
    }
}

TEST_F(GamePlayGroupTest, TapsWhileLockedChangeNothing) {
    InputBufferSetting::SetOn(false);
    SetBoard({{0}, {1, 2}, {5}});
    Tap(0);
    Advance(0.2f);
    Tap(1);  // during the tap's lock
    EXPECT_EQ(Roll(1).listColorIDs, (Colors{1, 2}));
    EXPECT_EQ(play->moveCount, 1);

    Advance(0.5f);
    EXPECT_EQ(play->moveCount, 1);
    ASSERT_TRUE(play->Shuffle());
    Tap(1);  // during the shuffle's spin
    EXPECT_EQ(play->moveCount, 1);
    Advance(0.5f);
    EXPECT_FALSE(play->IsLockClick());
}

// A player's taps at a steady pace, with the buffer on and off: the time each accepted tap took
// its roll's layer. Every lock keeps the design's length (0.4 s plain, 0.85 s for a triple inside
// the row); with the buffer a tap made during a lock lands the moment it lifts, the latest one only.
TEST_F(GamePlayGroupTest, TheInputBufferLandsTheLatestTapOfEachLockWhenItLifts) {
    struct Tapped {
        float time;
        size_t roll;
    };
    struct Case {
        const char* name;
        bool buffer;
        std::vector<std::vector<int>> board;  // the last roll is never tapped: the level goes on
        std::vector<Tapped> taps;
        std::vector<float> landed;  // when each accepted tap took its layer
        Colors trayAfter;
    };
    // 0.65 s apart across a triple inside the row, whose lock lasts 0.85 s.
    const std::vector<Tapped> steady = {{0.0f, 0}, {0.65f, 1}, {1.3f, 2}, {1.95f, 3}, {2.6f, 4}};
    const std::vector<std::vector<int>> tripleBoard = {{0}, {0}, {1}, {0}, {2}, {5}};
    // 0.15 s apart; roll 2 twice in one lock is one kept tap.
    const std::vector<Tapped> quick = {{0.0f, 0}, {0.15f, 1}, {0.3f, 2}, {0.35f, 2}, {0.45f, 3}, {0.6f, 4}};
    const std::vector<std::vector<int>> fiveColours = {{0}, {1}, {2}, {3}, {4}, {5}};
    const Case cases[] = {
        {"steady pace, buffer on",
         true,
         tripleBoard,
         steady,
         {0.0f, 0.65f, 1.3f, 1.95f, 2.8f},
         {1, 2, -1, -1, -1, -1, -1}},
        {"steady pace, buffer off",
         false,
         tripleBoard,
         steady,
         {0.0f, 0.65f, 1.3f, 1.95f},
         {1, -1, -1, -1, -1, -1, -1}},
        {"0.15 s apart, buffer on", true, fiveColours, quick, {0.0f, 0.4f, 0.8f}, {0, 2, 4, -1, -1, -1, -1}},
        {"0.15 s apart, buffer off", false, fiveColours, quick, {0.0f, 0.45f}, {0, 3, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputBufferSetting::SetOn(c.buffer);
        Build(BIG_LEVEL);
        SetBoard(c.board);
        const double start = Now();
        std::vector<float> landed;
        size_t next = 0;
        int moves = 0;
        for (int frame = 0; frame < 400; ++frame) {
            const double now = Now() - start;
            while (next < c.taps.size() && c.taps[next].time <= now + FRAME / 2) Tap(c.taps[next++].roll);
            if (play->moveCount != moves) {
                moves = play->moveCount;
                landed.push_back(static_cast<float>(now));
            }
            Frame();
            // A kept tap lands inside the frame's tween step: it is seen at the end of that frame.
            if (play->moveCount != moves) {
                moves = play->moveCount;
                landed.push_back(static_cast<float>(Now() - start));
            }
        }
        ASSERT_EQ(landed.size(), c.landed.size());
        for (size_t i = 0; i < landed.size(); ++i) EXPECT_NEAR(landed[i], c.landed[i], 0.015) << "tap " << i;
        EXPECT_EQ(TrayColors(), c.trayAfter);
        EXPECT_FALSE(play->IsLockClick());
        EXPECT_FALSE(play->isLevelOver());
    }
}

// The buffer is for a tap's lock only: a shuffle's spin, an undo's slide, a build and a finished
// level drop taps, and a kept tap dies with the level that kept it.
TEST_F(GamePlayGroupTest, TheInputBufferKeepsNoTapOutsideATapsLock) {
    InputBufferSetting::SetOn(true);
    SetBoard({{0}, {1}, {0}, {5, 4}});
    TapAll({0});
    ASSERT_TRUE(play->Shuffle());
    Tap(3);
    EXPECT_EQ(play->bufferedRoll(), nullptr);
    Advance(0.6f);
    EXPECT_EQ(play->moveCount, 1);

    SetBoard({{0}, {1}, {0}, {5, 4}});
    TapAll({1, 2});
    ASSERT_TRUE(play->Undo());
    ASSERT_TRUE(play->IsLockClick());  // the slide of what lies behind
    Tap(3);
    EXPECT_EQ(play->bufferedRoll(), nullptr);
    Advance(0.6f);
    EXPECT_EQ(play->moveCount, 3);

    // Kept during a tap's lock, then the level is built anew before the lock lifts.
    Tap(3);
    Tap(2);
    EXPECT_EQ(play->bufferedRoll(), &Roll(2));
    const Colors rollTwo = Roll(2).listColorIDs;
    play->StartCreateLevel(BIG_LEVEL);
    EXPECT_EQ(play->bufferedRoll(), nullptr);
    Frame();
    Advance(1.0f);
    EXPECT_EQ(play->moveCount, 0);

    // Kept during the tap that fills the tray: the loss ends it.
    SetBoard({{5, 4, 3, 2, 1, 0}, {6}});
    TapAll({0, 0, 0, 0, 0});
    Tap(0);
    Tap(1);
    EXPECT_EQ(play->bufferedRoll(), &Roll(1));
    RunUntil([&] { return play->isLevelOver(); });
    EXPECT_EQ(recorder->Count(EventList::GamePlay::LEVEL_LOSE), 1);
    EXPECT_EQ(play->bufferedRoll(), nullptr);
    Advance(1.0f);
    EXPECT_EQ(Roll(1).listColorIDs, Colors{6});
}

TEST_F(GamePlayGroupTest, AFullTrayWithoutATripleLosesAtTheEndOfTheTimelineAndATripleDoesNot) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> board;
        std::vector<size_t> before;
        size_t lastTap;
        bool loses;
    };
    const Case cases[] = {
        // Six distinct colours fill the six usable slots.
        {"no triple", {{0, 1, 2}, {3, 4, 5}, {6}}, {0, 0, 0, 1, 1}, 1, true},
        // The sixth colour in completes a triple: the tray is full for a moment only.
        {"triple", {{2, 1, 0, 0}, {3, 0}, {6}}, {0, 0, 0, 0, 1}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(BIG_LEVEL);
        SetBoard(c.board);
        TapAll(c.before);
        recorder->events.clear();
        Tap(c.lastTap);
        const double check = RunUntil([&] { return play->isLevelOver() || !play->IsLockClick(); });
        EXPECT_EQ(play->isLevelOver(), c.loses);
        EXPECT_EQ(recorder->Count(EventList::GamePlay::LEVEL_LOSE), c.loses ? 1 : 0);
        if (c.loses) {
            // Raised by the check itself, not later.
            EXPECT_EQ(recorder->Last(EventList::GamePlay::LEVEL_LOSE)->time, Now());
            EXPECT_NEAR(check, 0.4, 0.03);
            Advance(1.0f);
            EXPECT_TRUE(play->IsLockClick());
            Tap(2);
            EXPECT_EQ(Roll(2).listColorIDs, Colors{6});
        }
        EXPECT_EQ(recorder->Count(EventList::GamePlay::LEVEL_WIN), 0);
    }
}

TEST_F(GamePlayGroupTest, ClearingTheBoardWinsThreeTenthsOfASecondAfterTheCheckWithAnEmptyHistory) {
    SetBoard({{0, 0}, {0}});
    TapAll({0, 0});
    EXPECT_EQ(play->listSteps.size(), 2u);
    Tap(1);
    RunUntil([&] { return play->isLevelOver(); });
    const double check = Now();
    EXPECT_TRUE(play->IsLockClick());
    EXPECT_TRUE(play->listSteps.empty());
    EXPECT_EQ(recorder->Count(EventList::GamePlay::LEVEL_WIN), 0);
    RunUntil([&] { return recorder->Count(EventList::GamePlay::LEVEL_WIN) > 0; });
    ASSERT_EQ(recorder->Count(EventList::GamePlay::LEVEL_WIN), 1);
    EXPECT_NEAR(recorder->Last(EventList::GamePlay::LEVEL_WIN)->time - check, GamePlayGroup::DELAY_LEVEL_WIN, 0.015);
    EXPECT_EQ(TrayColors(), Colors(7, -1));
    Advance(1.0f);
    EXPECT_TRUE(play->IsLockClick());
    EXPECT_EQ(play->moveCount, 3);

    // Finishing by force once the level is over would count the level twice.
    play->SetFinishPlay();
    EXPECT_EQ(recorder->Count(EventList::GamePlay::LEVEL_WIN), 1);
}

TEST_F(GamePlayGroupTest, UndoTakesMovesBackInOrderAndHoldsInputUntilTheSlideEnds) {
    SetBoard({{0}, {1}, {0}, {5, 4}});
    TapAll({0, 1, 2});
    ASSERT_EQ(TrayColors(), (Colors{0, 0, 1, -1, -1, -1, -1}));

    ASSERT_TRUE(play->Undo());
    EXPECT_EQ(Roll(2).listColorIDs, Colors{0});
    EXPECT_TRUE(Roll(2).gameObject()->activeSelf());
    // Colour 1 still slides from slot 2 into slot 1: a tap now must not be placed by it.
    EXPECT_TRUE(play->IsLockClick());
    Tap(3);
    EXPECT_EQ(Roll(3).listColorIDs, (Colors{5, 4}));
    EXPECT_FALSE(play->Undo());
    EXPECT_FALSE(play->Shuffle());

    const double slide = RunUntil([&] { return !play->IsLockClick(); });
    EXPECT_NEAR(slide, config->animationConfig.durationMoveToPosition, 0.025);
    EXPECT_EQ(TrayColors(), (Colors{0, 1, -1, -1, -1, -1, -1}));

    ASSERT_TRUE(play->Undo());
    EXPECT_EQ(Roll(1).listColorIDs, Colors{1});
    EXPECT_FALSE(play->IsLockClick());  // nothing behind slot 1: nothing slides
    EXPECT_EQ(TrayColors(), (Colors{0, -1, -1, -1, -1, -1, -1}));
    ASSERT_TRUE(play->Undo());
    EXPECT_EQ(TrayColors(), Colors(7, -1));
    EXPECT_FALSE(play->Undo());
    EXPECT_EQ(play->moveCount, 3);

    // Taps go on from the restored tray.
    TapAll({3, 2});
    EXPECT_EQ(TrayColors(), (Colors{4, 0, -1, -1, -1, -1, -1}));
}

TEST_F(GamePlayGroupTest, ShuffleThenUndoRestoresEveryRollAndLeavesTheTray) {
    SetBoard({{0, 1, 2}, {3, 4}, {5, 6, 7, 8}, {9}});
    TapAll({3});
    const Colors trayBefore = TrayColors();
    std::vector<Colors> before;
    for (size_t i = 0; i < 4; ++i) before.push_back(Roll(i).listColorIDs);

    ASSERT_TRUE(play->Shuffle());
    ASSERT_EQ(play->listSteps.size(), 2u);
    EXPECT_TRUE(play->listSteps.back().isShuffle);
    EXPECT_TRUE(play->IsLockClick());
    Advance(0.5f);
    EXPECT_FALSE(play->IsLockClick());
    std::vector<Colors> after;
    for (size_t i = 0; i < 4; ++i) {
        after.push_back(Roll(i).listColorIDs);
        EXPECT_EQ(after[i].size(), before[i].size());
    }

    ASSERT_TRUE(play->Undo());
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Roll(i).listColorIDs, before[i]) << "roll " << i;
    EXPECT_TRUE(Roll(3).listColorIDs.empty());
    EXPECT_EQ(TrayColors(), trayBefore);
    // The rolls spin back, visibly: they turn about X while input waits for the spin.
    EXPECT_TRUE(play->IsLockClick());
    Advance(config->animationConfig.durationRotateAroundX / 2);
    const engine::Vec3 sheetUp = Roll(0).frontSheet->transform()->up();
    const engine::Vec3 rollUp = Roll(0).transform()->up();
    EXPECT_LT(sheetUp.x * rollUp.x + sheetUp.y * rollUp.y + sheetUp.z * rollUp.z, 0.5f) << "half way round";
    Advance(config->animationConfig.durationRotateAroundX / 2 + 0.05f);
    EXPECT_FALSE(play->IsLockClick());
    ASSERT_EQ(play->listSteps.size(), 1u);
    EXPECT_FALSE(play->listSteps[0].isShuffle);
}

TEST_F(GamePlayGroupTest, ShuffleLocksInputForTheSpinOnUnscaledTime) {
    SetBoard({{0, 1, 2}, {3, 4}});
    ASSERT_TRUE(play->Shuffle());
    EXPECT_TRUE(play->IsLockClick());
    // A paused game still gets its input back.
    rt->time().timeScale = 0;
    const float spin = config->animationConfig.durationRotateAroundX;
    rt->StepSeconds(spin * 0.8, FRAME);
    EXPECT_TRUE(play->IsLockClick());
    rt->StepSeconds(spin * 0.4, FRAME);
    EXPECT_FALSE(play->IsLockClick());
}

// Every colour appears once, so a roll's innermost and outermost colours always differ.
TEST_F(GamePlayGroupTest, ShuffleAndItsUndoPaintTheFrontAndOuterSheetsInTheOutermostColour) {
    SetBoard({{0, 1, 2}, {3, 4}, {5, 6, 7, 8}});
    auto showsOutermost = [&](const char* when) {
        SCOPED_TRACE(when);
        for (size_t i = 0; i < 3; ++i) {
            const ToiletRoll& roll = Roll(i);
            const int outermost = roll.listColorIDs.back();
            const engine::MaterialPtr paper = config->colorConfig.listMaterials[static_cast<size_t>(outermost)];
            EXPECT_EQ(roll.frontSheet->colorID, outermost) << "roll " << i;
            EXPECT_EQ(roll.outerSheet->colorID, outermost) << "roll " << i;
            EXPECT_EQ(roll.frontSheet->render->material(), paper) << "roll " << i;
            EXPECT_EQ(roll.outerSheet->render->material(), paper) << "roll " << i;
        }
    };
    ASSERT_TRUE(play->Shuffle());
    showsOutermost("shuffled");
    Advance(0.5f);
    ASSERT_TRUE(play->Undo());
    showsOutermost("undone");
}

// The in-game screen's create-level test button starts a new game and at once winds the board with
// the older generator; the build a frame later must play that board rather than replace it.
TEST_F(GamePlayGroupTest, ABoardWoundWhileTheBuildWaitsForItsFrameIsTheOnePlayed) {
    play->StartCreateLevel(BIG_LEVEL);
    ASSERT_TRUE(gen->Init(BIG_LEVEL, BIG_LEVEL));
    ASSERT_TRUE(gen->CreateLevel(false));
    const engine::Ref<Bracket> testBoard = gen->bracket;
    std::vector<Colors> wound;
    for (const auto& roll : gen->listToiletRolls) wound.push_back(roll->listColorIDs);
    Frame();
    ASSERT_FALSE(play->isBuilding());
    ASSERT_TRUE(testBoard) << "the test board was thrown away";
    EXPECT_EQ(gen->bracket.get(), testBoard.get());
    ASSERT_EQ(play->listToiletRolls.size(), wound.size());
    for (size_t i = 0; i < wound.size(); ++i) {
        EXPECT_EQ(play->listToiletRolls[i].get(), gen->listToiletRolls[i].get());
        EXPECT_EQ(Roll(i).listColorIDs, wound[i]) << "roll " << i;
    }
    EXPECT_FALSE(play->IsLockClick());
    Tap(0);
    EXPECT_EQ(play->moveCount, 1);
}

TEST_F(GamePlayGroupTest, ARetryBuildsTheSameBoardWithAFreshHistory) {
    std::vector<Colors> first;
    for (const auto& roll : play->listToiletRolls) first.push_back(roll->listColorIDs);
    Tap(0);
    Advance(1.0f);
    ASSERT_EQ(play->moveCount, 1);

    ToiletRoll* old = &Roll(1);
    const Colors oldColors = old->listColorIDs;
    play->StartCreateLevel(BIG_LEVEL);
    // The frame between clear and build: the old board takes no taps.
    EXPECT_TRUE(play->isBuilding());
    EXPECT_TRUE(play->IsLockClick());
    old->OnTap();
    EXPECT_EQ(old->listColorIDs, oldColors);
    Frame();
    ASSERT_FALSE(play->isBuilding());
    std::vector<Colors> second;
    for (const auto& roll : play->listToiletRolls) second.push_back(roll->listColorIDs);
    EXPECT_EQ(second, first);
    EXPECT_EQ(play->moveCount, 0);
    EXPECT_TRUE(play->listSteps.empty());
    EXPECT_FALSE(play->IsLockClick());
    EXPECT_EQ(TrayColors(), Colors(7, -1));
    EXPECT_TRUE(tray->slot(6)->isLocked);
}

TEST_F(GamePlayGroupTest, AWinPendingWhenTheLevelIsRebuiltIsDropped) {
    SetBoard({{0, 0, 0}});
    TapAll({0, 0});
    Tap(0);
    RunUntil([&] { return play->isLevelOver(); });
    play->StartCreateLevel(BIG_LEVEL);
    Advance(1.0f);
    EXPECT_EQ(recorder->Count(EventList::GamePlay::LEVEL_WIN), 0);
    EXPECT_FALSE(play->IsLockClick());
}

TEST_F(GamePlayGroupTest, EachTapFliesATrailFromTheRollToItsSlotAndGivesItBack) {
    SetBoard({{2, 1}, {5}});
    const engine::Vec3 start = Roll(0).transform()->position();
    Tap(0);
    std::vector<FlyEffect*> effects;
    rt->FindObjectsOfType(effects);
    ASSERT_EQ(effects.size(), 1u);
    engine::Ref<FlyEffect> fx = effects[0];
    EXPECT_TRUE(fx->isFlying());
    EXPECT_EQ(fx->transform()->position(), start);
    EXPECT_EQ(fx->trailParticle()->sharedMaterial(), config->colorConfig.listParticleMaterials[1]);

    const engine::Vec3 target = tray->slot(0)->toiletRoll->transform()->position();
    const double flight = RunUntil([&] { return !fx->isFlying(); });
    EXPECT_NEAR(flight, FRAME + config->animationConfig.durationRotateRoll, 0.025);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    EXPECT_EQ(fx->transform()->position(), target);
    EXPECT_EQ(engine::ObjectPool::Current().waitingCount(*fly.root), 1u);

    // The next tap reuses the copy, with the next colour's trail.
    Advance(0.5f);
    Tap(0);
    EXPECT_EQ(engine::ObjectPool::Current().waitingCount(*fly.root), 0u);
    EXPECT_TRUE(fx->isFlying());
    EXPECT_EQ(fx->transform()->position(), start);
    EXPECT_EQ(fx->trailParticle()->sharedMaterial(), config->colorConfig.listParticleMaterials[2]);
    EXPECT_EQ(fx->trailParticle()->startSize, fx->startSize());
}

// Undo flies the paper back: a trail in its colour from the slot to the roll.
TEST_F(GamePlayGroupTest, UndoFliesThePaperBackFromItsSlotToItsRoll) {
    SetBoard({{2, 1}, {5}});
    Tap(0);
    Advance(1.0f);
    const engine::Vec3 slot = tray->slot(0)->toiletRoll->transform()->position();
    const engine::Vec3 home = Roll(0).transform()->position();
    ASSERT_TRUE(play->Undo());
    std::vector<FlyEffect*> effects;
    rt->FindObjectsOfType(effects);
    ASSERT_EQ(effects.size(), 1u);
    engine::Ref<FlyEffect> fx = effects[0];
    EXPECT_TRUE(fx->isFlying());
    EXPECT_EQ(fx->transform()->position(), slot);
    EXPECT_EQ(fx->trailParticle()->sharedMaterial(), config->colorConfig.listParticleMaterials[1]);
    RunUntil([&] { return !fx->isFlying(); });
    EXPECT_EQ(fx->transform()->position(), home);
}

TEST_F(GamePlayGroupTest, TheUndoButtonHearsEveryChangeOfTheHistory) {
    RecordingScreens screens;
    SetBoard({{0}, {0}, {1}, {0}, {5}});
    TapAll({0, 2});
    ASSERT_TRUE(play->Undo());
    Advance(0.5f);
    TapAll({2, 1, 3});  // the third 0 clears the triple: the history goes
    EXPECT_EQ(screens.undoUsable, (std::vector<int>{1, 2, 1, 2, 3, 4, 0}));
    EXPECT_TRUE(play->listSteps.empty());
}

TEST_F(GamePlayGroupTest, TheFrontScreenTellsAWinFromTheRest) {
    for (auto [which, win] : {std::pair{PlayScreen::InGame, false}, std::pair{PlayScreen::LevelWin, true},
                              std::pair{PlayScreen::LevelLose, false}, std::pair{PlayScreen::None, false}}) {
        play->SetGameState(which);
        EXPECT_EQ(play->IsWin(), win);
        EXPECT_EQ(play->gameScreen(), which);
        EXPECT_EQ(play->GameState(), nullptr);  // no screens registered
    }
}

}  // namespace
}  // namespace Zorvo::playtest
