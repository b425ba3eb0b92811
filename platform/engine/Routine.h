#pragma once
// Routines: C++20 coroutines that the frame loop steps once per frame, owned by a component.
//
//   engine::Routine Blink(Light& l) {
//       for (;;) { l.Toggle(); co_await engine::WaitForSeconds{0.5f}; }
//   }
//   component.StartCoroutine(Blink(light));
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// Resume on the next frame.
struct NextFrame {};
// Resume once this many seconds of game time have passed (stands still while the time scale is 0).
struct WaitForSeconds {
    float seconds;
};
// Resume once this many seconds of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
};
// Resume once the predicate holds; checked once per frame.
struct WaitUntil {
    std::function<bool()> predicate;
};
// A wait object of one's own: the routine stays suspended while keepWaiting() is true.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() const = 0;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : uint8_t { None, NextFrame, GameTime, RealTime, Custom, Predicate, Child };

    struct Wait {
        WaitKind kind = WaitKind::None;
        int64_t sinceFrame = 0;
        double until = 0;
        const CustomYieldInstruction* custom = nullptr;
        std::function<bool()> predicate;
    };

    struct promise_type {
        Wait wait;
        Handle child;  // a nested routine this one waits for; owned here

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(const CustomYieldInstruction& c);
        // Awaiting another routine runs it at once and resumes when it has finished.
        std::suspend_always await_transform(Routine&& child);

        ~promise_type();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }
    Handle release() { return std::exchange(m_handle, {}); }

    // Runs the routine until it next suspends, if its wait is over. Returns true when it has finished.
    // `frame`, `gameTime` and `realTime` are the frame loop's clock readings.
    static bool Step(Handle h, int64_t frame, double gameTime, double realTime);
    // Starts a fresh routine: runs it to its first suspension.
    static bool Begin(Handle h, int64_t frame, double gameTime, double realTime);

private:
    explicit Routine(Handle h) : m_handle(h) {}
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

}  // namespace engine
