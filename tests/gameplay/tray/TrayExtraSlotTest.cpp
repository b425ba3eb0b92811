// The locked last slot: a tap asks for a rewarded ad; only the reward unlocks it, for the rest of the
// level, and the player record keeps that.
#include <functional>
#include <string_view>

#include "TrayFixture.h"
#include "core/base/Controllers.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "platform/engine/SpriteRenderer.h"
#include "support/FakeHub.h"

namespace Zorvo::traytest {
namespace {

using support::AdOutcome;

// Counts the save requests sent over the event bus, which is separate from the hub's own record of
// calls.
class SaveRequests : public _BaseBehaviour, public IEventListener {
public:
    int count = 0;
    bool IsActive() const override { return gameObject()->activeSelf(); }
    void OnEventRaise(std::string_view gameEvent, const EventParam&) override {
        if (gameEvent == EventList::SAVE_DATA) ++count;
    }
};

// An absent key and a value that is not a string both give "<missing>", so a wrong parameter shows
// up as a readable mismatch instead of an exception from std::get.
std::string Text(const support::PushedEvent& e, const std::string& key) {
    const ParamValue* v = e.params.Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<missing>";
}

class TrayExtraSlotTest : public TrayFixture {
protected:
    void SetUp() override {
        TrayFixture::SetUp();
        engine::GameObject& bus = rt.activeScene().CreateRoot("Bus");
        // The bus stays inactive until both the controller and the listener hang on it, so neither
        // becomes active while the other does not yet exist.
        bus.SetActive(false);
        bus.AddComponent<EventController>();
        saves = &bus.AddChild("Saves").AddComponent<SaveRequests>();
        bus.SetActive(true);
        rt.StepFrames(2, FRAME);
        // Index 6 is the last of the seven slots. Every test here starts from it being locked, so
        // a failure stops the test at once.
        ASSERT_TRUE(Slot(6).isLocked);
    }
    TraySlot& Extra() const { return Slot(6); }

    support::FakeHub hub;
    SaveRequests* saves = nullptr;
};

// unlocked is the expected result, checked against the slot, its two icons, the player record and
// the save count alike.
struct AdCase {
    const char* name;
    AdOutcome outcome;
    bool unlocked;
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }

class TrayExtraSlotAdTest : public TrayExtraSlotTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(TrayExtraSlotAdTest, OnlyTheRewardUnlocksTheSlot) {
    const AdCase& c = GetParam();
    hub.outcome = c.outcome;
    std::vector<bool> lockedAtPush;
    // Samples the lock at the moment of each push. The order of reporting and unlocking could not
    // be told from the final state alone.
    hub.onPush = [&](std::string_view) { lockedAtPush.push_back(Extra().isLocked); };

    Extra().OnPointerClick();

    // No frame is stepped after the tap, so the whole flow has to finish inside the click.
    EXPECT_EQ(hub.rewardRequests, 1);
    EXPECT_FALSE(hub.lastHadSkip) << "nothing happens on a skip";
    EXPECT_TRUE(hub.lastResetInterCD);
    EXPECT_EQ(Extra().isLocked, !c.unlocked);
    EXPECT_EQ(Extra().iconAdd()->activeSelf(), !c.unlocked);
    EXPECT_EQ(Extra().iconRA()->activeSelf(), !c.unlocked);
    EXPECT_EQ(MainAccess::PlayerData()->isAddedSlot, c.unlocked);
    EXPECT_EQ(saves->count, c.unlocked ? 1 : 0);

