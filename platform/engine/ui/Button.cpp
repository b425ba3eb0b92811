/*
 * Links a button with the graphic it colours, works out its tint and runs its click handlers. The
 * link runs both ways: the button holds the graphic, and the graphic holds the button so it can
 * ask for CurrentTint when its colour is read.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"

namespace engine::ui {

void Button::Awake() {
    if (!m_targetGraphic.wasSet()) SetTargetGraphic(gameObject()->GetComponent<Graphic>());
}

void Button::SetTargetGraphic(Graphic* graphic) {
    // Clears the old graphic's link only if it still points here; another button may have claimed
    // that graphic since.
    if (Graphic* old = m_targetGraphic.get(); old && old != graphic && old->m_tintSource.get() == this)
        old->m_tintSource.reset();
    m_targetGraphic = Ref<Graphic>(graphic);
    if (graphic) graphic->m_tintSource = Ref<Button>(this);
}

bool Button::IsInteractable() const {
    return interactable && (!gameObject() || CanvasGroup::Resolve(*gameObject()).interactable);
}

Color Button::CurrentTint() const {
    if (transition == Transition::None) return Color::white();
    Color c = colors.normalColor;
    if (isActiveAndEnabled()) {
        // Disabled wins over pressed, so a button that is locked while held down shows
        // disabledColor.
        if (!IsInteractable())
            c = colors.disabledColor;
        else if (m_pressed)
            c = colors.pressedColor;
    }
    float m = colors.colorMultiplier;
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

bool Button::Click() {
    if (!isActiveAndEnabled() || isDestroyPending() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine::ui
