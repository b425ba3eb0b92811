/*
 * Checks the mapping between screen pixels and world points for an orthographic camera, plus how
 * the main camera is looked up. The fixture puts a tagged camera at (1, 2, -10) on a 1080 x 1920
 * screen with half a view height of 8, and the expected numbers follow from that. A screen point's
 * z is the distance ahead of the camera, so z = 10 lands on world z = 0.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Runtime.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraModel : public ::testing::Test {
protected:
    void SetUp() override {
        rt.application().screenWidth = 1080;
        rt.application().screenHeight = 1920;
        GameObject& go = rt.activeScene().CreateRoot("Main Camera");
        go.tag = Camera::MAIN_CAMERA_TAG;
        go.transform().SetPosition({1, 2, -10});
        cam = &go.AddComponent<Camera>();
        cam->orthographicSize = 8;
    }
    Runtime rt;
    Camera* cam = nullptr;
};

}  // namespace

TEST_F(CameraModel, PortraitScreenMapsAroundTheCameraPosition) {
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
    // Bottom-left origin, y up: the centre pixel is straight ahead, the corners half a view away.
    ExpectNear(cam->ScreenToWorldPoint({540, 960, 10}), {1, 2, 0});
    // Half the height is 8, half the width is 8 * 1080 / 1920 = 4.5; 1920 pixels over 16 units
    // give the 120 below.
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {1 - 4.5f, 2 - 8, 0});
    ExpectNear(cam->ScreenToWorldPoint({1080, 1920, 10}), {1 + 4.5f, 2 + 8, 0});
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 120);

    // The size that shows exactly 10 units across a 1080 x 1920 screen.
    cam->orthographicSize = 10.0f / 1080 * 0.5f * 1920;
    Vec3 left = cam->ScreenToWorldPoint({0, 960, 10});
    Vec3 right = cam->ScreenToWorldPoint({1080, 960, 10});
    EXPECT_NEAR(right.x - left.x, 10, 1e-4f);
}

TEST_F(CameraModel, ScreenAndWorldRoundTripAlsoWhenRotated) {
    const Vec3 points[] = {{0, 0, 0}, {3.25f, -6, 4}, {-1, 9, 0.5f}};
    for (Quat rot : {Quat::identity(), Quat::Euler(0, 0, 30), Quat::Euler(10, 20, 0)}) {
        cam->transform()->SetRotation(rot);
        for (Vec3 p : points) {
            Vec3 s = cam->WorldToScreenPoint(p);
            ExpectNear(cam->ScreenToWorldPoint(s), p);
        }
        Vec3 s{200, 1500, 7};
        // The tolerance is wider because this result is in pixels: at 120 pixels a unit, a small
        // world error grows with it.
        ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 1e-2f);
    }
}

TEST_F(CameraModel, AspectFollowsTheScreenUntilSet) {
    rt.application().screenWidth = 540;
    rt.application().screenHeight = 540;
    EXPECT_FLOAT_EQ(cam->aspect(), 1);
    cam->SetAspect(0.5f);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    // An aspect of 0.5 makes half the width 8 * 0.5 = 4, although the screen is square.
    ExpectNear(cam->ScreenToWorldPoint({540, 270, 10}), {1 + 4, 2, 0});
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 1);
}

TEST_F(CameraModel, RayStartsOnTheNearPlaneAlongTheView) {
    Ray ray = cam->ScreenPointToRay({540, 960});
    ExpectNear(ray.origin, {1, 2, -10 + cam->nearClipPlane});
    ExpectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraModel, MainIsTheActiveTaggedCamera) {
    GameObject& ui = rt.activeScene().CreateRoot("UI Camera");
    ui.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    cam->gameObject()->SetActive(false);
    // The UI camera is still active but carries no main tag, so it does not step in.
    EXPECT_EQ(Camera::main(), nullptr);
}