    const auto& events = hub.events;
    if (c.unlocked) {
        // Asserted rather than expected, because the lines below index three events and would read
        // past the end of a shorter list.
        ASSERT_EQ(hub.Names(), (std::vector<std::string>{"prm_click_btn", "prm_sra", "prm_use_item"}));
        EXPECT_EQ(Text(events[0], "btn_name"), "add_slot");
        EXPECT_EQ(Text(events[1], "position"), "add_slot");
        EXPECT_EQ(Text(events[2], "item_type"), "add_slot");
        EXPECT_EQ(Text(events[2], "currency"), "reward_ads");
        // The reward is reported before the slot opens, the use after.
        EXPECT_EQ(lockedAtPush, (std::vector<bool>{true, true, false}));
    } else {
        // The click is reported whatever the ad does, so a skipped or unavailable ad still leaves
        // this one event.
        EXPECT_EQ(hub.Names(), std::vector<std::string>{"prm_click_btn"});
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, TrayExtraSlotAdTest,
                         ::testing::Values(AdCase{"Granted", AdOutcome::Reward, true},
                                           AdCase{"Skipped", AdOutcome::Skip, false},
                                           AdCase{"NotReady", AdOutcome::NotReady, false}),
                         [](const ::testing::TestParamInfo<AdCase>& info) { return std::string(info.param.name); });

// Six different colours fill slots 0 to 5, which ends the level while slot 6 is locked. Opening it
// gives room for H, and once H sits there the tray is full again.
TEST_F(TrayExtraSlotTest, UnlockedSlotIsUsableAtOnceAndStaysSoForTheLevel) {
    Fill({A, B, C, D, F, G});
    EXPECT_TRUE(tray->CheckGameOver());
    Extra().OnPointerClick();
    EXPECT_FALSE(tray->CheckGameOver()) << "the seventh slot is room now";
    EXPECT_EQ(tray->Place(H).slot, 6);
    EXPECT_TRUE(tray->CheckGameOver());

    // A retry of the level builds the tray again: the slot stays open until a level is won.
    tray->Init(*play);
    EXPECT_FALSE(Extra().isLocked);
    EXPECT_FALSE(Extra().iconAdd()->activeSelf());
    // Clears the flag by hand in place of a won level; Init takes the lock state from the player
    // record, so the next build locks the slot again.
    MainAccess::PlayerData()->isAddedSlot = false;
    tray->Init(*play);
    EXPECT_TRUE(Extra().isLocked);
    EXPECT_TRUE(Extra().iconRA()->activeSelf());
}

TEST_F(TrayExtraSlotTest, TapsThatMustBeIgnoredAskForNothing) {
    Slot(0).OnPointerClick();  // not the locked slot
    play->SetIsLockClick(true);
    Extra().OnPointerClick();  // input locked
    EXPECT_EQ(hub.rewardRequests, 0);
    EXPECT_TRUE(hub.events.empty());
    EXPECT_TRUE(Extra().isLocked);
}

// The reward callback may outlive the slot that asked for it. It must still update the player
// record and report its events without needing the destroyed tray.
TEST_F(TrayExtraSlotTest, RewardArrivingAfterTheTrayIsGoneIsStillKept) {
    hub.outcome = AdOutcome::Later;
    Extra().OnPointerClick();
    // The callback has to be held by the hub, as the test calls it directly further down.
    ASSERT_TRUE(hub.pendingReward);
    rt.Destroy(tray->gameObject());
    // Lets a frame pass after Destroy, so the reward arrives in a later frame than the removal.
    rt.StepFrames(1, FRAME);
    hub.pendingReward();
    EXPECT_TRUE(MainAccess::PlayerData()->isAddedSlot);
    EXPECT_EQ(hub.Names(), (std::vector<std::string>{"prm_click_btn", "prm_sra", "prm_use_item"}));
}

// tinted is the colour expected while pressed; after the release every case must be back at the
// normal colour.
struct PressCase {
    const char* name;
    int slot;
    bool inputLocked;
    bool tinted;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class TrayExtraSlotPressTest : public TrayExtraSlotTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(TrayExtraSlotPressTest, PressTintsOnlyTheLockedSlotWhileInputIsOpen) {
    const PressCase& c = GetParam();
    TraySlot& s = Slot(c.slot);
    play->SetIsLockClick(c.inputLocked);
    s.OnPointerDown();
    EXPECT_EQ(s.spriteRenderer()->color, c.tinted ? s.colorDown() : s.color());
    // The input lock is lifted before the release, so the check that follows covers a release with
    // input open in every case.
    play->SetIsLockClick(false);
    s.OnPointerUp();
    EXPECT_EQ(s.spriteRenderer()->color, s.color());
}

INSTANTIATE_TEST_SUITE_P(Cases, TrayExtraSlotPressTest,
                         ::testing::Values(PressCase{"LockedSlot", 6, false, true},
                                           PressCase{"LockedSlotInputLocked", 6, true, false},
                                           PressCase{"OpenSlot", 0, false, false}),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The bought slot opens with a pop and comes back to its own size.
TEST_F(TrayExtraSlotTest, TheOpenedSlotPopsBackToItsSize) {
    // Read before the tap, because the pop changes the scale at once.
    const engine::Vec3 rest = Extra().transform()->localScale();
    Extra().OnPointerClick();
    ASSERT_FALSE(Extra().isLocked);
    // No frame has run yet, so the slot must jump to its enlarged size on the tap itself and then
    // shrink back.
    EXPECT_NEAR(Extra().transform()->localScale().x, rest.x * TraySlot::OPEN_POP_SCALE, 1e-4f);
    // Two frames beyond the pop's length leave room for the tween to reach its end value.
    Seconds(TraySlot::OPEN_POP_SECONDS + 2 * FRAME);
    EXPECT_NEAR(Extra().transform()->localScale().x, rest.x, 1e-4f);
    tray->Init(*play);  // a retry keeps it open, without another pop
    EXPECT_NEAR(Extra().transform()->localScale().x, rest.x, 1e-4f);
}

}  // namespace
}  // namespace Zorvo::traytest
