/*
 * Runs the show and hide transitions of an object. The static DoShowHide picks the matching
 * component and hands it the callback; the member version stops running transitions, then either
 * switches the object at once or builds a tween sequence through JoinAnimation. Sequences carry an
 * id made of direction and object instance, which lets one component stop a transition that
 * another started on the same object. During an animated hide the object stays active until the
 * sequence completes.
 */
#include "ui/screen/EffectUI.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/tween/Tweens.h"

namespace Zorvo {

using engine::ui::CanvasGroup;
using engine::ui::RectTransform;

const char* ActionName(EffectUI::ActionType action) { return action == EffectUI::ActionType::SHOW ? "SHOW" : "HIDE"; }

// For a show on instance 42 this gives "EffectUI_SHOW42".
std::string EffectUI::EffectIDOf(ActionType action, const engine::GameObject& obj) {
    return std::string("EffectUI_") + ActionName(action) + std::to_string(obj.GetInstanceID());
}

std::string EffectUI::EffectID() const { return gameObject() ? EffectIDOf(action, *gameObject()) : std::string(); }

void EffectUI::StopTransitions(const engine::GameObject* obj) {
    if (!obj || !engine::Runtime::TryCurrent()) return;
    tween::Tweens& tw = tween::Tweens::Current();
    tw.KillById(EffectIDOf(ActionType::SHOW, *obj));
    tw.KillById(EffectIDOf(ActionType::HIDE, *obj));
}

void EffectUI::DoShowHide(engine::GameObject* obj, bool isShow, std::function<void(bool)> onDone) {
    if (!obj) {
        if (onDone) onDone(isShow);
        return;
    }
    ActionType wanted = isShow ? ActionType::SHOW : ActionType::HIDE;
    std::vector<EffectUI*> effects;
    obj->GetComponents(effects);
    EffectUI* last = nullptr;
    for (EffectUI* e : effects)
        if (e->action == wanted) last = e;
    if (last) {
        // Overwrites the callback of an earlier run even when the new one is empty, so an old
        // callback isn't called for this transition.
        last->onDone = std::move(onDone);
        last->DoShowHide(isShow);
        return;
    }
    // A transition the other way must not finish after this and undo it.
    StopTransitions(obj);
    obj->SetActive(isShow);
    if (onDone) onDone(isShow);
}

void EffectUI::DoShowHide(bool isShow) {
    engine::GameObject* go = gameObject();
    // The opposite transition too: a hide still fading out would otherwise switch off a screen that
    // has just been shown again.
    StopTransitions(go);
    // Copied because the field may be replaced, or the component destroyed, before the sequence
    // ends.
    std::function<void(bool)> done = onDone;
    if (effect == EffectType::INSTANTLY) {
        go->SetActive(isShow);
        if (done) done(isShow);
        return;
    }
    // An inactive object would not be seen animating, so it is switched on before the first step.
    if (!go->activeSelf()) go->SetActive(true);
    tween::Sequence sequence = tween::Tweens::Current().NewSequence();
    sequence.SetId(EffectID());
    if (!JoinAnimation(sequence, isShow)) {
        // Nothing was joined, so the empty sequence is dropped and the change is made at once,
        // with the callback still called.
        sequence.Kill();
        go->SetActive(isShow);
        if (done) done(isShow);
        return;
    }
    engine::Ref<engine::GameObject> ref(go);
    sequence.OnComplete([ref, isShow, done] {
        // After a show the object is already active, so only a hide has a switch left to make. The
        // callback runs even if the object is gone by then.
        if (!isShow && ref) ref->SetActive(false);
        if (done) done(isShow);
    });
}

bool EffectUI::JoinAnimation(tween::Sequence& sequence, bool isShow) {
    tween::Tweens& tw = tween::Tweens::Current();
    engine::GameObject* go = gameObject();
    if (effect == EffectType::GROUP_CANVAS_FADE) {
        CanvasGroup* group = go->GetComponent<CanvasGroup>();
        if (!group) {
            engine::Log::Error("EffectUI on '" + go->name() + "': a canvas fade needs a CanvasGroup; shown without it");
            return false;
        }
        // A fade starts from a fixed end, not from the current alpha: a show runs 0 to 1 and a
        // hide 1 to 0, even when it interrupts another transition.
        float from = isShow ? 0.0f : 1.0f;
        float to = isShow ? 1.0f : 0.0f;
        group->SetAlpha(from);
        engine::Ref<CanvasGroup> ref(group);
        sequence.Insert(0, tw.To([ref] { return ref ? ref->alpha() : 0.0f; },
                                 [ref](float a) {
                                     if (ref) ref->SetAlpha(a);
                                 },
                                 to, time)
                               .SetEase(ease));
        return true;
    }
    RectTransform* rect = RectTransform::Of(*go);
    if (!rect) {
        engine::Log::Error("EffectUI on '" + go->name() + "': a slide needs a RectTransform; shown without it");
        return false;
    }
    // Centred anchors make the anchored x a plain offset from the middle, one width per screen.
    engine::ui::Rect r = rect->rect();
    // The size was read before this change. With both anchors on one point the size delta is the
    // size itself, so writing it back below keeps a stretched rect as large as it was.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({r.width, r.height});
    float width = r.width;
    // With a width of 1080 a show moves x from 1080 to 0 and a hide from 0 to -1080, so both
    // travel left.
    float from = isShow ? width : 0.0f;
    float to = isShow ? 0.0f : -width;
    rect->SetAnchoredPosition({from, rect->anchoredPosition().y});
    engine::Ref<RectTransform> ref(rect);
    sequence.Insert(0, tw.To([ref] { return ref ? ref->anchoredPosition().x : 0.0f; },
                             [ref](float x) {
                                 // y is read afresh at each step, so a vertical move made during
                                 // the slide is kept.
                                 if (ref) ref->SetAnchoredPosition({x, ref->anchoredPosition().y});
                             },
                             to, time)
                           .SetEase(ease));
    return true;
}

void EffectUI::OnDestroy() {
    // Stops only the direction this component handles; the other may belong to another component
    // on the object.
    if (gameObject() && engine::Runtime::TryCurrent()) tween::Tweens::Current().KillById(EffectID());
}

}  // namespace Zorvo
