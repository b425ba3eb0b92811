#pragma once
// A routine whose waits are delayed calls of the tween library on unscaled time. Each
// `co_await timeline.Wait(seconds)` resumes inside its delayed call: in the tween step of the frame in
// which the call ends, in its place among the other tweens. A timeline written top to bottom this way
// keeps the frames and the order of a chain of delayed calls exactly; a routine stepped by the frame
// loop would run before the tweens, on the real-time clock, and so a frame late or early.
//
//   engine::Routine Play::Flash(TweenTimeline& t) {
//       Show();
//       co_await t.Wait(0.4f);
//       float more = Fade();     // seconds of animation it started
//       co_await t.Wait(more);   // 0 goes on within the same tween step
//       Hide();
//   }
//   m_timeline.Start(*this, Flash(m_timeline));
//
// Policy: one routine at a time; Start drops the one still running. The routine may await only this
// timeline's Wait. Its delayed calls target the owner, so they die with it. Stop drops the routine at
// once; a Stop from inside the routine (an event handler that rebuilds the level) lets it run on to
// its next wait, which never ends. A copy is a fresh, idle timeline (a template copy of the owner).
// Failure: an exception leaving the routine ends it, logged by the routine's promise.
// Thread: main thread only, with a running engine runtime.
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"

namespace engine {
class Object;
}

namespace Zorvo {

class TweenTimeline : private engine::CustomYieldInstruction {
public:
    TweenTimeline() = default;
    TweenTimeline(const TweenTimeline&) : TweenTimeline() {}
    TweenTimeline& operator=(const TweenTimeline&) = delete;
    ~TweenTimeline() override;

    // Runs `routine` up to its first wait; its delayed calls target `owner`.
    void Start(engine::Object& owner, engine::Routine routine);
    void Stop();
    // A routine is started and has not finished.
    bool isRunning() const { return static_cast<bool>(m_handle); }

    // What the routine awaits: a delayed call of `seconds` on unscaled time.
    const engine::CustomYieldInstruction& Wait(float seconds);

private:
    bool keepWaiting() const override { return m_isWaiting; }
    void Resume(bool isFirst);
    void OnWaitOver();
    void Drop();

    engine::Routine::Handle m_handle;
    engine::Object* m_owner = nullptr;
    tween::Tween m_call;
    bool m_isWaiting = false;
    bool m_isResuming = false;
    bool m_isStopRequested = false;
};

}  // namespace Zorvo
