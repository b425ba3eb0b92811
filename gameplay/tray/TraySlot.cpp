/*
 * Keeps one tray place's logical state (colour, free, locked) apart from the roll object that
 * displays it. Setting content updates the state first and then starts tweens on the roll, so
 * callers can read the slot straight away while the picture catches up. Awake has to run before
 * Init or a grow, because it records the roll's rest position and scale that those put back. On a
 * locked slot, a click leads through a rewarded ad to GrantAddedSlot, which sets the player's
 * flag, unlocks the slot and asks for a save.
 */
#include "gameplay/tray/TraySlot.h"

#include "core/data/IServicesHub.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ToiletRoll.h"
#include "gameplay/tracking/LevelDetailEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace Zorvo {

void TraySlot::Init(int slotIndex, bool locked) {
    isLocked = locked;
    index = slotIndex;
    // Reset here as well as in ClearContentImmediately, which returns early when there is no roll
    // and would leave the previous colour in place.
    colorID = -1;
    isFree = true;
    ShowLockedLook(locked);
    ClearContentImmediately();
    ResetToiletRollPosition();
    if (ToiletRoll* roll = toiletRoll.get()) roll->transform()->SetLocalEulerAngles(engine::Vec3::zero());
}

void TraySlot::SetContent(int newColorID, bool isPlayAnimRotate, bool isPlayAnimScale, bool isPlayAnimMove,
                          engine::Vec3 targetPos, engine::Vec3 startPos, std::function<void()> onComplete) {
    colorID = newColorID;
    // Occupied before any animation callback can run.
    isFree = false;
    if (ToiletRoll* roll = toiletRoll.get()) {
        roll->UpdateTrayMaterials(newColorID);
        roll->Enable();
    }
    SetContentAnimation(isPlayAnimRotate, isPlayAnimScale, isPlayAnimMove, targetPos, startPos, std::move(onComplete));
}

void TraySlot::SetArrivingContent(int newColorID, float arriveSeconds) {
    // The state changes now although the roll appears later, so IsAvailable is already false
    // during the flight and the slot cannot be chosen twice.
    colorID = newColorID;
    isFree = false;
    ToiletRoll* roll = toiletRoll.get();
    if (!roll) return;
    roll->UpdateTrayMaterials(newColorID);
    roll->Enable();
    roll->DoScaleZeroToOneFX(false, m_RollScale, {}, arriveSeconds);
}

// With move and grow together, the move gets no callback and the grow gets onComplete, so it runs
// once. With move alone the move carries it. With rotation alone, or nothing, it runs before this
// method returns, because the spin's end is not reported.
void TraySlot::SetContentAnimation(bool isPlayAnimRotate, bool isPlayAnimScale, bool isPlayAnimMove,
                                   engine::Vec3 targetPos, engine::Vec3 startPos, std::function<void()> onComplete) {
    ToiletRoll* roll = toiletRoll.get();
    if (!roll) {
        if (onComplete) onComplete();
        return;
    }
    // One completion: after the grow when both play, else after whichever plays.
    if (isPlayAnimMove) roll->DoMoveToPosition(targetPos, startPos, false, isPlayAnimScale ? nullptr : onComplete);
    if (isPlayAnimRotate) roll->DoRotateAroundXAxisFX();
    if (isPlayAnimScale) {
        roll->DoScaleZeroToOneFX(false, m_RollScale, std::move(onComplete));
    } else {
        // A past shrink may have left the roll tiny, so without a grow its rest scale is set
        // directly.
        roll->transform()->SetLocalScale(m_RollScale);
        if (!isPlayAnimMove && onComplete) onComplete();
    }
}

void TraySlot::ClearContentImmediately() {
    ToiletRoll* roll = toiletRoll.get();
    if (!roll) return;
    roll->Disable();
    isFree = true;
    colorID = -1;
}

void TraySlot::ClearContentDelayed() {
    isFree = true;
    colorID = -1;
}

