// The authored tray: the shipped layout fits the portrait view it was laid out for, every slot takes
// its own taps, and a broken asset is refused with the field named.
#include "TrayFixture.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics.h"

namespace Zorvo::traytest {
namespace {

class TrayLayoutTest : public TrayFixture {};

// Projects each slot's centre to the screen with a camera set up from the layout's own view, then
// casts a ray back through that point. The first part proves the slot is visible, the second that
// no neighbour's collider covers its centre.
TEST_F(TrayLayoutTest, ShippedTraySitsAtTheBottomOfThePortraitViewAndEachSlotTakesItsOwnTaps) {
    // Loaded again because the fixture keeps only the tray built from the layout, not the view
    // size it was authored for.
    TrayLayoutLoadResult loaded = LoadTrayLayoutFile(std::string(UNWIND_ASSETS_DIR) + "/" + TRAY_LAYOUT_FILE);
    ASSERT_TRUE(loaded.ok());
    EXPECT_TRUE(loaded.warnings.empty());
    const TrayLayout& layout = loaded.layout;

    // The screen takes the authored size before anything is projected, so the pixel limits below
    // and the camera's result share the same scale.
    rt.application().screenWidth = layout.viewWidth;
    rt.application().screenHeight = layout.viewHeight;
    engine::GameObject& camObject = rt.activeScene().CreateRoot("Camera");
    camObject.transform().SetPosition({0, 0, -10});
    engine::Camera& camera = camObject.AddComponent<engine::Camera>();
    camera.orthographicSize = layout.viewOrthographicSize;

    for (int i = 0; i < tray->slotCount(); ++i) {
        const engine::Vec3 screen = camera.WorldToScreenPoint(Slot(i).position());
        EXPECT_GT(screen.x, 0) << "slot " << i;
        EXPECT_LT(screen.x, layout.viewWidth) << "slot " << i;
        EXPECT_GT(screen.y, 0) << "slot " << i;
        // Screen y grows upwards from the bottom edge. In a view 960 pixels high the limit would
        // be 192.
        EXPECT_LT(screen.y, layout.viewHeight * 0.2f) << "slot " << i << " is in the bottom part of the view";

        engine::RaycastHit hit;
        // Asserted because the next line dereferences the collider, which is only meaningful after
        // a hit.
        ASSERT_TRUE(engine::Physics::RaycastFromScreen(camera, {screen.x, screen.y}, hit)) << "slot " << i;
        EXPECT_EQ(hit.collider->gameObject(), Slot(i).gameObject()) << "slot " << i;
    }
    // A filled slot still takes the tap itself: its display roll has no collider of its own.
    Fill({A});
    const engine::Vec3 screen = camera.WorldToScreenPoint(Slot(0).position());
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::RaycastFromScreen(camera, {screen.x, screen.y}, hit));
    EXPECT_EQ(hit.collider->gameObject(), Slot(0).gameObject());
}

// The fixture has already run the level play's first frame, so this sees the tray as Init left it,
// before any placement.
TEST_F(TrayLayoutTest, InitLeavesEverySlotEmptyAtRestAndOnlyTheLastLocked) {
    for (int i = 0; i < tray->slotCount(); ++i) {
        const TraySlot& s = Slot(i);
        EXPECT_EQ(s.index, i);
        EXPECT_TRUE(s.isFree);
        EXPECT_EQ(s.colorID, -1);
        EXPECT_EQ(s.isLocked, i == 6);
        EXPECT_EQ(s.iconAdd()->activeSelf(), i == 6);
        EXPECT_EQ(s.iconRA()->activeSelf(), i == 6);
        EXPECT_FALSE(Roll(i).gameObject()->activeSelf());
        EXPECT_TRUE(Near(Roll(i).transform()->position(), s.rollPosition()));
    }
    // The locked slot is a third state: free, yet neither available nor occupied. Code looking for
    // room therefore has to ask IsAvailable, since isFree alone would pick the locked slot.
    EXPECT_TRUE(Slot(6).isFree && !Slot(6).IsAvailable() && !Slot(6).IsOccupied());
}

// text is the whole asset, and field is the start of the message expected after the file name.
struct BadLayout {
    const char* name;
    std::string text;
    std::string field;  // named in the error
};
void PrintTo(const BadLayout& c, std::ostream* os) { *os << c.name; }

// Pastes both arguments into the JSON as they are, unescaped, around a valid view and position. A
// case can thus break one part and leave the rest intact.
std::string ValidWith(const std::string& slot, const std::string& slots) {
    return R"({"view": {"orthographicSize": 5, "width": 540, "height": 960}, "position": [0, -3.85, 0],
              "slot": )" +
           slot + R"(, "slots": )" + slots + "}";
}
// Used by the cases whose fault lies elsewhere, so that the slot description adds no error of its
// own.
const std::string GOOD_SLOT = R"({"background": {"sprite": "s", "size": [0.7, 0.7]}, "color": [1, 1, 1],
    "colorDown": [0.7, 0.7, 0.7], "collider": {"size": [0.8, 0.8, 0.4]}, "roll": {"scale": [0.6, 0.6, 0.6]},
    "iconAdd": {"sprite": "a", "size": [0.3, 0.3]}, "iconRA": {"sprite": "r", "size": [0.2, 0.2]}})";
