// Where a colour lands, what a triple leaves behind, and how long each case keeps the level play's
// input locked: the tray's shifts and clears decide that through the seconds they report.
#include "TrayFixture.h"

namespace Zorvo::traytest {
namespace {

// One row is one tap on a prepared tray. The colour lists leave out trailing empty slots, which
// Row adds when comparing.
struct PlaceCase {
    const char* name;
    std::vector<int> start;
    int color;
    int slot;                  // where it lands
    std::vector<int> placed;   // at once
    std::vector<int> settled;  // once every animation ended
    // The sum of the phases that occur: 0.4 before the triple check, then 0.15 each for a right
    // shift, a clear and a slide left. All three together give 0.85.
    double lockDefault;        // seconds input stays locked with the default durations
    // Say which phases occur, so the test with changed durations can work out its own sum instead
    // of using lockDefault.
    bool shiftsRight, clears, slidesLeft;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// For [A,A,B]+A the new A lands in slot 2 and pushes B to slot 3; slots 0 to 2 clear, then B
// slides from 3 to 0. That is a shift, a clear and a slide. For [A,B,B]+B the new colour takes the
// free slot 3 and nothing follows the triple, so only the clear adds time.
const PlaceCase PLACE_CASES[] = {
    {"first colour", {}, A, 0, {A}, {A}, 0.4, false, false, false},
    {"new colour takes the first free slot", {A, B, C}, D, 3, {A, B, C, D}, {A, B, C, D}, 0.4, false, false, false},
    {"[A,B]+A pushes B right", {A, B}, A, 1, {A, A, B}, {A, A, B}, 0.55, true, false, false},
    {"[A,B,C]+B pushes C right", {A, B, C}, B, 2, {A, B, B, C}, {A, B, B, C}, 0.55, true, false, false},
    {"joins its group at the end of the row", {A, B, B}, B, 3, {A, B, B, B}, {A}, 0.55, false, true, false},
    {"[X,A,A]+A clears at the end of the row", {X, A, A}, A, 3, {X, A, A, A}, {X}, 0.55, false, true, false},
    {"[A,A,B]+A clears inside the row", {A, A, B}, A, 2, {A, A, A, B}, {B}, 0.85, true, true, true},
    {"clear inside a longer row", {C, A, A, B, D}, A, 3, {C, A, A, A, B, D}, {C, B, D}, 0.85, true, true, true},
};

class TrayPlacementTest : public TrayFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(TrayPlacementTest, LandsSettlesAndUnlocksAfterTheDefaultTimes) {
    const PlaceCase& c = GetParam();
    Fill(c.start);
    const double t0 = Now();
    // The placement happens inside Tap, so slot and colours can be checked right away. The other
    // fields are filled in by delayed calls and hold their defaults until frames are stepped.
    auto tap = Tap(c.color);
    EXPECT_EQ(tap->slot, c.slot);
    EXPECT_EQ(Colors(), Row(c.placed)) << "placements and right shifts take effect at once";

