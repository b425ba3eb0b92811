#pragma once
// When the window draws. Drawing the scene is most of a frame's cost on SDL's software renderer, and a
// still picture needs no redrawing: once the picture has stayed the same for IDLE_AFTER_FRAMES frames
// (Window::Draw reports whether it changed), the window draws only every IDLE_CHECK_EVERY-th frame to
// see whether it still holds, and at once on any input or window event; the first change brings back
// drawing on every frame. The game's own frames run on as before.
//
// Usage:   if (pacer.ShouldDraw(eventsThisFrame)) pacer.Drawn(window.Draw(rt));
// Policy:  a change that comes without input (a timer's toast) shows within IDLE_CHECK_EVERY frames.
// Thread:  the window's thread.
#include <cstdint>

namespace engine::backend {

class IdleDrawPacer {
public:
    static constexpr int IDLE_AFTER_FRAMES = 30;
    static constexpr int IDLE_CHECK_EVERY = 12;

    bool ShouldDraw(bool eventsThisFrame) {
        if (eventsThisFrame || !idle()) return true;
        return ++m_SinceCheck >= IDLE_CHECK_EVERY;
    }
    // `changed`: the frame drawn showed a new picture.
    void Drawn(bool changed) {
        m_SinceCheck = 0;
        m_StillFrames = changed ? 0 : m_StillFrames + 1;
    }
    bool idle() const { return m_StillFrames >= IDLE_AFTER_FRAMES; }

private:
    int m_StillFrames = 0;
    int m_SinceCheck = 0;
};

}  // namespace engine::backend
