#include "platform/backend/PointerRouter.h"

#include "platform/engine/ui/EventSystem.h"

namespace engine::backend {

PointerRouter::PointerRouter(WorldTap onWorldTap) : m_onWorldTap(std::move(onWorldTap)) {
    m_queue.reserve(16);
    m_running.reserve(16);
}

void PointerRouter::Deliver() {
    // A handler may queue more (a tool replaying taps); those wait for the next frame.
    m_running.swap(m_queue);
    for (const Event& e : m_running) e.down ? Down(e.pos) : Up(e.pos);
    m_running.clear();
}

void PointerRouter::Down(Vec2 screenPos) {
    ui::PointerResult r = ui::PointerDown(screenPos);
    m_pressOnUi = r.hit != nullptr;
    if (!m_pressOnUi && m_onWorldTap) m_onWorldTap(screenPos);
}

void PointerRouter::Up(Vec2 screenPos) {
    ui::PointerUp(screenPos);
    m_pressOnUi = false;
}

}  // namespace engine::backend
