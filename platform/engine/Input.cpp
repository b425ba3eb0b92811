/*
 * Gathers key-downs and pointer releases into lists stamped with the frame number, so no step has
 * to clear them when a frame ends. Queued events share one array, and the input-stage hook replays
 * them through the same Record calls in the order they were queued. Readers compare the stamp with
 * the current frame and get an empty view when it differs.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Runtime.h"

namespace engine {

namespace {
// Its address names the input among the runtime's services.
const char s_serviceKey = 0;
}  // namespace

Input::Input(Runtime& runtime) : m_runtime(runtime) {
    m_hook = m_runtime.AddHook(FrameStage::Input, [this] { Deliver(); });
}

Input::~Input() { m_runtime.RemoveHook(m_hook); }

Input& Input::Of(Runtime& runtime) {
    if (void* found = runtime.FindService(&s_serviceKey)) return *static_cast<Input*>(found);
    auto made = std::make_shared<Input>(runtime);
    Input& ref = *made;
    runtime.AddService(&s_serviceKey, std::move(made));
    return ref;
}

Input& Input::Current() { return Of(Runtime::Current()); }

template <class T>
void Input::Record(FrameList<T>& list, T item) {
    const int64_t frame = m_runtime.time().frameCount;
    // The first event of a frame drops the old ones: with stamp 7 and count 3, an event in frame 8
    // resets count to 0 and lands in items[0].
    if (list.frame != frame) {
        list.frame = frame;
        list.count = 0;
    }
    if (list.count < MAX_EVENTS) list.items[list.count++] = item;
}

template <class T>
std::span<const T> Input::ThisFrame(const FrameList<T>& list) const {
    if (list.frame != m_runtime.time().frameCount) return {};
    // The view points into the list itself, so it must not be kept past this frame: later events
    // overwrite the same slots.
    return {list.items.data(), list.count};
}

void Input::RecordKeyDown(KeyCode key) { Record(m_keys, key); }

void Input::RecordPointerUp(Vec2 screenPos) { Record(m_pointerUps, screenPos); }

void Input::QueueKeyDown(KeyCode key) {
    if (m_queuedCount < MAX_EVENTS) m_queued[m_queuedCount++] = {true, key, {}};
}

void Input::QueuePointerUp(Vec2 screenPos) {
    if (m_queuedCount < MAX_EVENTS) m_queued[m_queuedCount++] = {false, KeyCode::None, screenPos};
}

void Input::Deliver() {
    for (size_t i = 0; i < m_queuedCount; ++i)
        m_queued[i].isKey ? RecordKeyDown(m_queued[i].key) : RecordPointerUp(m_queued[i].pos);
    m_queuedCount = 0;
}

bool Input::GetKeyDown(KeyCode key) const {
    std::span<const KeyCode> keys = ThisFrame(m_keys);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::span<const Vec2> Input::pointerUps() const { return ThisFrame(m_pointerUps); }

}  // namespace engine
