#include "platform/engine/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"

namespace engine::ui {

Button::Button(const Button& o)
    : Component(o),
      onClick(o.onClick),
      interactable(o.interactable),
      transition(o.transition),
      colors(o.colors),
      m_targetGraphic(o.m_targetGraphic) {}

void Button::Awake() {
    if (!m_targetGraphic.wasSet()) SetTargetGraphic(gameObject()->GetComponent<Graphic>());
}

void Button::SetTargetGraphic(Graphic* graphic) {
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

void Button::RemapReferences(const CloneMap& map) {
    Ref<Graphic> target = m_targetGraphic;
    map.Remap(target);
    // The copy tints the copied graphic; a target outside the copied tree stays with the original.
    if (target.get() != m_targetGraphic.get()) SetTargetGraphic(target.get());
}

}  // namespace engine::ui