// Unlike SetContentAnimation, where move and grow start together, the shrink here waits for the
// slide to end. Without a roll the callback still runs, so a caller waiting on it is not left
// hanging.
void TraySlot::ClearContentAnimation(bool isPlayAnimScale, bool isPlayAnimMove, engine::Vec3 targetPos,
                                     engine::Vec3 startPos, std::function<void()> onComplete) {
    ToiletRoll* roll = toiletRoll.get();
    if (!roll) {
        if (onComplete) onComplete();
        return;
    }
    if (isPlayAnimMove) {
        // The slide ends in a later frame, when the roll may be gone. The Ref then yields null,
        // the shrink is skipped and onComplete still runs.
        engine::Ref<ToiletRoll> ref(roll);
        roll->DoMoveToPosition(targetPos, startPos, false, [ref, isPlayAnimScale, onComplete] {
            ToiletRoll* r = ref.get();
            if (r && isPlayAnimScale)
                r->DoScaleOneToZeroFX(false, false, onComplete);
            else if (onComplete)
                onComplete();
        });
    } else if (isPlayAnimScale) {
        roll->DoScaleOneToZeroFX(false, false, std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void TraySlot::ResetToiletRollPosition() {
    if (ToiletRoll* roll = toiletRoll.get()) roll->transform()->SetPosition(m_RollPosition);
}

engine::Vec3 TraySlot::position() const {
    // A clone starts with its original's pointer until it wakes.
    const engine::Transform* t = m_Transform && m_Transform->gameObject() == gameObject() ? m_Transform : transform();
    return t ? t->position() : engine::Vec3{};
}

// --- pointer input

bool TraySlot::IsInputLocked() {
    GamePlayGroup* play = MainAccess::GamePlay();
    if (!play) {
        engine::Log::Error("TraySlot: tap ignored, no GamePlayGroup is registered");
        return true;
    }
    return play->IsLockClick();
}

void TraySlot::OnPointerClick() {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    // isLocked is tested first, so taps on ordinary slots never reach IsInputLocked and its error
    // log.
    if (!isLocked || IsInputLocked()) return;

    TrackingEvent::PrmClickBtn click;
    click.btnName = ITEM_ADD_SLOT;
    // Pushed before the hub is looked up, so the tap is tracked even when no ad can be shown.
    TrackingEvent::PushEvent(click);
    IServicesHub* hub = IServicesHub::Current();
    if (!hub) {
        engine::Log::Error("TraySlot: no services hub, the rewarded ad for the extra slot cannot be shown");
        return;
    }
    // The reward callback may come after this slot is destroyed, so it holds a Ref instead of
    // `this`.
    engine::Ref<TraySlot> self(this);
    hub->ShowRewardAds([self] { GrantAddedSlot(self); }, nullptr, true);
}

void TraySlot::OnPointerDown() {
    if (!isLocked || IsInputLocked()) return;
    if (engine::SpriteRenderer* sr = m_SpriteRenderer.get()) sr->color = m_ColorDown;
}

void TraySlot::OnPointerUp() {
    // Restored even if input was locked meanwhile, so the slot never stays pressed-looking.
    if (!isLocked) return;
    if (engine::SpriteRenderer* sr = m_SpriteRenderer.get()) sr->color = m_Color;
}

void TraySlot::GrantAddedSlot(const engine::Ref<TraySlot>& slot) {
    TrackingEvent::PrmSRA watched;
    watched.position = ITEM_ADD_SLOT;
    TrackingEvent::PushEvent(watched);

    // The player's flag is set before the slot is touched, so the reward survives even if the slot
    // does not.
    MainAccess::PlayerData()->isAddedSlot = true;
    if (TraySlot* s = slot.get()) s->Unlock();

    TrackingEvent::PrmUseItem used;
    used.itemType = ITEM_ADD_SLOT;
    used.currency = CURRENCY_REWARD_ADS;
    TrackingEvent::PushEvent(used);
    // Paid for with an ad: written at the end of this frame rather than at the next level change.
    EventController::RaiseEvent(EventList::SAVE_DATA);
}

void TraySlot::Unlock() {
    isLocked = false;
    ShowLockedLook(false);
    PlayOpenPop();
}

void TraySlot::PlayOpenPop() {
    engine::Transform* t = transform();
    // The pop is decoration: without a transform or a live runtime it is skipped, and the slot
    // stays unlocked.
    if (!t || !engine::Runtime::TryCurrent()) return;
    tween::Tweens& tweens = tween::Tweens::Current();
    // A pop still running ends first, so the rest scale read here is the real one.
    tweens.KillByTarget(gameObject(), true);
    const engine::Vec3 rest = t->localScale();
    // Jumps to the big size, then eases back: a rest scale of 1 becomes 1.3 and returns to 1
    // within 0.3 seconds.
    t->SetLocalScale(rest * OPEN_POP_SCALE);
    tweens.Scale(*t, rest, OPEN_POP_SECONDS).SetEase(tween::Ease::OutBack).SetUpdate(true);
}

void TraySlot::ShowLockedLook(bool locked) {
    if (engine::GameObject* icon = m_IconAdd.get()) icon->SetActive(locked);
    if (engine::GameObject* icon = m_IconRA.get()) icon->SetActive(locked);
    // The normal colour is set whether locked or not. A slot unlocked while it looks pressed needs
    // this, since OnPointerUp ignores unlocked slots.
    if (engine::SpriteRenderer* sr = m_SpriteRenderer.get()) sr->color = m_Color;
}

// --- authoring and engine hooks

void TraySlot::SetLook(engine::SpriteRenderer* background, engine::Color normal, engine::Color down,
                       engine::GameObject* iconAdd, engine::GameObject* iconRA) {
    m_SpriteRenderer = background;
    m_Color = normal;
    m_ColorDown = down;
    m_IconAdd = iconAdd;
    m_IconRA = iconRA;
    if (background) background->color = normal;
}

void TraySlot::Awake() {
    m_Transform = transform();
    if (ToiletRoll* roll = toiletRoll.get()) {
        // Must be read before anything moves or scales the roll, or the altered pose would become
        // the one that later resets restore.
        m_RollPosition = roll->transform()->position();
        m_RollScale = roll->transform()->localScale();
    }
}

}  // namespace Zorvo
