/*
 * Shows and hides a popup by scaling its main panel with a tween, in place of the effects ScreenUI
 * uses. Show and Hide give their tween the same id and kill that id first, so the two never run
 * against each other. The shown state flips at once; with animation, the done notices wait for the
 * tween to complete, and so does switching the object off.
 */
#include "ui/screen/BasePopup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RatioFitter.h"
#include "platform/tween/Tweens.h"

namespace Zorvo {

std::string BasePopup::TweenID() const {
    return "Anim" + std::to_string(gameObject() ? gameObject()->GetInstanceID() : GetInstanceID());
}

void BasePopup::Awake() {
    engine::Ref<BasePopup> self(this);
    SetEvent(btnClose.get(), [self] {
        if (self) self->OnHideClick();
    });
}

void BasePopup::OnDestroy() {
    if (engine::Runtime::TryCurrent()) tween::Tweens::Current().KillById(TweenID());
}

void BasePopup::Show() {
    tween::Tweens& tw = tween::Tweens::Current();
    // Stops a hide in progress, whose end would switch the popup off again.
    tw.KillById(TweenID());
    SetShowState(true);
    ShowButtonHideOnClick();
    // The qualified call skips ScreenUI::SetActive, which would raise its own set of notices on
    // top of those below.
    _BaseBehaviour::SetActive(true);
    _BaseBehaviour::SetActive(blackPanel.get(), isShowBlackPanel);
    engine::GameObject* panel = mainPanel.get();
    if (panel) {
        // An earlier hide leaves the scale at 0, so full size is restored before the fitter runs
        // and for a showing without animation.
        panel->transform().SetLocalScale(engine::Vec3::one());
        if (auto* fitter = panel->GetComponent<engine::ui::AspectRatioFitter>()) fitter->UpdateRect();
    } else if (isHaveAnim) {
        engine::Log::Error("BasePopup '" + name() + "' has no mainPanel to scale; shown without animation");
    }
    if (isHaveAnim && panel) {
        panel->transform().SetLocalScale(engine::Vec3::zero());
        engine::Ref<BasePopup> self(this);
        tw.Scale(panel->transform(), 1.0f, TWEEN_TIME).SetEase(tween::Ease::InQuad).SetId(TweenID()).OnComplete([self] {
            if (self) self->onShowDone.Invoke();
        });
    } else {
        // Without a tween onShowDone comes before onShow; with one it comes after.
        onShowDone.Invoke();
    }
    onShow.Invoke();
    onHaveFocus.Invoke(true);
}

void BasePopup::Hide() {
    tween::Tweens& tw = tween::Tweens::Current();
    tw.KillById(TweenID());
    SetShowState(false);
    engine::GameObject* panel = mainPanel.get();
    if (isHaveAnim && panel) {
        engine::Ref<BasePopup> self(this);
        tw.Scale(panel->transform(), 0.0f, TWEEN_TIME).SetEase(tween::Ease::InBack).SetId(TweenID()).OnComplete([self] {
            if (!self) return;
            self->_BaseBehaviour::SetActive(false);
            self->onHideDone.Invoke();
        });
    } else {
        _BaseBehaviour::SetActive(false);
        onHideDone.Invoke();
    }
    onHide.Invoke();
    onLostFocus.Invoke(true);
}

}  // namespace Zorvo
