#pragma once
// A runtime with a small colour table and animation timings of its own (none equal to the shipped
// defaults, so a test can tell which duration drove a move), a registered GamePlayGroup and the
// shipped roll template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/Pool.h"
#include "gameplay/config/GameConfig.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ConnectorSheet.h"
#include "gameplay/roll/FrontSheet.h"
#include "gameplay/roll/OuterSheet.h"
#include "gameplay/roll/RollTemplateLoader.h"
#include "gameplay/roll/SideSheet.h"
#include "gameplay/roll/ToiletRoll.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Runtime.h"
#include "tests/gameplay/ColorTableSupport.h"

namespace Zorvo::testing {

constexpr float FRAME = 0.05f;
constexpr int COLOR_COUNT = 4;

class RollFixture : public ::testing::Test {
protected:
    void SetUp() override {
        config = gameplaytest::ColorTableConfig(COLOR_COUNT);
        AnimationConfig& a = config->animationConfig;
        a.durationRotateRoll = 0.5f;
        a.durationScaleOneToZero = 0.25f;
        a.durationScaleZeroToOne = 0.75f;
        a.durationRotateAroundX = 0.6f;
        a.durationMoveToPosition = 0.35f;
        // Linear curves, unlike the library's default ease, so a test can see the curve is used.
        a.curveScaleOneToZero = tween::AnimationCurve::Linear();
        a.curveScaleZeroToOne = tween::AnimationCurve::Linear();
        Pool::Set(config);

        play = &rt.activeScene().CreateRoot("GamePlay").AddComponent<GamePlayGroup>();
        play->LocateGroup();
        board = &rt.activeScene().CreateRoot("Board");

        loaded = LoadRollTemplateFile(std::string(UNWIND_ASSETS_DIR) + "/" + ROLL_TEMPLATE_FILE);
        ASSERT_TRUE(loaded.ok());
    }
    engine::MaterialPtr Paper(int colorID) const { return config->colorConfig.listMaterials[colorID]; }

    ToiletRoll& NewRoll() {
        engine::GameObject& go = rt.Instantiate(*loaded.root, board);
        return *go.GetComponent<ToiletRoll>();
    }
    ToiletRoll& NewBoardRoll(const std::vector<int>& colors) {
        ToiletRoll& roll = NewRoll();
        roll.Init(static_cast<int>(colors.size()), colors);
        return roll;
    }
    void Seconds(float s) { rt.StepFrames(static_cast<int>(s / FRAME + 0.5f), FRAME); }

    static float SideWeight(const ToiletRoll& roll, int shape) {
        return roll.sideSheet->render->GetBlendShapeWeight(shape);
    }
    // Shapes 0 .. count - 1 shown, the rest removed.
    static bool SideShows(const ToiletRoll& roll, int count) {
        for (int i = 0; i < roll.sideSheet->countBlendShapes(); ++i)
            if (SideWeight(roll, i) != (i < count ? 0.0f : 100.0f)) return false;
        return true;
    }

    engine::Runtime rt;
    std::shared_ptr<GameConfig> config;
    GamePlayGroup* play = nullptr;
    engine::GameObject* board = nullptr;
    RollTemplateLoadResult loaded;
};

}  // namespace Zorvo::testing
