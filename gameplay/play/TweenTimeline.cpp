/*
 * Runs one coroutine at a time and resumes it from delayed calls: each wait arms a call, the
 * call's end steps the routine, and Drop destroys the frame once it finishes or is stopped. While
 * m_isResuming is set that frame is executing, so Stop only leaves a flag, which Resume acts on
 * when control returns.
 */
#include "gameplay/play/TweenTimeline.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"

namespace Zorvo {

TweenTimeline::~TweenTimeline() { Drop(); }

void TweenTimeline::Start(engine::Object& owner, engine::Routine routine) {
    if (m_isResuming) {
        // Its frame is running: destroying it now would pull the stack from under it.
        engine::Log::Error("TweenTimeline: a routine cannot start another on its own timeline; not started");
        return;
    }
    Drop();
    // Set before the first Resume, because a Wait reached there already targets the owner.
    m_owner = &owner;
    m_handle = routine.release();
    if (m_handle) Resume(true);
}

void TweenTimeline::Stop() {
    if (!m_isResuming) {
        Drop();
        return;
    }
    m_call.Kill();
    m_isStopRequested = true;
}

const engine::CustomYieldInstruction& TweenTimeline::Wait(float seconds) {
    m_isWaiting = true;
    if (!m_isStopRequested)
        m_call = tween::Tweens::Current()
                     .DelayedCall(
                         seconds, [this] { OnWaitOver(); }, true)
                     .SetTarget(m_owner);
    return *this;
}

void TweenTimeline::OnWaitOver() {
    m_isWaiting = false;
    // Cleared before resuming: the routine may arm its next wait inside Resume, and clearing
    // afterwards would lose that new handle.
    m_call = {};
    if (m_handle) Resume(false);
}

void TweenTimeline::Resume(bool isFirst) {
    const engine::Time& t = engine::Time::Get();
    m_isResuming = true;
    const bool finished = isFirst ? engine::Routine::Begin(m_handle, t.frameCount, t.time, t.realtimeSinceStartup)
                                  : engine::Routine::Step(m_handle, t.frameCount, t.time, t.realtimeSinceStartup);
    m_isResuming = false;
    if (finished || m_isStopRequested) Drop();
}

void TweenTimeline::Drop() {
    // The tween manager may be gone already (the runtime is shutting down); a stale handle is a no-op.
    m_call.Kill();
    m_call = {};
    if (m_handle) std::exchange(m_handle, {}).destroy();
    m_isWaiting = false;
    m_isStopRequested = false;
}

}  // namespace Zorvo
