#pragma once
// The switch for all UI input, and the delivery of pointer presses and clicks to buttons.
//
// Input reaches the UI only while an active, enabled EventSystem exists in a loaded scene. A press
// goes to the top-most raycast target under the pointer and from there to the nearest active,
// enabled button on it or above it; that button takes it even when it cannot be pressed (a greyed
// button swallows the click rather than passing it to whatever lies beneath). A click is a press
// and a release over the same button, and runs its handlers when the button is interactable.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine::ui {

class Button;

struct PointerResult {
    GameObject* hit = nullptr;  // object of the top-most raycast target, or null
    Button* button = nullptr;   // the button that handles a press there, pressable or not
    bool clicked = false;       // its click handlers ran
};

class EventSystem : public Component {
public:
    ENGINE_CLONEABLE(EventSystem)

    // The first active, enabled event system of the loaded scenes, or null (UI input is off).
    static EventSystem* current();

    PointerResult PointerDown(Vec2 screenPos);
    PointerResult PointerUp(Vec2 screenPos);
    Button* pressedButton() const { return m_pressed.get(); }

    void OnDisable() override { ReleasePress(); }
    void OnDestroy() override { ReleasePress(); }

    // A copy starts with nothing pressed.
    static constexpr auto CloneFields() { return std::tuple{}; }

private:
    void ReleasePress();
    Ref<Button> m_pressed;
};

// The button a press on this object goes to: the nearest active, enabled one on it or its parents.
Button* FindClickHandler(GameObject* go);

// Through the current event system; nothing happens (empty result) while UI input is off.
// Screen pixels, origin lower-left, y up.
PointerResult PointerDown(Vec2 screenPos);
PointerResult PointerUp(Vec2 screenPos);
// A press and release at one point.
PointerResult PointerClick(Vec2 screenPos);
// Whether UI input is on and a raycast target lies under the point (so the board should not take
// this tap).
bool IsPointerOverUI(Vec2 screenPos);

}  // namespace engine::ui
