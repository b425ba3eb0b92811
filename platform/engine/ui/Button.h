#pragma once
// A pressable control: click handlers, an interactable switch, and the graphic whose colour shows
// its state (normal, pressed, greyed out when it cannot be pressed).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Event.h"

namespace engine::ui {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
};

class Button : public Component {
public:
    ENGINE_CLONEABLE(Button)

    enum class Transition { None, ColorTint };

    Event<> onClick;
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    // Without an explicit target, the first graphic on the button's own object.
    void Awake() override;
    void OnDisable() override { m_pressed = false; }

    Graphic* targetGraphic() const { return m_targetGraphic.get(); }
    void SetTargetGraphic(Graphic* graphic);

    // Its own switch and every canvas group above it allow interaction.
    bool IsInteractable() const;
    bool isPressed() const { return m_pressed; }
    // The tint its target graphic takes in the current state.
    Color CurrentTint() const;

    // A click reaching this button: runs the handlers when it is active, enabled and interactable.
    // Returns whether they ran.
    bool Click();

    static constexpr auto CloneFields() {
        return std::tuple{Field{"interactable", &Button::interactable}, Field{"transition", &Button::transition},
                          Field{"colors", &Button::colors}, Field{"m_targetGraphic", &Button::m_targetGraphic}};
    }

private:
    friend class EventSystem;
    Ref<Graphic> m_targetGraphic;
    bool m_pressed = false;
};

}  // namespace engine::ui
