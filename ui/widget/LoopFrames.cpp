/*
 * Awake finds the renderers, then Update puts the next sprite name on them whenever a period of
 * game time has passed.
 */
#include "ui/widget/LoopFrames.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Image.h"

namespace Zorvo {

namespace {
// Frame times add up in floating point: a frame exactly one period after the last must count.
constexpr double PERIOD_SLACK = 1e-4;
}  // namespace

void LoopFrames::Awake() {
    m_Sprite = GetComponent<engine::SpriteRenderer>();
    m_Image = GetComponent<engine::ui::Image>();
}

void LoopFrames::Update() {
    if (listFrames.empty()) return;
    if (fps <= 0) {
        if (!m_Warned)
            engine::Log::Warning("LoopFrames on '" + name() + "': fps " + std::to_string(fps) + " stands still");
        m_Warned = true;
        return;
    }
    double now = engine::Time::Get().time;
    // At 10 fps a frame is due once 0.0999 s have passed.
    if (now - m_LastTime < 1.0 / fps - PERIOD_SLACK) return;
    // Counting from now, not from the due time, drops any lateness instead of catching up.
    m_LastTime = now;
    int index = m_Count % static_cast<int>(listFrames.size());
    if (m_Sprite) m_Sprite->sprite = listFrames[index];
    if (m_Image) m_Image->sprite = listFrames[index];
    // Storing the wrapped index plus one keeps the count within 1 to the list size.
    m_Count = index + 1;
}

}  // namespace Zorvo
