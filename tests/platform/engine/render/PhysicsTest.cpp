/*
 * Checks which box collider a ray or a screen tap picks. Most tests name a world point, turn it
 * into a pixel through the camera, and cast from that pixel back into the scene, so they exercise
 * the camera mapping together with the box test. The rest cast rays directly to check limits, odd
 * directions and starting points. Boxes are one unit wide unless a size is given, so a box at z =
 * 0 has its near face at z = -0.5.
 */
#include <gtest/gtest.h>

#include "platform/engine/Physics.h"
#include "platform/engine/Runtime.h"

using namespace engine;

namespace {

// A board seen by a camera at z = -10 looking along +z; 100 pixels per world unit.
class Picking : public ::testing::Test {
protected:
    void SetUp() override {
        rt.application().screenWidth = 1000;
        rt.application().screenHeight = 2000;
        GameObject& go = rt.activeScene().CreateRoot("camera");
        go.transform().SetPosition({0, 0, -10});
        cam = &go.AddComponent<Camera>();
        // Half the view height is 10, so 2000 pixels span 20 units.
        cam->orthographicSize = 10;
    }
    BoxCollider& AddBox(const char* name, Vec3 pos, Vec3 size = {1, 1, 1}) {
        GameObject& go = rt.activeScene().CreateRoot(name);
        go.transform().SetPosition(pos);
        auto& box = go.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
    // Screen pixel of a world point on the board plane.
    Vec2 Pixel(float x, float y) const {
        Vec3 s = cam->WorldToScreenPoint({x, y, 0});
        return {s.x, s.y};
    }
    // Gives null on a miss; the hit is read only when the cast reports success.
    BoxCollider* Tap(float x, float y, int mask = Physics::ALL_LAYERS) {
        RaycastHit hit;
        return Physics::RaycastFromScreen(*cam, Pixel(x, y), hit, mask) ? hit.collider : nullptr;
    }
    Runtime rt;
    Camera* cam = nullptr;
};

}  // namespace

TEST_F(Picking, TapHitsTheNearestActiveCollider) {
    BoxCollider& back = AddBox("back", {0, 0, 2});
    BoxCollider& front = AddBox("front", {0.3f, 0, 0});
    // The back box spans x from -0.5 to 0.5 and the front one from -0.2 to 0.8. Their near faces
    // lie at z = 1.5 and -0.5, so the front one wins where they overlap.
    EXPECT_EQ(Tap(0.4f, 0), &front);  // inside both
    EXPECT_EQ(Tap(-0.4f, 0), &back);  // outside the front box
    EXPECT_EQ(Tap(3, 3), nullptr);

    RaycastHit hit;
    ASSERT_TRUE(Physics::RaycastFromScreen(*cam, Pixel(0.6f, 0.2f), hit));
    // The near face is 9.5 from the camera, but the ray starts on the near plane, so that offset
    // comes off the distance.
    EXPECT_NEAR(hit.distance, 9.5f - cam->nearClipPlane, 1e-4f);
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 0.6f, 1e-4f);

    front.gameObject()->SetActive(false);
    EXPECT_EQ(Tap(0.4f, 0), &back);
    front.gameObject()->SetActive(true);
    // A disabled collider on an active object is skipped just like an inactive object. It stays
    // disabled, which is why destroying the back box leaves nothing to hit.
    front.SetEnabled(false);
    EXPECT_EQ(Tap(0.4f, 0), &back);
    rt.Destroy(back.gameObject());
    EXPECT_EQ(Tap(0, 0), nullptr);  // pending destruction no longer counts
}

TEST_F(Picking, EqualDistanceGoesToTheColliderListedLater) {
    AddBox("under", {0, 0, 0});
    BoxCollider& over = AddBox("over", {0.2f, 0, 0});
    // Both near faces are at z = -0.5 and x = 0.1 lies inside both boxes, so order alone decides.
    EXPECT_EQ(Tap(0.1f, 0), &over);
}

TEST_F(Picking, BoxFollowsTheObjectsTransform) {
    GameObject& parent = rt.activeScene().CreateRoot("tray");
    parent.transform().SetPosition({2, -3, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& slot = parent.AddChild("slot");
    slot.transform().SetLocalPosition({1, 0, 0});  // world (4, -3)
    slot.transform().SetLocalEulerAngles({0, 0, 45});
    auto& box = slot.AddComponent<BoxCollider>();
    // The local offset of 0.5 becomes 1 under the parent's scale of 2, and the 45 degree turn
    // splits it into -0.707 and +0.707.
    box.center = {0, 0.5f, 0};  // world centre (4 - 0.707, -3 + 0.707)
    box.size = {1, 1, 0};       // a flat tap target still counts
    // World size 2 x 2 turned by 45 degrees: its corners point along the world axes.
    EXPECT_EQ(Tap(4 - 0.707f, -3 + 0.707f), &box);
    // A corner lies 1.414 from the centre, so 1.3 is inside. The next point is 1.27 away towards
    // an edge that is only 1 away.
    EXPECT_EQ(Tap(4 - 0.707f + 1.3f, -3 + 0.707f), &box);            // towards a corner
    EXPECT_EQ(Tap(4 - 0.707f + 0.9f, -3 + 0.707f + 0.9f), nullptr);  // past the middle of an edge
    slot.transform().SetLocalScale({0, 0, 0});                       // shrunk away
    // A zero scale cannot be inverted to bring the ray into the box's space; the expected result
    // is simply no hit.
    EXPECT_EQ(Tap(4 - 0.707f + 0.2f, -3 + 0.707f), nullptr);
}

TEST_F(Picking, LayerMaskAndDistanceLimitFilter) {
    BoxCollider& ui = AddBox("ui", {0, 0, 0});
    ui.gameObject()->layer = 5;
    BoxCollider& board = AddBox("board", {0, 0, 3});
    EXPECT_EQ(Tap(0, 0), &ui);
    EXPECT_EQ(Tap(0, 0, ~(1 << 5)), &board);
    EXPECT_EQ(Tap(0, 0, 1 << 5), &ui);

    RaycastHit hit;
    Ray ray{{0, 0, -10}, {0, 0, 2}};  // not unit: normalised
    EXPECT_FALSE(Physics::Raycast(ray, hit, 5));
    ASSERT_TRUE(Physics::Raycast(ray, hit, 10));
    EXPECT_EQ(hit.collider, &ui);
    // The distance is in world units: the direction has length 2, and without normalising, the
    // same hit would read 4.75. It also explains why a limit of 5 misses and 10 reaches.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    // A zero direction has no line to follow and must report a miss.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 0}}, hit));
}

TEST_F(Picking, RayStartingInsideTheBoxHitsAtOnce) {
    BoxCollider& box = AddBox("big", {0, 0, 0}, {4, 4, 4});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(box, Ray{{0, 0, 0}, {1, 0, 0}}, hit));
    EXPECT_FLOAT_EQ(hit.distance, 0);
    // The box ends at z = 2 and the ray leaves z = 5 away from it; a hit behind the origin does
    // not count.
    EXPECT_FALSE(Physics::Raycast(box, Ray{{0, 0, 5}, {0, 0, 1}}, hit));  // pointing away
}
