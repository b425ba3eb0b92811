/*
 * Keeps a roll's colour list, passes each change on to the sheets that draw it, and plays the
 * roll's tweens. Init fills the list and the layer counts; from then on the last list entry is the
 * outermost layer. TakeOutermostLayer pops it, Undo pushes one back, and OnShuffle replaces the
 * whole list. The sheets hear of a change at once, while hiding an emptied roll waits for a
 * delayed call that reads the list again. UpdateTrayMaterials paints the same parts without
 * touching the list.
 */
#include "gameplay/roll/ToiletRoll.h"

#include <algorithm>

#include <string>

#include "core/base/MainAccess.h"
#include "gameplay/config/AnimationConfig.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ConnectorSheet.h"
#include "gameplay/roll/FrontSheet.h"
#include "gameplay/roll/OuterSheet.h"
#include "gameplay/roll/RollAssets.h"
#include "gameplay/roll/SideSheet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweens.h"

namespace Zorvo {

namespace {

const AnimationConfig& Animation() { return RollAnimation(); }
engine::MaterialPtr PaperMaterial(int colorID) { return RollPaperMaterial(colorID, "ToiletRoll"); }

// The tween alone, or the tween as the one item of a sequence that starts at once: the same timing.
void Run(tween::Tween t, bool isUseSequence, std::function<void()> onComplete) {
    if (!isUseSequence) {
        if (onComplete) t.OnComplete(std::move(onComplete));
        return;
    }
    // onComplete hangs on the sequence here, not on the tween inside it, so it is called once,
    // when the whole sequence ends.
    tween::Sequence seq = tween::Tweens::Current().NewSequence();
    seq.Append(t);
    if (onComplete) seq.OnComplete(std::move(onComplete));
}

}  // namespace

// --- the model

void ToiletRoll::Init(int totalLayers, const std::vector<int>& colorIDs) {
    countTotalLayers = totalLayers;
    countCurrentLayers = totalLayers;
    listColorIDs.assign(colorIDs.begin(), colorIDs.end());
    // With zero layers the model is reset but the sheets are not told, so they keep the look they
    // had.
    if (totalLayers == 0) return;
    // A list {4, 7} gives the front and outer sheets 7 alone, since they show one colour; the side
    // sheet gets the whole list because it has a material slot per layer.
    const int outermost = listColorIDs.empty() ? -1 : listColorIDs.back();
    if (frontSheet) frontSheet->Init(totalLayers, outermost);
    if (outerSheet) outerSheet->Init(totalLayers, outermost);
    if (sideSheet) sideSheet->Init(totalLayers, colorIDs);
    UpdateMaterials();
}

void ToiletRoll::OnShuffle(const std::vector<int>& colorIDs, bool isPlayAnim) {
    if (colorIDs.empty()) return;
    // Only the colours change: neither layer count is touched, so the new list is expected to hold
    // as many layers as the old one.
    listColorIDs.assign(colorIDs.begin(), colorIDs.end());
    const int outermost = listColorIDs.back();
    if (frontSheet) frontSheet->OnShuffle(outermost);
    if (outerSheet) outerSheet->OnShuffle(outermost);
    if (sideSheet) sideSheet->OnShuffle(colorIDs);
    UpdateMaterials();
    if (isPlayAnim) DoRotateAroundXAxisFX();
}

void ToiletRoll::Undo(int colorID) {
    listColorIDs.push_back(colorID);
    countCurrentLayers += 1;
    if (frontSheet) frontSheet->OnUndo(colorID);
    if (outerSheet) outerSheet->OnUndo(colorID);
    // The side sheet keeps its own list and count, so it must hear of each undo, just as it hears
    // of each layer taken through UpdateData.
    if (sideSheet) sideSheet->OnUndo(colorID);
    UpdateMaterials();
    // The delayed call may have hidden a roll that ran empty; this shows it again. If that call is
    // still waiting, it finds a layer in the list and repaints instead of hiding.
    Enable();
}

void ToiletRoll::Clear() { listColorIDs.clear(); }

int ToiletRoll::OutermostColor() const {
    // Clear empties the list but leaves the count, so both are checked; back() on an empty vector
    // is undefined.
    if (countCurrentLayers == 0 || listColorIDs.empty()) return -1;
    return listColorIDs.back();
}

int ToiletRoll::TakeOutermostLayer() {
    const int color = OutermostColor();
    if (color < 0) return -1;
    // Popped before the sheets are told, because they need the colour beneath. With {2, 5, 3} this
    // returns 3 and passes 5 on, while outerDown waits for the delayed call.
    listColorIDs.pop_back();

    // An emptied roll keeps its sheets' material (-1) while they shrink away.
    const int next = listColorIDs.empty() ? -1 : listColorIDs.back();
    if (frontSheet) frontSheet->OnMoveToTray(next);
    if (outerSheet) outerSheet->OnMoveToTray(next);
    if (sideSheet) sideSheet->UpdateData();

    // Read at the moment it fires: an undo in between may have given the roll a layer back.
    tween::Tweens::Current()
        .DelayedCall(
            Animation().durationRotateRoll,
            [this] {
                if (listColorIDs.empty())
                    Disable();
                else
                    UpdateMaterials();
            },
            true)
        .SetTarget(this);
    return color;
}

void ToiletRoll::OnTap() {
    GamePlayGroup* play = MainAccess::GamePlay();
    if (!play) {
        engine::Log::Error("ToiletRoll: tap ignored, no GamePlayGroup is registered");
        return;
    }
    play->TapRoll(*this);
}

// --- the look

void ToiletRoll::UpdateMaterials() {
    if (listColorIDs.empty() || !outerDown) return;
    if (engine::MaterialPtr paper = PaperMaterial(listColorIDs.back())) outerDown->SetSharedMaterial(paper);
}

void ToiletRoll::Enable() { gameObject()->SetActive(true); }

void ToiletRoll::Disable() { gameObject()->SetActive(false); }

void ToiletRoll::UpdateTrayMaterials(int colorID) {
    if (colorID == -1) return;
    // Looked up before anything is painted, so a colour without a material leaves the whole roll
    // as it was.
    engine::MaterialPtr paper = PaperMaterial(colorID);
    if (!paper) return;
    if (outerDown) outerDown->SetSharedMaterial(paper);
    if (frontSheet) frontSheet->OnUpdateTrayMaterials(colorID);
    if (outerSheet) outerSheet->OnUpdateTrayMaterials(colorID);
    if (sideSheet) sideSheet->OnUpdateTrayMaterials(colorID);
}

// --- animations

void ToiletRoll::DoRotateAroundXAxisFX() {
    const float duration = Animation().durationRotateAroundX;
    auto spin = [duration](engine::Component* sheet) {
        if (!sheet) return;
        engine::GameObject* go = sheet->gameObject();
        // A spin still running ends first, so each turn starts and ends where the sheet rests.
        tween::Tweens::Current().KillByTarget(go, true);
        // Relative, so the full turn is added to the rotation the sheet already has.
        tween::Tweens::Current()
            .LocalRotate(go->transform(), {360.0f, 0.0f, 0.0f}, duration)
            .SetRelative()
            .SetEase(tween::Ease::InOutSine);
    };
    spin(frontSheet.get());
    spin(outerSheet.get());
}

void ToiletRoll::DoScaleZeroToOneFX(bool isUseSequence, engine::Vec3 targetScale, std::function<void()> onComplete,
                                    float delay) {
    const AnimationConfig& anim = Animation();
    // Set at once rather than left to the tween, so the roll is already at zero during the delay.
    transform()->SetLocalScale(engine::Vec3::zero());
    constexpr float SHORTEST = 1.0f / 60.0f;
    // With a grow time of 0.5 and a delay of 0.2, the roll waits 0.2 and grows in 0.3. A delay of
    // 0.8 is cut to about 0.483, leaving one sixtieth of a second to grow. The inner max keeps the
    // upper bound at zero for very short grow times, as std::clamp needs a low bound no higher
    // than the high one.
    const float wait = std::clamp(delay, 0.0f, std::max(0.0f, anim.durationScaleZeroToOne - SHORTEST));
    tween::Tween t = tween::Tweens::Current().Scale(*transform(), targetScale, anim.durationScaleZeroToOne - wait);
    if (wait > 0) t.SetDelay(wait);
    t.SetEase(anim.curveScaleZeroToOne);
    Run(t, isUseSequence, std::move(onComplete));
}

void ToiletRoll::DoScaleOneToZeroFX(bool isUseSequence, bool isPlayDisappearAnim, std::function<void()> onComplete) {
    const AnimationConfig& anim = Animation();
    if (isPlayDisappearAnim && fxDisappear) fxDisappear->Play();
    // No start scale is set: the shrink begins at whatever scale the roll has.
    tween::Tween t = tween::Tweens::Current().Scale(*transform(), engine::Vec3::zero(), anim.durationScaleOneToZero);
    t.SetEase(anim.curveScaleOneToZero);
    Run(t, isUseSequence, std::move(onComplete));
}

void ToiletRoll::DoMoveToPosition(engine::Vec3 targetPos, engine::Vec3 startPos, bool isUseSequence,
                                  std::function<void()> onComplete) {
    transform()->SetPosition(startPos);
    tween::Tween t = tween::Tweens::Current().Move(*transform(), targetPos, Animation().durationMoveToPosition);
    Run(t, isUseSequence, std::move(onComplete));
}

// --- engine hooks

void ToiletRoll::Awake() {
    // The effect stays where the roll was made: it must not shrink or slide with a tray roll.
    engine::ParticleSystem* fx = fxDisappear.get();
    // An effect on the roll's own object is left there, since detaching it would pull the roll
    // itself out of its parent.
    if (!fx || fx->gameObject() == gameObject()) return;
    engine::GameObject* fxObject = fx->gameObject();
    if (!fxObject->parent()) return;
    fxObject->SetParent(nullptr, true);
    // Moved out before the roll's children woke, so it wakes on its own.
    if (fxObject->activeSelf()) {
        fxObject->SetActive(false);
        fxObject->SetActive(true);
    }
}

void ToiletRoll::OnDestroy() {
    if (engine::Runtime* rt = engine::Runtime::TryCurrent()) {
        // The delayed call in TakeOutermostLayer captures this, so it must not outlive the roll.
        tween::Tweens::Current().KillByTarget(this);
        // Once Awake has detached the effect, it no longer goes with the roll's hierarchy and has
        // to be destroyed here.
        if (engine::ParticleSystem* fx = fxDisappear.get())
            if (fx->gameObject() != gameObject()) rt->Destroy(fx->gameObject());
    }
}

}  // namespace Zorvo
