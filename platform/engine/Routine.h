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
#include <type_traits>
#include <utility>

namespace engine {

// Wait objects are written as temporaries inside co_await. GCC 12 gets one shape of that wrong: a
// member or lambda capture built in place inside the co_await operand is built as a separate
// temporary, copied bitwise into its object, and then both are destroyed. So the plain waits stay
// trivially destructible, and WaitUntil builds its predicate inside its own constructor.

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
static_assert(std::is_trivially_destructible_v<NextFrame> && std::is_trivially_destructible_v<WaitForSeconds> &&
              std::is_trivially_destructible_v<WaitForSecondsRealtime>);

// Resume once the predicate holds; checked once per frame. The routine takes the predicate over when
// it awaits the wait (copied from a named one, so that one can be awaited again); a large predicate
// allocates once here, never while waiting.
class WaitUntil {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, WaitUntil>) explicit WaitUntil(F&& predicate)
        : m_predicate(std::forward<F>(predicate)) {
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
        // The same GCC 12 fault hits the lambda itself: a capture with a destructor (a Ref, a
        // shared_ptr, a string) is destroyed twice when the lambda is written inside co_await, and
        // no wait type can undo that. Routine locals outlive the wait: capture them by reference.
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "GCC 12 destroys by-value lambda captures inside co_await twice: capture routine locals "
                      "by reference, or pass a named predicate");
#endif
    }

private:
    friend class Routine;
    std::function<bool()> m_predicate;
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
        std::suspend_always await_transform(WaitUntil&& w);
        std::suspend_always await_transform(const WaitUntil& w);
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

    // Runs the routine until it next suspends, if its wait is over. Returns true when it has finished,
    // or its wait failed (logged): either way the caller drops it.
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
