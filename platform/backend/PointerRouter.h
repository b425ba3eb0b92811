#pragma once
// Where a pointer press goes: first to a tool drawn with the immediate GUI that captures the pointer
// (the developer menu or the log viewer while open: GuiLayer::PointerCaptured); then to the overlay,
// when one is set (what the ad SDK shows over the game: a full-screen ad takes every press); then to
// the UI (through the event system, so a button under the pointer takes it, greyed or not), and only
// when no UI target lies under it to the world-tap callback, which the game uses to raycast its
// colliders (engine::Physics::RaycastFromScreen). A press the tool or the overlay took goes nowhere
// else, and neither does its release. The world tap fires on the press, as a tap on a roll should
// feel immediate. Points are in the engine's screen space (pixels, origin lower-left, y up).
//
// Every release is also recorded in the runtime's Input as this frame's pointer release, wherever it
// lands, for components that poll (the developer menu's corner taps).
//
// The window queues what it reads from the operating system and the queue is delivered at the frame's
// input stage, so handlers run inside the frame with its time.
//
// Fingers of a touch screen are pointers of their own. While Application::multiTouchEnabled is off,
// only the first finger counts: the one that goes down while no counted finger is held; a finger that
// goes down beside it is ignored until it lifts. The switch is read when a finger goes down. At most
// MAX_FINGERS are held at once; more are ignored.
//
// An observer, when set, hears every press and release that is routed (after the finger policy),
// before it is routed: a recorder sees exactly what the game was given.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Math.h"

namespace engine::backend {

class PointerRouter {
public:
    using WorldTap = std::function<void(Vec2 screenPos)>;
    // True when it took the press.
    using Overlay = std::function<bool(Vec2 screenPos)>;
    using FingerId = int64_t;
    using Observer = std::function<void(Vec2 screenPos, bool down)>;
    static constexpr size_t MAX_FINGERS = 10;

    explicit PointerRouter(WorldTap onWorldTap = {});
    void SetOverlay(Overlay overlay) { m_overlay = std::move(overlay); }
    void SetObserver(Observer observer) { m_observer = std::move(observer); }

    // The mouse (or any single pointer).
    void QueueDown(Vec2 screenPos) { m_queue.push_back({screenPos, true, false, 0}); }
    void QueueUp(Vec2 screenPos) { m_queue.push_back({screenPos, false, false, 0}); }
    // A finger of a touch screen, by the id the operating system gives it.
    void QueueFingerDown(FingerId finger, Vec2 screenPos) { m_queue.push_back({screenPos, true, true, finger}); }
    void QueueFingerUp(FingerId finger, Vec2 screenPos) { m_queue.push_back({screenPos, false, true, finger}); }
    // Runs everything queued, in order.
    void Deliver();

    // Immediate forms.
    void Down(Vec2 screenPos);
    void Up(Vec2 screenPos);
    void FingerDown(FingerId finger, Vec2 screenPos);
    void FingerUp(FingerId finger, Vec2 screenPos);

    // Whether the press now held went to the UI; to the overlay; to a tool of the immediate GUI.
    bool pressOnUi() const { return m_pressOnUi; }
    bool pressOnOverlay() const { return m_pressOnOverlay; }
    bool pressOnGui() const { return m_pressOnGui; }
    size_t queued() const { return m_queue.size(); }

private:
    struct Event {
        Vec2 pos;
        bool down;
        bool finger;
        FingerId id;
    };
    bool IsHeld(FingerId finger) const;

    WorldTap m_onWorldTap;
    Overlay m_overlay;
    Observer m_observer;
    std::vector<Event> m_queue, m_running;
    bool m_pressOnUi = false;
    bool m_pressOnOverlay = false;
    bool m_pressOnGui = false;
    // Fingers whose press went through, until they lift.
    std::array<FingerId, MAX_FINGERS> m_held{};
    size_t m_heldCount = 0;
};

}  // namespace engine::backend
