/*
 * Place writes a new colour into the slots straight away, while OnUndo and ClearTriple both end in
 * MoveSlotsToLeft, where a colour reaches its new slot in the landing callback of a slide. Until
 * then m_PendingSlides, m_PendingClear and m_SlidesOut record what is still under way. ClearTray
 * kills the tweens that would have settled those records, so it resets them itself. Init starts a
 * level: it stores the level play that a finished clear notifies and sizes the per-slot counts
 * through ClearTray.
 */
#include "gameplay/tray/Tray.h"

#include <string>

#include "core/data/PlayerSecret.h"
#include "gameplay/config/GameConfig.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ToiletRoll.h"
#include "gameplay/tray/TraySlot.h"
#include "gameplay/tray/TrayTally.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweens.h"

namespace Zorvo {

namespace {

// Looked up again on each call, so a configuration that appears later is picked up. The static
// defaults keep the returned reference valid when there is none.
const AnimationConfig& Animation() {
    static const AnimationConfig s_defaults;
    GameConfig* config = MainAccess::Config();
    return config ? config->animationConfig : s_defaults;
}

}  // namespace

TraySlot* Tray::slot(int i) const {
    if (i < 0 || i >= slotCount()) return nullptr;
    return listSlots[static_cast<size_t>(i)].get();
}

// --- lifecycle

void Tray::Init(GamePlayGroup& play) {
    m_Play = &play;
    ClearTray();
    const bool isAddedSlot = PlayerData()->isAddedSlot;
    const int last = slotCount() - 1;
    // With 7 slots and isAddedSlot false, last is 6, so only slot 6 is passed true.
    for (int i = 0; i < slotCount(); ++i)
        if (TraySlot* s = slot(i)) s->Init(i, i == last && !isAddedSlot);
}

void Tray::ClearTray() {
    // A clear or slide of the previous level must not land in this one.
    if (engine::Runtime::TryCurrent()) {
        // ClearTriple's delayed call has the tray as its target, while the rolls' tweens are found
        // through each roll's game object, so both kinds of target are killed.
        tween::Tweens& tweens = tween::Tweens::Current();
        tweens.KillByTarget(this);
        for (auto& ref : listSlots)
            if (TraySlot* s = ref.get())
                if (ToiletRoll* roll = s->toiletRoll.get()) tweens.KillByTarget(roll->gameObject());
    }
    // Killed callbacks no longer settle these. A leftover m_PendingClear would make ClearTriple
    // skip every later check, and a leftover slide count would keep HasPendingChanges true.
    m_PendingSlides = 0;
    m_PendingClear = false;
    m_SlidesOut.assign(listSlots.size(), 0);
    for (auto& ref : listSlots)
        if (TraySlot* s = ref.get()) s->ClearContentImmediately();
}

// --- placing

bool Tray::CanPlace(int colorID) const {
    // Colours count from 0; -1 is what an empty slot holds.
    if (colorID < 0) return false;
    // Without a usable free slot a right shift would push a colour off the row or into the locked
    // slot; the level is already over in that state.
    for (int i = 0; i < slotCount(); ++i)
        if (TraySlot* s = slot(i); s && s->IsAvailable()) return true;
    return false;
}

Tray::Placement Tray::Place(int colorID) {
    if (colorID < 0) {
        engine::Log::Error("Tray: refused colour ID " + std::to_string(colorID));
        return {};
    }
    if (!CanPlace(colorID)) {
        engine::Log::Warning("Tray: no room for colour " + std::to_string(colorID));
        return {};
    }
    return UpdateSlotContent(colorID);
}

void Tray::PlaceIn(TraySlot& target, int colorID) {
    // The tapped paper flies for the roll's re-forming (FlyEffect); its slot shows it when it lands.
    target.SetArrivingContent(colorID, Animation().durationRotateRoll);
}

// Walks the row with prev as the colour of the group to the left. In the row 2 2 5, colour 2 meets
// the 5 at k = 2 while prev is 2, so the 5 moves to slot 3 and the row becomes 2 2 2 5. Colour 5
// meets no such border and lands in the free slot 3.
Tray::Placement Tray::UpdateSlotContent(int colorID) {
    const int count = slotCount();
    bool anyOccupied = false;
    for (int i = 0; i < count; ++i)
        if (TraySlot* s = slot(i)) anyOccupied = anyOccupied || s->IsOccupied();

    if (anyOccupied && slot(0)) {
        int prev = slot(0)->colorID;
        for (int k = 1; k < count; ++k) {
            TraySlot* s = slot(k);
            if (!s) continue;
            if (!s->IsOccupied()) {
                // The locked slot ends the usable row.
                if (!s->IsAvailable()) break;
                // A free slot reached this way is either the end of the colour's own group or, for
                // a colour not in the tray, the end of the row; both cases place it here.
                PlaceIn(*s, colorID);
                return {k, 0};
            }
            if (s->colorID != prev) {
                if (prev == colorID) {
                    // The shift has to come first: it copies slot k's colour to the right, and
                    // PlaceIn then overwrites slot k.
                    const float shift = MoveSlotsToRight(k);
                    PlaceIn(*s, colorID);
                    return {k, shift};
                }
                prev = s->colorID;
            }
        }
    }

    // Reached when the tray is empty, slot 0 is gone or the walk above found no place.
    for (int k = 0; k < count; ++k)
        if (TraySlot* s = slot(k); s && s->IsAvailable()) {
            PlaceIn(*s, colorID);
            return {k, 0};
        }
    return {};
}

float Tray::MoveSlotsToRight(int fromIndex, std::function<void()> onComplete) {
    const float duration = Animation().durationMoveToPosition;
    // Runs from right to left so that each colour is copied on before its slot is overwritten.
    // With 7 slots and fromIndex 2, s goes 5, 4, 3, 2. Slot fromIndex keeps its old colour for the
    // caller to replace, and a colour in the last slot would be lost, which is why Place asks
    // CanPlace first.
    for (int s = slotCount() - 2; s >= fromIndex; --s) {
        TraySlot* from = slot(s);
        TraySlot* to = slot(s + 1);
        if (!from || !to || !from->IsOccupied()) continue;
        // The receiving slot holds the colour at once; its roll is shown where the colour was and slides
        // home.
        to->SetContent(from->colorID, false, false, true, to->rollPosition(), from->position());
    }
    // Targeted at the tray so that ClearTray can drop the callback.
    if (onComplete) tween::Tweens::Current().DelayedCall(duration, std::move(onComplete), true).SetTarget(this);
    // Counted whether or not anything moved.
    return duration;
}

// --- taking out

void Tray::OnUndo(int colorID, int slotIndex) {
    TraySlot* s = slot(slotIndex);
    if (!s) {
        engine::Log::Error("Tray: undo at slot " + std::to_string(slotIndex) + ", outside the tray");
        return;
    }
    // A mismatch is only logged; the slot is emptied whatever colour it holds.
    if (s->colorID != colorID)
        engine::Log::Error("Tray: undo of colour " + std::to_string(colorID) + " at slot " + std::to_string(slotIndex) +
                           ", which holds " + std::to_string(s->colorID));
    MoveSlotsToLeft(slotIndex, 1);
}

void Tray::EmptyTarget(TraySlot& target) {
    // In an undo at slot 2 with slots 3 and 4 filled, slot 3's roll is already travelling to slot
    // 2 when slot 3 becomes the target for slot 4's colour. Hiding that roll at once would cut the
    // first slide short.
    if (IsSlidingOut(target))
        target.ClearContentDelayed();
    else
        target.ClearContentImmediately();
}

bool Tray::IsSlidingOut(const TraySlot& s) const {
    // A negative index becomes a huge size_t and fails the size test below.
    const size_t i = static_cast<size_t>(s.index);
    return i < m_SlidesOut.size() && m_SlidesOut[i] > 0;
}

// The original slot's own display roll makes the trip, and the target shows the colour when it
// lands. colorID is passed by value because the original is cleared here, before landing needs the
// colour.
void Tray::MoveSlotToTarget(TraySlot& originalSlot, TraySlot& targetSlot, int colorID) {
    EmptyTarget(targetSlot);
    originalSlot.ClearContentDelayed();

    engine::Ref<Tray> self(this);
    engine::Ref<TraySlot> original(&originalSlot), target(&targetSlot);
    const size_t outIndex = static_cast<size_t>(originalSlot.index);
    // The tray or either slot may be gone by the time this runs, so each reference is tested.
    // Landing empties the original slot, so a slide out of a slot has to land before a slide into
    // it, or the colour that just arrived would be cleared again.
    auto land = [self, original, target, colorID, outIndex] {
        if (TraySlot* t = target.get()) t->SetContent(colorID, false, false, false);
        if (TraySlot* o = original.get()) {
            o->ClearContentImmediately();
            o->ResetToiletRollPosition();
        }
        if (Tray* tray = self.get()) {
            tray->m_PendingSlides -= 1;
            if (outIndex < tray->m_SlidesOut.size()) tray->m_SlidesOut[outIndex] -= 1;
        }
    };
    // Counted before the slide starts, because without a roll land() runs at once and counts down
    // again.
    m_PendingSlides += 1;
    if (outIndex < m_SlidesOut.size()) m_SlidesOut[outIndex] += 1;

    ToiletRoll* roll = originalSlot.toiletRoll.get();
    if (!roll) {
        land();
        return;
    }
    roll->DoMoveToPosition(targetSlot.rollPosition(), roll->transform()->position(), false, std::move(land));
}

// Works in two passes. The first fills or empties the moveRange slots being taken out; the second
// moves the rest of the row along. With 7 filled slots, fromIndex 0 and moveRange 3, the first
// pass slides 3, 4, 5 to 0, 1, 2 and the second slides 6 to 3, a slot whose own roll is still
// travelling.
void Tray::MoveSlotsToLeft(int fromIndex, int moveRange) {
    const int count = slotCount();
    if (fromIndex < 0 || fromIndex >= count || moveRange <= 0) {
        engine::Log::Error("Tray: cannot take " + std::to_string(moveRange) + " slots out from slot " +
                           std::to_string(fromIndex));
        return;
    }
    int highestMoved = -1;
    for (int j = 0; j < moveRange && fromIndex + j < count; ++j) {
        TraySlot* d = slot(fromIndex + j);
        TraySlot* s = slot(fromIndex + moveRange + j);
        if (!d) continue;
        if (s && s->IsOccupied()) {
            MoveSlotToTarget(*s, *d, s->colorID);
            highestMoved = fromIndex + moveRange + j;
        } else {
            EmptyTarget(*d);
        }
    }
    // Nothing slid in from behind, so the removed slots were the end of the row and have just been
    // emptied.
    if (highestMoved < 0) return;
    for (int k = highestMoved + 1; k < count; ++k) {
        TraySlot* s = slot(k);
        TraySlot* d = slot(k - moveRange);
        if (s && d && s->IsOccupied()) MoveSlotToTarget(*s, *d, s->colorID);
    }
}

// --- triples and the end

float Tray::ClearTriple() {
    if (m_PendingClear) {
        // The triple being cleared still shows its colours; finding it again would clear twice.
        engine::Log::Warning("Tray: triple check while a triple is still being cleared; skipped");
        return 0;
    }
    const int count = slotCount();
    m_TripleIndexes.clear();
    // Stops at the leftmost colour that has a triple, so one call clears one colour at most.
    for (int i = 0; i < count && m_TripleIndexes.empty(); ++i) {
        TraySlot* first = slot(i);
        if (!first || !first->IsOccupied()) continue;
        int same = 0;
        for (int k = i + 1; k < count; ++k)
            if (TraySlot* s = slot(k); s && s->IsOccupied() && s->colorID == first->colorID) ++same;
        // same leaves out the slot at i itself, so two further matches are enough for a triple of
        // three.
        if (same < TRIPLE - 1) continue;
        m_TripleIndexes.push_back(i);
        for (int k = i + 1; k < count; ++k)
            if (TraySlot* s = slot(k); s && s->IsOccupied() && s->colorID == first->colorID)
                m_TripleIndexes.push_back(k);
    }
    if (m_TripleIndexes.empty()) return 0;

    // The later shift takes TRIPLE slots out from start on, which fits only because equal colours
    // sit next to each other.
    const int start = m_TripleIndexes.front();
    const int end = m_TripleIndexes.back();
    MakeSlotDisappearWithAnim(m_TripleIndexes);

    const AnimationConfig& anim = Animation();
    // The slide is added once however many slots follow, as they all move together. With nothing
    // behind the triple, only the shrink counts.
    float seconds = anim.durationScaleOneToZero;
    for (int k = end + 1; k < count; ++k)
        if (TraySlot* s = slot(k); s && s->IsOccupied()) {
            seconds += anim.durationMoveToPosition;
            break;
        }

    m_PendingClear = true;
    tween::Tweens::Current()
        .DelayedCall(
            anim.durationScaleOneToZero,
            [this, start] {
                // The flag drops in the same callback that starts the slides, so HasPendingChanges
                // stays true while any of them is under way.
                m_PendingClear = false;
                MoveSlotsToLeft(start, TRIPLE);
                if (GamePlayGroup* play = m_Play.get()) play->ClearSteps();
            },
            true)
        .SetTarget(this);
    return seconds;
}

void Tray::MakeSlotDisappearWithAnim(const std::vector<int>& indexes) {
    // front() and back() need at least one element.
    if (indexes.empty()) return;
    for (int k = indexes.front(); k <= indexes.back(); ++k)
        if (TraySlot* s = slot(k))
            if (ToiletRoll* roll = s->toiletRoll.get()) roll->DoScaleOneToZeroFX(false, true);
}

// Locked slots count neither as usable nor as occupied. With 7 slots, the last one locked and the
// other six filled, IsOver gets 6 and 6, and the triple flag decides.
bool Tray::CheckGameOver() const {
    const int count = slotCount();
    int usable = 0, occupied = 0;
    bool anyTriple = false;
    for (int i = 0; i < count; ++i) {
        TraySlot* s = slot(i);
        if (!s) continue;
        if (!s->isLocked) ++usable;
        if (s->colorID == -1) continue;
        if (!s->isLocked) ++occupied;
        int same = 0;
        for (int k = 0; k < count; ++k)
            if (TraySlot* o = slot(k); o && o->colorID == s->colorID) ++same;
        anyTriple = anyTriple || TrayRule::ClearsTriple(same);
    }
    return TrayRule::IsOver(occupied, usable, anyTriple);
}

int Tray::LastFreeSlot() const {
    int free = -1;
    for (int i = 0; i < slotCount(); ++i) {
        TraySlot* s = slot(i);
        if (!s || s->colorID != -1 || s->isLocked) continue;
        // A second free slot settles the answer at once. With 7 slots, the last one locked and
        // slots 0 to 4 filled, the result is 5; with slot 4 free as well it is -1.
        if (free >= 0) return -1;
        free = i;
    }
    return free >= 0 && !HasTriple() ? free : -1;
}

bool Tray::HasTriple() const {
    const int count = slotCount();
    for (int i = 0; i < count; ++i) {
        TraySlot* s = slot(i);
        if (!s || s->colorID == -1) continue;
        int same = 0;
        // Starts at 0 and so counts slot i too, unlike the count in ClearTriple: a colour in slots
        // 0, 1 and 2 gives 3.
        for (int k = 0; k < count; ++k)
            if (TraySlot* o = slot(k); o && o->colorID == s->colorID) ++same;
        if (TrayRule::ClearsTriple(same)) return true;
    }
    return false;
}

}  // namespace Zorvo