// Four slots is the smallest list the loader accepts, as the range in the EndlessSlots message
// shows.
const std::string FOUR = "[[-1, 0, 0], [0, 0, 0], [1, 0, 0], [2, 0, 0]]";

class TrayLayoutBadTest : public TrayFixture, public ::testing::WithParamInterface<BadLayout> {};

TEST_P(TrayLayoutBadTest, IsRefusedWithTheFieldNamed) {
    const BadLayout& c = GetParam();
    TrayLayoutLoadResult r = LoadTrayLayoutText(c.text, "tray_layout.json");
    EXPECT_FALSE(r.ok());
    // Calling front() on an empty vector is undefined, so the test stops here if no error was
    // given.
    ASSERT_FALSE(r.errors.empty());
    // Only the first error is checked, and only for this text somewhere in it. Expecting "slots"
    // would therefore also match a message about "slots[0]".
    EXPECT_NE(r.errors.front().find("tray_layout.json: " + c.field), std::string::npos) << r.errors.front();
}

// Indexes in the field names count from zero: the roll scale [0.6, 0, 0.6] is refused as
// slot.roll.scale[1]. Text that does not parse has no field to name and is reported against
// (root).
INSTANTIATE_TEST_SUITE_P(
    Cases, TrayLayoutBadTest,
    ::testing::Values(
        BadLayout{"NotJson", "{\"slots\": [", "(root)"}, BadLayout{"NoSlots", ValidWith(GOOD_SLOT, "[]"), "slots"},
        BadLayout{"TooFewSlots", ValidWith(GOOD_SLOT, "[[0, 0, 0], [1, 0, 0], [2, 0, 0]]"), "slots"},
        BadLayout{"SlotNotAPoint", ValidWith(GOOD_SLOT, "[[0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0]]"), "slots[0]"},
        BadLayout{"ZeroRollScale",
                  ValidWith(R"({"background": {"sprite": "s", "size": [0.7, 0.7]}, "color": [1, 1, 1],
                                    "colorDown": [0.7, 0.7, 0.7], "collider": {"size": [0.8, 0.8, 0.4]},
                                    "roll": {"scale": [0.6, 0, 0.6]}, "iconAdd": {"sprite": "a", "size": [0.3, 0.3]},
                                    "iconRA": {"sprite": "r", "size": [0.2, 0.2]}})",
                            FOUR),
                  "slot.roll.scale[1]"},
        BadLayout{"NoView", R"({"position": [0, 0, 0], "slot": )" + GOOD_SLOT + R"(, "slots": )" + FOUR + "}", "view"},
        // Each slot clones the roll template: a runaway list is refused, not built.
        BadLayout{"EndlessSlots",
                  ValidWith(
                      GOOD_SLOT, "[" +
                                     [] {
                                         // Builds 33 points, the first one plus i from 1 to 32,
                                         // which is one more than the limit of 32.
                                         std::string list = "[0, 0, 0]";
                                         for (int i = 1; i < 33; ++i) list += ", [" + std::to_string(i) + ", 0, 0]";
                                         return list;
                                     }() +
                                     "]"),
                  "slots: needs 4 to 32 slots"},
        BadLayout{"PositionBeyondAFloat",
                  R"({"view": {"orthographicSize": 5, "width": 540, "height": 960}, "position": [0, -1e300, 0],
                      "slot": )" +
                      GOOD_SLOT + R"(, "slots": )" + FOUR + "}",
                  "position[1]: number out of range"},
        BadLayout{"ViewOfAMillionPixels",
                  R"({"view": {"orthographicSize": 5, "width": 1000000, "height": 960}, "position": [0, 0, 0],
                      "slot": )" +
                      GOOD_SLOT + R"(, "slots": )" + FOUR + "}",
                  "view.width: must be from 1 to 16384"}),
    [](const ::testing::TestParamInfo<BadLayout>& info) { return std::string(info.param.name); });

TEST(TrayLayoutFile, AFileThatCannotBeReadIsRefusedSayingWhy) {
    const std::string folder = UNWIND_ASSETS_DIR;
    // The first path is wrapped in std::string so that both pairs have the same type, which the
    // braced list needs for its element type to be deduced.
    for (auto [path, why] : {std::pair{std::string("/nonexistent/tray_layout.json"), "no such file or directory"},
                             std::pair{folder, "is a directory"}}) {
        TrayLayoutLoadResult r = LoadTrayLayoutFile(path);
        EXPECT_FALSE(r.ok());
        // Compares the complete list, so a second error or a differently worded reason fails as
        // well.
        EXPECT_EQ(r.errors, std::vector<std::string>{path + ": cannot read (" + why + ")"});
    }
}

// The counterpart of the refused cases: the shared slot text and the four points load when nothing
// is broken, so those refusals come from the part each case changes.
TEST(TrayLayoutFile, AValidMinimalLayoutLoads) {
    TrayLayoutLoadResult r = LoadTrayLayoutText(ValidWith(GOOD_SLOT, FOUR), "tray_layout.json");
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.layout.slots.size(), 4u);
    // Compared exactly, so the parsed 0.6 has to become the same float as the literal.
    EXPECT_EQ(r.layout.rollScale.y, 0.6f);
}

}  // namespace
}  // namespace Zorvo::traytest
