#pragma once
// Where a pointer press goes: first to the UI (through the event system, so a button under the pointer
// takes it, greyed or not), and only when no UI target lies under it to the world-tap callback, which
// the game uses to raycast its colliders (engine::Physics::RaycastFromScreen). The world tap fires on
// the press, as a tap on a roll should feel immediate. Points are in the engine's screen space (pixels,
// origin lower-left, y up).
//
// The window queues what it reads from the operating system and the queue is delivered at the frame's
// input stage, so handlers run inside the frame with its time.
#include <functional>
#include <vector>

#include "platform/engine/Math.h"

namespace engine::backend {

class PointerRouter {
public:
    using WorldTap = std::function<void(Vec2 screenPos)>;

    explicit PointerRouter(WorldTap onWorldTap = {});

    void QueueDown(Vec2 screenPos) { m_queue.push_back({screenPos, true}); }
    void QueueUp(Vec2 screenPos) { m_queue.push_back({screenPos, false}); }
    // Runs everything queued, in order.
    void Deliver();

    // Immediate forms.
    void Down(Vec2 screenPos);
    void Up(Vec2 screenPos);

    // Whether the press now held went to the UI.
    bool pressOnUi() const { return m_pressOnUi; }
    size_t queued() const { return m_queue.size(); }

private:
    struct Event {
        Vec2 pos;
        bool down;
    };
    WorldTap m_onWorldTap;
    std::vector<Event> m_queue, m_running;
    bool m_pressOnUi = false;
};

}  // namespace engine::backend
