/*
 * Drives board rolls through taps, undos, shuffles and scale or move animations, and checks both
 * the state that changes at once and the state that follows later. Simulated time moves when a
 * test calls Seconds, so a duration is pinned down by looking one frame before it ends and one
 * frame after. The tests share the fixture's level play, whose input lock a tap takes and whose
 * step list a tap appends to. A test that taps repeatedly has to release that lock in between.
 */
#include <gtest/gtest.h>

#include "RollFixture.h"
#include "platform/engine/ParticleSystem.h"

namespace Zorvo::testing {
namespace {

using engine::Vec3;

class ToiletRollTest : public RollFixture {};

TEST_F(ToiletRollTest, OneLayerRollEmptiesOnTapHidesAfterRotateDurationAndUndoBringsItBack) {
    ToiletRoll& roll = NewBoardRoll({2});
    // The hide is a delayed call on unscaled time: a stopped game clock does not hold it back.
    rt.time().timeScale = 0;

    roll.OnTap();
    EXPECT_TRUE(roll.listColorIDs.empty());
    // The layer count runs one ahead of the colour list here: one colour gives 2 and none gives 1,
    // just as three colours give 4 in the next test.
    EXPECT_EQ(roll.countCurrentLayers, 1);
    EXPECT_TRUE(play->IsLockClick());
    ASSERT_EQ(play->listSteps.size(), 1u);
    EXPECT_EQ(play->listSteps[0].moveStep.colorID, 2);
    EXPECT_EQ(play->listSteps[0].moveStep.roll.get(), &roll);
    // The emptied roll's sheets keep their material.
    EXPECT_EQ(roll.frontSheet->render->material(), Paper(2));
    EXPECT_EQ(roll.outerSheet->render->material(), Paper(2));
    EXPECT_EQ(roll.frontSheet->colorID, -1);

    Seconds(config->animationConfig.durationRotateRoll - FRAME);
    EXPECT_TRUE(roll.gameObject()->activeSelf());
    Seconds(2 * FRAME);
    EXPECT_FALSE(roll.gameObject()->activeSelf());

    // The argument is the colour ID to put back, not a number of steps: the roll held {2}, and
    // Undo(2) makes it {2} again.
    roll.Undo(2);
    EXPECT_TRUE(roll.gameObject()->activeSelf());
    EXPECT_EQ(roll.listColorIDs, std::vector<int32_t>{2});
    EXPECT_EQ(roll.countCurrentLayers, 2);
    EXPECT_EQ(roll.outerDown->material(), Paper(2));
    EXPECT_EQ(roll.frontSheet->colorID, 2);
    EXPECT_TRUE(SideShows(roll, 1));
}

TEST_F(ToiletRollTest, TapThenUndoRestoresColoursOuterDownAndSideLayers) {
    ToiletRoll& roll = NewBoardRoll({0, 1, 3});
    const auto colors = roll.listColorIDs;
    const auto sideMaterials = roll.sideSheet->render->sharedMaterials();
    const float outerThickness = roll.outerSheet->render->GetBlendShapeWeight(OuterSheet::SHAPE_THICKNESS);
    EXPECT_EQ(roll.outerDown->material(), Paper(3));
    EXPECT_TRUE(SideShows(roll, 3));

    roll.OnTap();
    Seconds(1.0f);
    EXPECT_EQ(roll.listColorIDs, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(roll.outerDown->material(), Paper(1));
    EXPECT_EQ(roll.frontSheet->render->material(), Paper(1));
    EXPECT_TRUE(SideShows(roll, 2));
    // The weight is picked by the number of colours left: two remain of {0, 1, 3}, so entry 2
    // applies.
    EXPECT_EQ(roll.outerSheet->render->GetBlendShapeWeight(OuterSheet::SHAPE_THICKNESS),
              roll.outerSheet->listBlendShapeWeights[2]);

    play->SetIsLockClick(false);
    roll.Undo(3);
    Seconds(1.0f);
    EXPECT_EQ(roll.listColorIDs, colors);
    EXPECT_EQ(roll.countCurrentLayers, 4);
    EXPECT_EQ(roll.outerDown->material(), Paper(3));
    EXPECT_EQ(roll.frontSheet->render->material(), Paper(3));
    EXPECT_TRUE(SideShows(roll, 3));
    EXPECT_EQ(roll.sideSheet->render->sharedMaterials(), sideMaterials);
    EXPECT_EQ(roll.outerSheet->render->GetBlendShapeWeight(OuterSheet::SHAPE_THICKNESS), outerThickness);
}

TEST_F(ToiletRollTest, TapsThatMustBeIgnoredChangeNothing) {
    struct Case {
        const char* name;
        std::vector<int> colors;  // empty: a display roll, never initialised
        bool locked;
        bool hidden;
    };
    const Case cases[] = {{"locked input", {0, 1}, true, false},
                          {"display roll", {}, false, false},
                          {"hidden roll", {0, 1}, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToiletRoll& roll = c.colors.empty() ? NewRoll() : NewBoardRoll(c.colors);
        if (c.hidden) roll.Disable();
        play->SetIsLockClick(c.locked);
        play->listSteps.clear();
        roll.OnTap();
        Seconds(1.0f);
        EXPECT_EQ(roll.listColorIDs, std::vector<int32_t>(c.colors.begin(), c.colors.end()));
        EXPECT_TRUE(play->listSteps.empty());
        // An ignored tap must leave the lock as it found it: still held in the first case, and not
        // taken in the other two.
        EXPECT_EQ(play->IsLockClick(), c.locked);
        EXPECT_EQ(roll.gameObject()->activeSelf(), !c.hidden);
    }
}

TEST_F(ToiletRollTest, ShuffleWithEmptyListLeavesTheRollUntouched) {
    ToiletRoll& roll = NewBoardRoll({0, 2});
    const auto sideMaterials = roll.sideSheet->render->sharedMaterials();
    const auto frontRotation = roll.frontSheet->transform()->localRotation();

    roll.OnShuffle({}, true);
    // Halfway is the telling moment. A spin is one full turn and ends where it began, so at the
    // end of the duration an unwanted spin would look the same as none.
    Seconds(config->animationConfig.durationRotateAroundX / 2);
    EXPECT_EQ(roll.listColorIDs, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(roll.outerDown->material(), Paper(2));
    EXPECT_EQ(roll.frontSheet->colorID, 2);
    EXPECT_EQ(roll.sideSheet->render->sharedMaterials(), sideMaterials);
    EXPECT_EQ(roll.frontSheet->transform()->localRotation(), frontRotation);
}

TEST_F(ToiletRollTest, SideSlotZeroShowsTheBaseMaterialThroughShufflesTapsAndUndos) {
    ToiletRoll& roll = NewBoardRoll({0, 1, 2});
    const size_t slots = roll.sideSheet->render->materialCount();
    // Slot 0 is reserved, so colour k sits in slot k + 1: {0, 1, 2} fills slots 1 to 3, and the
    // slots from 4 up show the base material. A failed ASSERT_EQ in here leaves just the lambda,
    // and the test itself goes on.
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        const auto& m = roll.sideSheet->render->sharedMaterials();
        ASSERT_EQ(m.size(), slots);
        EXPECT_EQ(m[0], config->colorConfig.materialBase);
        for (size_t k = 0; k < roll.listColorIDs.size(); ++k) EXPECT_EQ(m[k + 1], Paper(roll.listColorIDs[k]));
        for (size_t k = roll.sideSheet->listColorIDs.size() + 1; k < slots; ++k)
            EXPECT_EQ(m[k], config->colorConfig.materialBase);
    };
    check("init");
    roll.OnShuffle({3, 3, 1}, false);
    check("shuffle");
    // Tap and undo again and again: the side sheet's list must not outgrow the mesh.
    for (size_t round = 0; round < slots + 2; ++round) {
        // The tap of the previous round took the lock, and a roll ignores taps while it is held.
        play->SetIsLockClick(false);
        roll.OnTap();
        roll.Undo(1);
    }
    check("taps and undos");
    EXPECT_EQ(roll.sideSheet->listColorIDs.size(), 3u);
    EXPECT_TRUE(SideShows(roll, 3));
}

// Each move: the value before its duration is up differs from the end value, and onComplete fires
// only once the configured duration has passed.
TEST_F(ToiletRollTest, AnimationDurationsAndCurvesFollowAnimationConfig) {
    const AnimationConfig& a = config->animationConfig;
    for (bool seq : {false, true}) {
        SCOPED_TRACE(seq ? "in a sequence" : "alone");
        ToiletRoll& roll = NewRoll();
        Vec3 scale{2, 2, 2};
        // The count carries on through the three moves of a pass, so the checks expect 1, then 2,
        // then 3; a callback fired twice would upset the next check.
        int done = 0;
        auto finished = [&done] { ++done; };

        roll.DoScaleZeroToOneFX(seq, scale, finished);
        EXPECT_EQ(roll.transform()->localScale(), Vec3::zero());
        Seconds(a.durationScaleZeroToOne / 3);  // a linear curve: a third of the way
        EXPECT_NEAR(roll.transform()->localScale().x, 2.0f / 3, 0.02f);
        Seconds(a.durationScaleZeroToOne * 2 / 3 - FRAME);
        EXPECT_EQ(done, 0);
        Seconds(2 * FRAME);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(roll.transform()->localScale(), scale);

        roll.DoScaleOneToZeroFX(seq, true, finished);
        EXPECT_TRUE(roll.fxDisappear->isPlaying());
        Seconds(a.durationScaleOneToZero - FRAME);
        EXPECT_EQ(done, 1);
        EXPECT_GT(roll.transform()->localScale().x, 0);
        Seconds(2 * FRAME);
        EXPECT_EQ(done, 2);
        EXPECT_EQ(roll.transform()->localScale(), Vec3::zero());

        // The first vector is the target and the second the start: the roll jumps to {-1, 0, 0} at
        // once and then travels to {3, 1, 0}.
        roll.DoMoveToPosition({3, 1, 0}, {-1, 0, 0}, seq, finished);
        EXPECT_EQ(roll.transform()->position(), (Vec3{-1, 0, 0}));
        Seconds(a.durationMoveToPosition - FRAME);
        EXPECT_EQ(done, 2);
        Seconds(2 * FRAME);
        EXPECT_EQ(done, 3);
        EXPECT_EQ(roll.transform()->position(), (Vec3{3, 1, 0}));
    }
}

TEST_F(ToiletRollTest, ShuffleSpinsFrontAndOuterSheetsOneFullTurnOverRotateAroundX) {
    ToiletRoll& roll = NewBoardRoll({0, 1});
    const auto front = roll.frontSheet->transform()->localRotation();
    const auto outer = roll.outerSheet->transform()->localRotation();
    roll.OnShuffle({1, 2}, true);
    // Colours, material and count are read before any time passes, so they must be in place when
    // the call returns, not when the spin ends.
    EXPECT_EQ(roll.listColorIDs, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(roll.outerDown->material(), Paper(2));
    EXPECT_EQ(roll.countCurrentLayers, 2);
    Seconds(config->animationConfig.durationRotateAroundX / 2);
    // A full turn ends at the starting rotation, so the end check alone would also pass without a
    // spin. Halfway the sheet should be far from its start, at most 180 degrees, and a limit of 90
    // leaves room for a curve that is not linear.
    EXPECT_GT(engine::Angle(roll.frontSheet->transform()->localRotation(), front), 90.0f);
    EXPECT_GT(engine::Angle(roll.outerSheet->transform()->localRotation(), outer), 90.0f);
    Seconds(config->animationConfig.durationRotateAroundX / 2 + FRAME);
    EXPECT_EQ(roll.frontSheet->transform()->localRotation(), front);
    EXPECT_EQ(roll.outerSheet->transform()->localRotation(), outer);
}

TEST_F(ToiletRollTest, TapAnimatesSheetsOnTheirConfiguredTimes) {
    ToiletRoll& roll = NewBoardRoll({0, 1, 2, 3});
    FrontSheet& front = *roll.frontSheet;
    const float rotate = config->animationConfig.durationRotateRoll;
    const float thin = roll.outerSheet->listBlendShapeWeights[3];
    roll.OnTap();
    // The front tail vanishes at once, comes back collapsed one roll turn later and re-forms over
    // another; the outer wrap thins over one turn; the side layer shrinks over a fixed 0.3 s.
    EXPECT_FALSE(front.gameObject()->activeSelf());
    EXPECT_EQ(SideWeight(roll, 3), 0.0f);
    Seconds(SideSheet::REMOVE_LAYER_DURATION - FRAME);
    EXPECT_LT(SideWeight(roll, 3), 100.0f);
    Seconds(2 * FRAME);
    EXPECT_EQ(SideWeight(roll, 3), 100.0f);
    // The clock stands at 0.3 s plus a frame, so this brings it to one frame before the roll turn
    // ends. The sum needs a turn longer than 0.3 s plus two frames, or the step would be negative.
    Seconds(rotate - SideSheet::REMOVE_LAYER_DURATION - 2 * FRAME);
    EXPECT_FALSE(front.gameObject()->activeSelf());
    EXPECT_NE(roll.outerSheet->render->GetBlendShapeWeight(OuterSheet::SHAPE_THICKNESS), thin);
    // Unlike the colour list, which shrinks within the tap, the visible outer material waits for
    // the end of the turn.
    EXPECT_EQ(roll.outerDown->material(), Paper(3));
    Seconds(2 * FRAME);
    EXPECT_TRUE(front.gameObject()->activeSelf());
    EXPECT_EQ(roll.outerSheet->render->GetBlendShapeWeight(OuterSheet::SHAPE_THICKNESS), thin);
    EXPECT_EQ(roll.outerDown->material(), Paper(2));
    EXPECT_EQ(front.render->GetBlendShapeWeight(FrontSheet::SHAPE_THICKNESS), front.listBlendShapeWeights[3]);
    // High means collapsed: one frame after the tail returns the weight is still near its start,
    // and it reaches 0 over the second turn.
    EXPECT_GT(front.render->GetBlendShapeWeight(FrontSheet::SHAPE_COLLAPSE), 50.0f);
    Seconds(rotate);
    EXPECT_EQ(front.render->GetBlendShapeWeight(FrontSheet::SHAPE_COLLAPSE), 0.0f);
}

TEST_F(ToiletRollTest, DisappearEffectStaysWhereTheRollWasMadeAndGoesWithIt) {
    board->transform().SetLocalPosition({4, 0, 0});
    ToiletRoll& roll = NewRoll();
    engine::GameObject* fx = roll.fxDisappear->gameObject();
    // With no parent the effect does not inherit the roll's movement or its shrink to zero, which
    // is why it keeps its place and a scale of one below.
    EXPECT_EQ(fx->parent(), nullptr);
    const Vec3 at = fx->transform().position();
    roll.DoMoveToPosition({9, 9, 0}, {4, 0, 0}, false, {});
    roll.DoScaleOneToZeroFX(false, false, {});
    Seconds(1.0f);
    EXPECT_EQ(fx->transform().position(), at);
    EXPECT_EQ(fx->transform().lossyScale(), Vec3::one());
    engine::Ref<engine::GameObject> fxRef(fx);
    rt.Destroy(roll.gameObject());
    rt.Step(FRAME);
    EXPECT_FALSE(fxRef);
}

}  // namespace
}  // namespace Zorvo::testing
