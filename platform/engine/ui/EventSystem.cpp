/*
 * Turns pointer positions into button presses and clicks. PointerDown raycasts, finds the handling
 * button and remembers it; PointerUp raycasts again and clicks only if the same button is found.
 * The free functions forward to the current event system, which is looked up on every call.
 */
#include "platform/engine/ui/EventSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Raycaster.h"

namespace engine::ui {

EventSystem* EventSystem::current() {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return nullptr;
    EventSystem* found = nullptr;
    rt->WalkLoaded([&](GameObject& go) {
        // Once one is found, every further object is turned away, so the first in walk order is
        // kept.
        if (found || !go.activeInHierarchy()) return false;
        for (auto& c : go.components())
            if (auto* es = dynamic_cast<EventSystem*>(c.get()); es && es->enabled() && !es->isDestroyPending()) {
                found = es;
                return false;
            }
        return true;
    });
    return found;
}

Button* FindClickHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        for (auto& c : g->components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->isActiveAndEnabled() && !b->isDestroyPending())
                return b;
    return nullptr;
}

// Clears both halves of the press together: the button's own flag and the reference to it.
void EventSystem::ReleasePress() {
    if (Button* b = m_pressed.get()) b->m_pressed = false;
    m_pressed.reset();
}

PointerResult EventSystem::PointerDown(Vec2 screenPos) {
    // A second press without a release drops the first, so at most one button is held through this
    // system.
    ReleasePress();
    PointerResult r;
    RaycastResult hit = RaycastTop(screenPos);
    r.hit = hit.gameObject;
    r.button = FindClickHandler(hit.gameObject);
    if (r.button) {
        r.button->m_pressed = true;
        m_pressed = Ref<Button>(r.button);
    }
    return r;
}

PointerResult EventSystem::PointerUp(Vec2 screenPos) {
    // Read before ReleasePress empties it. The release comes before Click, so handlers already see
    // the button as not pressed.
    Button* pressed = m_pressed.get();
    ReleasePress();
    PointerResult r;
    RaycastResult hit = RaycastTop(screenPos);
    r.hit = hit.gameObject;
    r.button = FindClickHandler(hit.gameObject);
    // Pressing A and releasing over B reports B as the button with clicked false, and neither runs
    // its handlers.
    if (pressed && r.button == pressed) r.clicked = pressed->Click();
    return r;
}

PointerResult PointerDown(Vec2 screenPos) {
    EventSystem* es = EventSystem::current();
    return es ? es->PointerDown(screenPos) : PointerResult{};
}

PointerResult PointerUp(Vec2 screenPos) {
    EventSystem* es = EventSystem::current();
    return es ? es->PointerUp(screenPos) : PointerResult{};
}

PointerResult PointerClick(Vec2 screenPos) {
    EventSystem* es = EventSystem::current();
    if (!es) return {};
    es->PointerDown(screenPos);
    return es->PointerUp(screenPos);
}

bool IsPointerOverUI(Vec2 screenPos) { return EventSystem::current() && RaycastTop(screenPos); }

}  // namespace engine::ui
