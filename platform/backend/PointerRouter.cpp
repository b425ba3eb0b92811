#include "platform/backend/PointerRouter.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/gui/GuiLayer.h"
#include "platform/engine/ui/EventSystem.h"

namespace engine::backend {

PointerRouter::PointerRouter(WorldTap onWorldTap) : m_onWorldTap(std::move(onWorldTap)) {
    m_queue.reserve(16);
    m_running.reserve(16);
    // Made now rather than at the first release: that comes inside a frame hook, where adding the
    // input's own hook would change the list being run.
    if (Runtime* rt = Runtime::TryCurrent()) Input::Of(*rt);
}

void PointerRouter::Deliver() {
    // A handler may queue more (a tool replaying taps); those wait for the next frame.
    m_running.swap(m_queue);
    for (const Event& e : m_running) {
        if (e.finger)
            e.down ? FingerDown(e.id, e.pos) : FingerUp(e.id, e.pos);
        else
            e.down ? Down(e.pos) : Up(e.pos);
    }
    m_running.clear();
}

void PointerRouter::Down(Vec2 screenPos) {
    if (m_observer) m_observer(screenPos, true);
    m_pressOnUi = false;
    m_pressOnGui = gui::GuiLayer::PointerCaptured();
    if (m_pressOnGui) return;
    m_pressOnOverlay = m_overlay && m_overlay(screenPos);
    if (m_pressOnOverlay) return;
    ui::PointerResult r = ui::PointerDown(screenPos);
    m_pressOnUi = r.hit != nullptr;
    if (!m_pressOnUi && m_onWorldTap) m_onWorldTap(screenPos);
}

void PointerRouter::Up(Vec2 screenPos) {
    if (m_observer) m_observer(screenPos, false);
    if (Runtime* rt = Runtime::TryCurrent()) Input::Of(*rt).RecordPointerUp(screenPos);
    if (!m_pressOnOverlay) ui::PointerUp(screenPos);
    m_pressOnOverlay = false;
    m_pressOnUi = false;
    m_pressOnGui = false;
}

bool PointerRouter::IsHeld(FingerId finger) const {
    return std::find(m_held.begin(), m_held.begin() + static_cast<std::ptrdiff_t>(m_heldCount), finger) !=
           m_held.begin() + static_cast<std::ptrdiff_t>(m_heldCount);
}

void PointerRouter::FingerDown(FingerId finger, Vec2 screenPos) {
    if (IsHeld(finger)) return;  // a repeated press of a finger already down
    if (m_heldCount > 0 && !Application::Get().multiTouchEnabled) return;
    if (m_heldCount == MAX_FINGERS) return;
    m_held[m_heldCount++] = finger;
    Down(screenPos);
}

void PointerRouter::FingerUp(FingerId finger, Vec2 screenPos) {
    // Only the release of a finger whose press went through.
    auto end = m_held.begin() + static_cast<std::ptrdiff_t>(m_heldCount);
    auto it = std::find(m_held.begin(), end, finger);
    if (it == end) return;
    std::copy(it + 1, end, it);
    --m_heldCount;
    Up(screenPos);
}

}  // namespace engine::backend
