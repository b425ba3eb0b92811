#pragma once
// The thread an outside SDK calls back from: notices scheduled for a moment on the SDK's clock are
// delivered on this thread, one at a time, in the order they fall due (ties in the order scheduled).
//
//   NoticeThread notices;
//   notices.Schedule(0.5, [] { /* runs on the notice thread */ });
//   notices.AdvanceTo(runtime.time().unscaledTime);  // each frame, from the main thread
//
// Policy: the clock is not the wall clock. It stands until its owner moves it on with AdvanceTo,
// which returns only once everything due by then has been delivered (notices that a delivered notice
// schedules within that time included). So a game on the virtual clock hears each notice at the
// same frame every run, a window on the real clock hears it when that much real time has passed,
// and a test never waits for time to pass. A frame with nothing due costs one locked check.
//
// Thread: Schedule, now and pendingCount from any thread, notices included; AdvanceTo and Stop from
// any thread but the notice thread (they would wait for themselves). A notice must not wait for the
// thread that advances the clock.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk {

class NoticeThread {
public:
    using Notice = std::function<void()>;

    NoticeThread();
    // Stops the thread; pending notices are dropped.
    ~NoticeThread();
    NoticeThread(const NoticeThread&) = delete;
    NoticeThread& operator=(const NoticeThread&) = delete;

    // Due `delaySeconds` (0 or more) after the clock's present time. Dropped once stopped.
    void Schedule(double delaySeconds, Notice notice);
    // Never moves the clock back.
    void AdvanceTo(double time);
    // Drops what is pending and joins the thread.
    void Stop();

    double now() const;
    size_t pendingCount() const;
    bool IsNoticeThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    struct Entry {
        double due;
        uint64_t order;
        Notice notice;
    };
    static bool Later(const Entry& a, const Entry& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }
    bool HasDue() const { return !m_pending.empty() && m_pending.front().due <= m_now; }
    void Run();

    mutable std::mutex m_lock;
    std::condition_variable m_wake;  // a notice fell due, or stop
    std::condition_variable m_idle;  // nothing due any more
    std::vector<Entry> m_pending;    // a heap, earliest first
    double m_now = 0;
    uint64_t m_nextOrder = 0;
    bool m_delivering = false;
    bool m_stopping = false;
    std::thread m_thread;  // started last, once everything it reads is made
};

}  // namespace sdk
