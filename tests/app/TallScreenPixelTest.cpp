/*
 * Starts the game, gives it the window sizes of several phones and checks that the layout still
 * fits. For the tall shapes it projects world positions to screen points and compares them with
 * the window edges and with each other, and it renders a frame to see that the tray slots are
 * really drawn. A separate test holds the camera to its authored height at 540 by 960 and at a
 * wider window.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/BoardInput.h"
#include "app/GameSession.h"
#include "app/LevelOverride.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ToiletRoll.h"
#include "gameplay/tray/Tray.h"
#include "gameplay/tray/TraySlot.h"
#include "platform/backend/Image.h"
#include "platform/backend/Offscreen.h"
#include "platform/backend/SceneRenderer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "tests/app/RunUnwind.h"

using namespace Zorvo;
using namespace Zorvo::App;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float SLOT_HALF = 0.37f;  // the authored slot picture is 0.74 world units wide

struct ScreenShape {
    int width;
    int height;
    const char* name;
};

class TallScreens : public ::testing::TestWithParam<ScreenShape> {
protected:
    void Start(int level, int width, int height) {
        SessionOptions options{apptest::TempDataDir("tall"), {}, [level](engine::GameObject& controllers) {
                                   controllers.AddChild("LevelOverride").AddComponent<LevelOverride>().level = level;
                               }};
        session = GameSession::Start(options);
        ASSERT_TRUE(session);
        ASSERT_TRUE(session->StepUntilStarted());
        play = session->gamePlay();
        // The size changes while the game is already running, so the second of frames after it is
        // needed for the view to adapt before anything is measured.
        session->runtime().application().screenWidth = width;
        session->runtime().application().screenHeight = height;
        session->runtime().StepSeconds(1.0, FRAME);
    }
    std::unique_ptr<GameSession> session;
    GamePlayGroup* play = nullptr;
};

// A level whose board has fifteen rolls, so its bottom row is as low as boards go.
constexpr int FIFTEEN_ROLL_LEVEL = 14;

TEST_P(TallScreens, AllSevenSlotsAreInsideTheWindowAndDrawn) {
    const ScreenShape shape = GetParam();
    Start(FIFTEEN_ROLL_LEVEL, shape.width, shape.height);
    Tray* tray = play->tray.get();
    ASSERT_NE(tray, nullptr);
    ASSERT_EQ(tray->slotCount(), 7);
    engine::backend::RgbaImage image;
    // Rendered at the same size as the game's screen, so a projected screen point lands on the
    // matching pixel of the image.
    ASSERT_TRUE(engine::backend::RenderToPixels(session->runtime(), shape.width, shape.height, image));
    const engine::Color background = engine::backend::SceneRenderer::BackgroundColor();
    for (int i = 0; i < tray->slotCount(); ++i) {
        SCOPED_TRACE(i);
        const engine::Vec3 centre = tray->slot(i)->transform()->position();
        // Both edges are projected, not just the centre: a slot at x = 0 is checked at -0.37 and
        // 0.37, so a slot cut off by the window border fails.
        const engine::Vec2 left = ScreenPointOf({centre.x - SLOT_HALF, centre.y, centre.z});
        const engine::Vec2 right = ScreenPointOf({centre.x + SLOT_HALF, centre.y, centre.z});
        EXPECT_GE(left.x, 0.0f);
        EXPECT_LE(right.x, static_cast<float>(shape.width));
        // The slot's picture is there, not the scene's background.
        const engine::backend::Rgba px = image.AtScreen(ScreenPointOf(centre));
        // Image channels run from 0 to 255 and the background colour from 0 to 1, hence the
        // factor. A pixel counts as background only if all three channels are within 12: for a
        // background channel of 0.5, or 127.5, a value of 135 is close and 140 is not.
        EXPECT_FALSE(std::abs(px.r - background.r * 255) < 12 && std::abs(px.g - background.g * 255) < 12 &&
                     std::abs(px.b - background.b * 255) < 12);
    }
}

TEST_P(TallScreens, TheBottomRowOfAFifteenRollBoardStaysClearOfTheTray) {
    const ScreenShape shape = GetParam();
    Start(FIFTEEN_ROLL_LEVEL, shape.width, shape.height);
    ASSERT_EQ(play->listToiletRolls.size(), 15u);
    // Starts far above any screen position, so the first roll replaces it. Screen y grows upwards,
    // which makes the lowest roll the smallest value.
    float lowestRoll = 1e9f;
    for (const auto& roll : play->listToiletRolls)
        lowestRoll = std::min(lowestRoll, ScreenPointOf(roll->transform()->position()).y);
    // Subtracting two projected points turns a world length into pixels, as the camera offset
    // cancels out. If one world unit covers 90 pixels, half a slot is 33.3 pixels and the roll
    // radius of 0.5 is 45. The lower edge of the lowest roll must then lie above the upper edge of
    // the slot.
    const float trayTop = ScreenPointOf(play->tray->slot(0)->transform()->position()).y +
                          (ScreenPointOf({0, SLOT_HALF, 0}).y - ScreenPointOf({0, 0, 0}).y);
    const float rollRadius = ScreenPointOf({0.5f, 0, 0}).x - ScreenPointOf({0, 0, 0}).x;
    EXPECT_GT(lowestRoll - rollRadius, trayTop) << "screen y, up";
}

TEST(AuthoredScreen, The540By960ViewKeepsItsAuthoredHeight) {
    SessionOptions options{apptest::TempDataDir("authored-view"), {}, {}};
    auto session = GameSession::Start(options);
    ASSERT_TRUE(session);
    session->runtime().application().screenWidth = 540;
    session->runtime().application().screenHeight = 960;
    session->runtime().StepSeconds(0.2, FRAME);
    auto* camera = session->runtime().FindObjectOfType<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.3f);
    // A wider screen keeps it too (the board's height is what limits it there).
    session->runtime().application().screenWidth = 900;
    // Only the width has changed, from a ratio of 0.5625 to 0.9375, so a camera fitted to the
    // width would fail the next check.
    session->runtime().StepSeconds(0.1, FRAME);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.3f);
}

// The widths come from a height of 960: 960 * 9 / 19.5 is about 443, 960 * 9 / 20 is 432 and 960 *
// 9 / 16 is 540. The names become part of the test names, where only letters, digits and
// underscores are allowed, so 19.5 is written 19_5.
INSTANTIATE_TEST_SUITE_P(Phones, TallScreens,
                         ::testing::Values(ScreenShape{443, 960, "ratio_19_5_by_9"},
                                           ScreenShape{432, 960, "ratio_20_by_9"},
                                           ScreenShape{540, 960, "ratio_16_by_9"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
