#pragma once
// The row of slots that receives the unwound layers. Equal colours sit next to each other: a colour
// already in the tray goes right after its group (the slots behind move one place right), a new one
// takes the first free slot. Three of a colour shrink away and the slots behind slide three places
// left. The level is over when every usable slot is taken and no colour is there three times.
//
// Placements and right shifts change the slots at once; left shifts change them when each slide
// ends, and a triple's clear happens after its shrink. Each operation that starts animation returns
// its seconds, and the level play keeps taps out that long. A clear takes colours no undo can give
// back, so the tray has its level play drop the undo history then.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/base/_BaseBehaviour.h"
#include "gameplay/tray/TrayTally.h"
#include "platform/engine/Object.h"

namespace Zorvo {

class GamePlayGroup;
class TraySlot;

class Tray : public _BaseBehaviour {
public:
    ENGINE_CLONEABLE(Tray)

    static constexpr int TRIPLE = TrayRule::TRIPLE;

    // Left to right; a slot's place here is its index.
    std::vector<engine::Ref<TraySlot>> listSlots;

    // Where a colour went: the slot, and the seconds of the shift it started (0 when none).
    struct Placement {
        int slot = -1;
        float seconds = 0;
    };

    // All slots empty and at rest; the last one locked unless the player unlocked it for this level.
    // `play` is told when a triple's clear empties its undo history.
    void Init(GamePlayGroup& play);
    // Every slot emptied at once; slides and clears still under way are dropped.
    void ClearTray();
    // A valid colour and a usable free slot: Place will take it.
    bool CanPlace(int colorID) const;
    // Puts the colour after its group, or in the first free slot. Slot -1 when it cannot be placed
    // (nothing changes then).
    Placement Place(int colorID);
    // Takes the colour out of that slot; the slots behind slide one place left.
    void OnUndo(int colorID, int slotIndex);
    // Finds one triple and clears it: the three shrink, then the slots behind slide left and the
    // level play's undo history is emptied. Returns the seconds of the shrink and the slide, 0 when
    // there is no triple.
    float ClearTriple();
    // Every usable slot holds a colour and no colour is there three times.
    bool CheckGameOver() const;
    // The one usable free slot when it is the last (and no triple waits to make room); -1 otherwise.
    int LastFreeSlot() const;

    // A left shift or a triple's clear has not changed the slots yet.
    bool HasPendingChanges() const { return m_PendingSlides > 0 || m_PendingClear; }
    int slotCount() const { return static_cast<int>(listSlots.size()); }
    // Null for an index outside the tray or a slot that is gone.
    TraySlot* slot(int i) const;

    // The level play and the slides and clears under way belong to the tray that Init set up.
    static constexpr auto CloneFields() { return std::tuple{engine::Field{"listSlots", &Tray::listSlots}}; }

private:
    // Some colour sits in three slots.
    bool HasTriple() const;
    Placement UpdateSlotContent(int colorID);
    void PlaceIn(TraySlot& slot, int colorID);
    // Returns the seconds of the shift.
    float MoveSlotsToRight(int fromIndex, std::function<void()> onComplete = {});
    void MoveSlotsToLeft(int fromIndex, int moveRange);
    void MoveSlotToTarget(TraySlot& originalSlot, TraySlot& targetSlot, int colorID);
    void MakeSlotDisappearWithAnim(const std::vector<int>& indexes);
    // Empties `slot` at once. Its display roll stays visible while it still carries a colour on its
    // way to another slot.
    void EmptyTarget(TraySlot& slot);
    bool IsSlidingOut(const TraySlot& slot) const;

    engine::Ref<GamePlayGroup> m_Play;
    int m_PendingSlides = 0;
    bool m_PendingClear = false;
    // Per slot: slides under way whose display roll is this slot's.
    std::vector<int> m_SlidesOut;
    std::vector<int> m_TripleIndexes;
};

}  // namespace Zorvo
