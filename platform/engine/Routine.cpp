/*
 * Runs coroutines by polling: an await records in the promise what the routine waits for, and Step
 * resumes the routine once that record is met. Awaiting another routine hands its frame to the
 * waiting one, so a chain is stepped from its outermost handle inwards and is destroyed with it.
 * Clock readings come from the current Runtime, so one must exist whenever a routine awaits.
 */
#include "platform/engine/Routine.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace engine {
namespace {

const Time& Clock() { return Runtime::Current().time(); }

bool WaitOver(const Routine::Wait& w, int64_t frame, double gameTime, double realTime) {
    switch (w.kind) {
        case Routine::WaitKind::None: return true;
        // A routine started during Update is stepped later in that same frame. The frame
        // comparison holds it back: a wait begun in frame 7 ends in frame 8 at the earliest, even
        // for zero seconds.
        case Routine::WaitKind::NextFrame: return frame > w.sinceFrame;
        case Routine::WaitKind::GameTime: return frame > w.sinceFrame && gameTime >= w.until;
        case Routine::WaitKind::RealTime: return frame > w.sinceFrame && realTime >= w.until;
        case Routine::WaitKind::Custom: return !w.custom->keepWaiting();
        case Routine::WaitKind::Predicate: return w.predicate();
        case Routine::WaitKind::Child: return false;  // handled by Step
    }
    return true;
}

// Called inside a catch block.
void LogCurrentException(const char* what) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " with an unknown exception");
    }
}

}  // namespace

// The exception stops here, so the coroutine goes on to its final suspend point and reports done
// like one that returned.
void Routine::promise_type::unhandled_exception() { LogCurrentException("routine failed"); }

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait{WaitKind::NextFrame, Clock().frameCount, 0, nullptr, {}};
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    // The deadline is absolute: 0.5 seconds awaited at game time 10 ends in the first later frame
    // whose time is at least 10.5.
    wait = Wait{WaitKind::GameTime, Clock().frameCount, Clock().time + w.seconds, nullptr, {}};
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait{WaitKind::RealTime, Clock().frameCount, Clock().realtimeSinceStartup + w.seconds, nullptr, {}};
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil&& w) {
    wait = Wait{WaitKind::Predicate, Clock().frameCount, 0, nullptr, std::move(w.m_predicate)};
    // Calling an empty std::function throws, which would end the routine at its first wait check.
    if (!wait.predicate) {
        Log::Error("WaitUntil without a predicate: the routine resumes next frame");
        wait.kind = WaitKind::NextFrame;
    }
    return {};
}
std::suspend_always Routine::promise_type::await_transform(const WaitUntil& w) {
    WaitUntil copy(w);
    return await_transform(std::move(copy));
}
std::suspend_always Routine::promise_type::await_transform(const CustomYieldInstruction& c) {
    // Only the address is kept, so the object must outlive the wait. A temporary in the co_await
    // expression does, as it lives until the routine resumes.
    wait = Wait{WaitKind::Custom, Clock().frameCount, 0, &c, {}};
    return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine&& r) {
    if (child) child.destroy();
    // From here the promise owns the nested frame, and the Routine passed in is left empty.
    child = r.release();
    wait = Wait{WaitKind::Child, Clock().frameCount, 0, nullptr, {}};
    const Time& t = Clock();
    // The child's first stretch runs now, inside the parent's resume, as a nested start would.
    if (child && Begin(child, t.frameCount, t.time, t.realtimeSinceStartup)) {
        child.destroy();
        child = {};
        wait.kind = WaitKind::NextFrame;  // resumed by the next step, as awaiting anything else would be
    }
    return {};
}

Routine::promise_type::~promise_type() {
    if (child) child.destroy();
}

bool Routine::Begin(Handle h, int64_t, double, double) {
    h.resume();
    return h.done();
}

bool Routine::Step(Handle h, int64_t frame, double gameTime, double realTime) {
    if (h.done()) return true;
    promise_type& p = h.promise();
    if (p.wait.kind == WaitKind::Child) {
        // Recursion reaches the innermost routine first. When the child finishes, the parent
        // resumes in the same step, without losing a frame.
        if (p.child && !Step(p.child, frame, gameTime, realTime)) return false;
        if (p.child) p.child.destroy();
        p.child = {};
    } else {
        // A wait check that throws ends its routine, as a throw inside the routine itself would.
        try {
            if (!WaitOver(p.wait, frame, gameTime, realTime)) return false;
        } catch (...) {
            LogCurrentException("routine wait failed");
            return true;
        }
    }
    // Cleared before resuming, because the routine's next await writes its new wait here during
    // the resume.
    p.wait = Wait{};
    h.resume();
    return h.done();
}

}  // namespace engine
