/*
 * Checks when the tray warns about its last free slot, how that slot looks meanwhile, and how
 * often the warning callback fires. The fixture takes the TrayWarning component from the tray and
 * counts callbacks in warned. Each check fills or changes the tray, lets time run with Seconds so
 * that the component can react, then reads warnedSlot and the colours being drawn.
 */
#include <gtest/gtest.h>

#include "TrayFixture.h"
#include "gameplay/tray/TrayWarning.h"
#include "platform/engine/SpriteRenderer.h"

namespace Zorvo::traytest {
namespace {

class TrayWarningTest : public TrayFixture {
protected:
    void SetUp() override {
        TrayFixture::SetUp();
        warning = tray->GetComponent<TrayWarning>();
        ASSERT_NE(warning, nullptr);
        TrayWarning::SetOnWarn([this] { ++warned; });
    }
    engine::Color Look(int i) const { return Slot(i).spriteRenderer()->color; }
    TrayWarning* warning = nullptr;
    int warned = 0;
};

// Which slot warns for a row of the six usable slots (the seventh is locked).
TEST_F(TrayWarningTest, OnlyTheLastUsableFreeSlotWarnsAndNotWhileATripleWaits) {
    struct Case {
        const char* name;
        std::vector<int> row;
        int warned;
    };
    const Case cases[] = {
        {"two free", {A, B, C, D}, -1},
        {"one free", {A, B, C, D, F}, 5},
        {"one free, a triple waits", {A, A, A, D, F}, -1},
        {"full", {A, B, C, D, F, G}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tray->ClearTray();
        Fill(c.row);
        Seconds(FRAME);
        EXPECT_EQ(warning->warnedSlot(), c.warned);
        // With 5 expected, slot 5 must differ from its own colour and the others must match
        // theirs. With -1 no index is equal to it, so each slot must show its own colour.
        for (int i = 0; i < tray->slotCount(); ++i)
            EXPECT_EQ(Look(i) == Slot(i).color(), i != c.warned) << "slot " << i;
    }
}

TEST_F(TrayWarningTest, TheSlotPulsesWhileWarnedAndGetsItsColourBackAfter) {
    Fill({A, B, C, D});
    Seconds(FRAME);
    EXPECT_EQ(warned, 0);
    ASSERT_EQ(Slot(4).colorID, E);
    tray->Place(F);
    Seconds(FRAME);
    ASSERT_EQ(warning->warnedSlot(), 5);
    EXPECT_EQ(warned, 1);
    // Across half a pulse the tint moves: it pulses, not just tints.
    const engine::Color first = Look(5);
    Seconds(TrayWarning::PULSE_SECONDS / 2);
    EXPECT_NE(Look(5), first);
    EXPECT_NE(Look(5), Slot(5).color());
    EXPECT_EQ(warned, 1) << "once per warning";

    // The extra slot bought: two free again.
    Slot(6).isLocked = false;
    // Slots 5 and 6 are both free now, so the warning ends. Placing G then leaves 6 as the last
    // free one, which starts a second warning.
    Seconds(FRAME);
    EXPECT_EQ(warning->warnedSlot(), -1);
    EXPECT_EQ(Look(5), Slot(5).color());
    tray->Place(G);
    Seconds(FRAME);
    EXPECT_EQ(warning->warnedSlot(), 6);
    EXPECT_EQ(warned, 2);
}

}  // namespace
}  // namespace Zorvo::traytest