    // Longer than the longest default lock of 0.85, so the unlock has happened in every case.
    Seconds(1.5);
    // The tolerance is 2.5 frames, about 0.02 seconds, well below the 0.15 of a single phase, so a
    // missing or extra phase cannot hide in it.
    EXPECT_NEAR(tap->unlockAt - t0, c.lockDefault, LATE);
    // Nothing is left moving when the level play lets the player tap again.
    EXPECT_EQ(tap->colorsAtUnlock, Row(c.settled));
    EXPECT_FALSE(tap->pendingAtUnlock);
    EXPECT_TRUE(tap->atRestAtUnlock);
    EXPECT_FALSE(tray->CheckGameOver());
}

TEST_P(TrayPlacementTest, EachAuthoredDurationDrivesItsOwnPart) {
    // No two alike, so a wrong duration shows up as a wrong sum.
    anim().durationRotateRoll = 0.2f;
    // Longer than the rotation, so the wait before the triple check is max(0.2, 0.5) = 0.5 and the
    // rotation time must not appear in the sum.
    anim().durationScaleZeroToOne = 0.5f;
    anim().durationScaleOneToZero = 0.25f;
    anim().durationMoveToPosition = 0.35f;
    const PlaceCase& c = GetParam();
    Fill(c.start);
    const double t0 = Now();
    auto tap = Tap(c.color);
    Seconds(3.0);

    // With all phases the sum is 0.5 + 0.35 + 0.25 + 0.35 = 1.45, well inside the 3 seconds
    // stepped above.
    double expected = 0.5;
    if (c.shiftsRight) expected += 0.35;
    if (c.clears) expected += 0.25;
    if (c.slidesLeft) expected += 0.35;
    EXPECT_NEAR(tap->unlockAt - t0, expected, LATE);
    EXPECT_EQ(tap->colorsAtUnlock, Row(c.settled));
    EXPECT_FALSE(tap->pendingAtUnlock);
    EXPECT_TRUE(tap->atRestAtUnlock);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrayPlacementTest, ::testing::ValuesIn(PLACE_CASES),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                             // GoogleTest accepts no spaces or punctuation in test names, so only
                             // letters and digits are kept: "[A,B]+A pushes B right" becomes
                             // ABApushesBright. Two descriptions that differ only in punctuation
                             // would collide.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

class TrayMovesTest : public TrayFixture {};

TEST_F(TrayMovesTest, RightShiftShowsTheMovedColourAtItsOldSlotThenSlidesItHome) {
    Fill({A, B});
    Tap(A);
    EXPECT_EQ(Slot(2).colorID, B);
    EXPECT_TRUE(Roll(2).gameObject()->activeSelf());
    // The colour already belongs to slot 2, but that slot's roll starts out drawn at slot 1. The
    // data moves at once and the picture catches up.
    EXPECT_TRUE(Near(Roll(2).transform()->position(), Slot(1).position()));
    // The new colour grows in where B was.
    EXPECT_EQ(Roll(1).outerDown->material(), Paper(A));
    EXPECT_TRUE(Near(Roll(1).transform()->localScale(), engine::Vec3::zero()));

    // Samples two frames before and two after the expected end, so the check does not hang on the
    // exact frame in which the tween finishes.
    Until(anim().durationMoveToPosition - 2 * FRAME);
    EXPECT_FALSE(RollAtRest(2));
    Until(anim().durationMoveToPosition + 2 * FRAME);
    EXPECT_TRUE(RollAtRest(2));
    EXPECT_FALSE(RollAtRest(1)) << "still growing";
    Until(anim().durationScaleZeroToOne + 2 * FRAME);
    EXPECT_TRUE(ShowsAtRest());
}

TEST_F(TrayMovesTest, TripleInsideTheRowShrinksThenBSlidesFromSlotThreeToZero) {
    Fill({A, A, B});
    // Puts one step into the undo history, so that its removal by the clear can be seen.
    play->AddMoveStep(A, nullptr, 2);
    Tap(A);
    // Gives 0.4, 0.55 and 0.70. Input unlocks only at 0.85, because the 0.15 of the right shift is
    // added after the check although that shift runs during the first 0.4.
    const double check = 0.4, clear = check + 0.15, landed = clear + 0.15;

    Until(clear - 2 * FRAME);
    EXPECT_EQ(Colors(), Row({A, A, A, B})) << "the triple keeps its colours while it shrinks";
    EXPECT_LT(Roll(0).transform()->localScale().x, Slot(0).rollScale().x);
    EXPECT_EQ(play->listSteps.size(), 1u);

    Until(clear + 2 * FRAME);
    EXPECT_EQ(Colors(), Row({})) << "while B slides, its source is empty and so is its target";
    EXPECT_TRUE(play->listSteps.empty()) << "a clear empties the undo history";
    // For this moment B is in no slot's colour, so the row alone looks empty; only the pending
    // flag tells that a colour is still to land.
    EXPECT_TRUE(tray->HasPendingChanges());
    EXPECT_TRUE(Roll(3).gameObject()->activeSelf());
    EXPECT_FALSE(Roll(0).gameObject()->activeSelf());
    EXPECT_FALSE(tray->CheckGameOver());

    Until(landed + 2 * FRAME);
    EXPECT_EQ(Colors(), Row({B}));
    EXPECT_FALSE(tray->HasPendingChanges());
    EXPECT_TRUE(ShowsAtRest());
}

// With no colour to the right of the triple there is nothing to slide, so the tray is settled as
// soon as the clear is done at 0.55.
TEST_F(TrayMovesTest, TripleAtTheEndOfTheRowEmptiesItsSlotsAndNothingSlides) {
    Fill({X, A, A});
    Tap(A);
    Until(0.4 + 0.15 + 2 * FRAME);
    EXPECT_EQ(Colors(), Row({X}));
    EXPECT_FALSE(tray->HasPendingChanges());
    EXPECT_TRUE(ShowsAtRest());
    EXPECT_TRUE(RollAtRest(0));
}

// The undone slot empties at once, and C leaves slot 2 in the data while its roll is still
// travelling to slot 1.
TEST_F(TrayMovesTest, UndoAtSlotOneOfABCSlidesCIntoIt) {
    Fill({A, B, C});
    tray->OnUndo(B, 1);
    EXPECT_EQ(Colors(), Row({A})) << "during the slide both ends are empty";
    EXPECT_FALSE(Roll(1).gameObject()->activeSelf());
    EXPECT_TRUE(Roll(2).gameObject()->activeSelf()) << "C is on its way";
    EXPECT_FALSE(tray->CheckGameOver());

    Seconds(anim().durationMoveToPosition + 2 * FRAME);
    EXPECT_EQ(Colors(), Row({A, C}));
    EXPECT_TRUE(ShowsAtRest());
    EXPECT_EQ(tray->Place(D).slot, 2) << "the closed gap takes the next colour";
}

// Slot 2 is both the source of C's slide and the target of D's. Hiding its roll because the slot
// is empty and waiting would make C vanish halfway.
TEST_F(TrayMovesTest, UndoOfALongerRowKeepsEveryMovingColourVisible) {
    Fill({A, B, C, D});
    tray->OnUndo(B, 1);
    // Slot 2's roll carries C towards slot 1 while slot 2 waits for D.
    EXPECT_TRUE(Roll(2).gameObject()->activeSelf());
    EXPECT_TRUE(Roll(3).gameObject()->activeSelf());
    Seconds(anim().durationMoveToPosition / 2);
    EXPECT_TRUE(Roll(2).gameObject()->activeSelf());

    Seconds(anim().durationMoveToPosition / 2 + 2 * FRAME);
    EXPECT_EQ(Colors(), Row({A, C, D}));
    EXPECT_TRUE(ShowsAtRest());
}

// No colour lies to the right of slot 2, so there is no gap to close and no slide to wait for.
TEST_F(TrayMovesTest, UndoOfTheLastColourEmptiesItsSlotAtOnce) {
    Fill({A, B, C});
    tray->OnUndo(C, 2);
    EXPECT_EQ(Colors(), Row({A, B}));
    EXPECT_FALSE(tray->HasPendingChanges());
    EXPECT_TRUE(ShowsAtRest());
}

TEST_F(TrayMovesTest, UndoOutsideTheTrayChangesNothing) {
    Fill({A, B});
    // The valid slots are 0 to 6, so -1 and 7 are the nearest indexes outside on either side.
    tray->OnUndo(A, -1);
    tray->OnUndo(A, 7);
    EXPECT_EQ(Colors(), Row({A, B}));
}

TEST_F(TrayMovesTest, NewLevelDropsAClearStillUnderWay) {
    Fill({A, A, B});
    Tap(A);
    Until(0.4 + FRAME);  // shrinking
    tray->Init(*play);
    EXPECT_EQ(Colors(), Row({}));
    // C takes slot 0, which the old level's clear would empty and its slide would fill with B, so
    // either one landing late would show.
    EXPECT_EQ(tray->Place(C).slot, 0);
    // Runs past the times at which the old clear and slide were due, 0.55 and 0.70 after the tap.
    Seconds(1.0);
    EXPECT_EQ(Colors(), Row({C})) << "the old level's clear and slide never land";
    EXPECT_TRUE(ShowsAtRest());
}

// --- the end of a level

struct OverCase {
    const char* name;
    std::vector<int> colors;
    bool addedSlot;
    bool over;
};
void PrintTo(const OverCase& c, std::ostream* os) { *os << c.name; }

// Six slots are usable without the extra one. A,A,A,B,C,D fills all six, but the waiting triple
// will free three of them, so the level goes on.
const OverCase OVER_CASES[] = {
    {"usable slots full, no triple", {A, B, C, D, F, G}, false, true},
    {"same tray with the extra slot unlocked and empty", {A, B, C, D, F, G}, true, false},
    {"all seven full with the extra slot", {A, B, C, D, F, G, H}, true, true},
    {"full but a triple waits for its clear", {A, A, A, B, C, D}, false, false},
    {"one usable slot left", {A, B, C, D, F}, false, false},
    {"empty tray", {}, false, false},
};

class TrayGameOverTest : public TrayFixture, public ::testing::WithParamInterface<OverCase> {};

TEST_P(TrayGameOverTest, OverOnlyWhenNoUsableSlotIsLeftAndNoTripleWaits) {
    const OverCase& c = GetParam();
    // Written before Init, because Init sets the lock of the last slot from this flag.
    MainAccess::PlayerData()->isAddedSlot = c.addedSlot;
    tray->Init(*play);
    EXPECT_EQ(Slot(6).isLocked, !c.addedSlot);
    // Writes the slots directly instead of placing, so a triple stays in the row without a clear
    // being started.
    Fill(c.colors);
    EXPECT_EQ(tray->CheckGameOver(), c.over);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrayGameOverTest, ::testing::ValuesIn(OVER_CASES));

// Each of the three colours would need slot 6: A would push the row right until G landed there, G
// would go next to its own kind, and H would take the first empty slot. All must be refused with
// the row unchanged.
TEST_F(TrayGameOverTest, AFullTrayTakesNothingAndNeverUsesTheLockedSlot) {
    Fill({A, B, C, D, F, G});
    const auto before = Colors();
    for (int color : {A, G, H}) {
        EXPECT_FALSE(tray->CanPlace(color)) << "colour " << color;
        const Tray::Placement placed = tray->Place(color);
        EXPECT_EQ(placed.slot, -1) << "colour " << color;
        EXPECT_EQ(placed.seconds, 0.0f) << "no shift was started";
        EXPECT_EQ(Colors(), before);
    }
    EXPECT_TRUE(Slot(6).isLocked);
    EXPECT_FALSE(Roll(6).gameObject()->activeSelf());
}

// A joins its group in slot 1 and moves B, C, D and F one slot right. F ends in slot 5, the last
// usable one, so a shift can fill the tray just as a direct placement can.
TEST_F(TrayGameOverTest, LastUsableSlotFilledByAShiftEndsTheLevel) {
    Fill({A, B, C, D, F});
    EXPECT_EQ(tray->Place(A).slot, 1);
    EXPECT_EQ(Colors(), Row({A, A, B, C, D, F}));
    EXPECT_TRUE(tray->CheckGameOver());
}

}  // namespace
}  // namespace Zorvo::traytest
