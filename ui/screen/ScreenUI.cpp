/*
 * Shows and hides a screen through EffectUI while keeping its shown and focus flags and raising
 * its notices. Show and Hide return early when the screen is already in that state; SetActive has
 * no such check and raises its notices at every call. The flags change before a transition starts,
 * so IsShow gives the new state while the effect still runs.
 */
#include "ui/screen/ScreenUI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "ui/screen/EffectUI.h"

namespace Zorvo {

void ScreenUI::Show() {
    if (m_IsShow) return;
    SetShowState(true);
    ShowButtonHideOnClick();
    engine::Ref<ScreenUI> self(this);
    // An effect that ends at once calls this before returning, so onShowDone then comes ahead of
    // onShow.
    EffectUI::DoShowHide(gameObject(), true, [self](bool) {
        if (self) self->onShowDone.Invoke();
    });
    onShow.Invoke();
    onHaveFocus.Invoke(true);
}

void ScreenUI::Hide() {
    if (!m_IsShow) return;
    SetShowState(false);
    engine::Ref<ScreenUI> self(this);
    EffectUI::DoShowHide(gameObject(), false, [self](bool) {
        if (self) self->onHideDone.Invoke();
    });
    onHide.Invoke();
    onLostFocus.Invoke(true);
}

void ScreenUI::SetActive(bool isActive) {
    SetShowState(isActive);
    // A transition still running would undo this instant change when it ends.
    EffectUI::StopTransitions(gameObject());
    _BaseBehaviour::SetActive(isActive);
    if (isActive) {
        onShowDone.Invoke();
        onShow.Invoke();
        onHaveFocus.Invoke(false);
    } else {
        onHideDone.Invoke();
        onHide.Invoke();
        onLostFocus.Invoke(false);
    }
}

void ScreenUI::LostFocus() {
    // Raises the notice only on a real change; the shown state is left alone, so a screen can lose
    // focus and stay visible.
    if (!m_IsFocus) return;
    m_IsFocus = false;
    onLostFocus.Invoke(false);
}

void ScreenUI::HaveFocus() {
    if (m_IsFocus) return;
    m_IsFocus = true;
    onHaveFocus.Invoke(false);
}

void ScreenUI::ShowButtonHideOnClick() {
    for (auto& b : listButtonHideOnClick)
        if (b) b->gameObject()->SetActive(true);
}

void ScreenUI::SetEvent(engine::ui::Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    for (auto& b : listButtonHideOnClick) {
        if (b.get() != button) continue;
        engine::Ref<engine::ui::Button> ref(button);
        button->onClick.AddListener([ref] {
            if (ref) ref->gameObject()->SetActive(false);
        });
        // One hiding handler is enough, even if the button is listed twice.
        break;
    }
    if (action) button->onClick.AddListener(std::move(action));
}

}  // namespace Zorvo
