#pragma once
// What the player pressed in this frame, for components that poll input in their Update: keys that
// went down and releases of a touch or of the primary mouse button. Presses themselves reach the UI
// and the board through the pointer router (platform/backend); this is the polled view beside it.
//
//   if (engine::Input::Current().GetKeyDown(engine::KeyCode::RightArrow)) NextLevel();
//   for (engine::Vec2 at : engine::Input::Current().pointerUps()) CountCornerTap(at);
//
// Policy: an event belongs to one frame, and a frame sees only its own. Record* puts it in the frame
// running now (the pointer router delivers at the input stage); Queue* keeps it for the next frame's
// input stage (the window between frames, a test). At most MAX_EVENTS of each kind are kept per frame
// and in the queue; more are dropped.
// Failure: none. Thread: main thread only. Allocation: none once made.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/engine/Math.h"

namespace engine {

class Runtime;

enum class KeyCode { None, LeftArrow, RightArrow, UpArrow, DownArrow, Space, Return, Escape, Z };

class Input {
public:
    static constexpr size_t MAX_EVENTS = 32;

    explicit Input(Runtime& runtime);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The runtime's input, made with its input-stage delivery on first use.
    static Input& Of(Runtime& runtime);
    static Input& Current();

    void RecordKeyDown(KeyCode key);
    // Screen pixels, origin lower-left, y up.
    void RecordPointerUp(Vec2 screenPos);
    void QueueKeyDown(KeyCode key);
    void QueuePointerUp(Vec2 screenPos);

    bool GetKeyDown(KeyCode key) const;
    // This frame's releases, in order.
    std::span<const Vec2> pointerUps() const;

private:
    template <class T>
    struct FrameList {
        std::array<T, MAX_EVENTS> items{};
        size_t count = 0;
        int64_t frame = -1;
    };
    template <class T>
    void Record(FrameList<T>& list, T item);
    template <class T>
    std::span<const T> ThisFrame(const FrameList<T>& list) const;
    void Deliver();

    Runtime& m_runtime;
    int m_hook = 0;
    FrameList<KeyCode> m_keys;
    FrameList<Vec2> m_pointerUps;
    struct Queued {
        bool isKey;
        KeyCode key;
        Vec2 pos;
    };
    std::array<Queued, MAX_EVENTS> m_queued{};
    size_t m_queuedCount = 0;
};

}  // namespace engine
