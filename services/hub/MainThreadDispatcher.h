#pragma once
// Hands work from outside-SDK threads back to the main thread. A post made on the main thread runs at
// once; any other is queued under a lock and run, in order, when the hub drains the queue each frame.
//
// Instance() on the main thread is the live engine runtime's dispatcher, made on first use and released
// with the runtime (with no live runtime: the process's own, platform/engine/ServiceSet.h). Other
// threads cannot see runtimes: Instance() there is the dispatcher the main thread made last that still
// lives, so the main thread must have made one first (the hub does at its awake stage) and an SDK
// module must stop posting before its runtime ends. Post and pendingCount may be called from any
// thread; the rest is the main thread's.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Zorvo {

class MainThreadDispatcher {
public:
    using Action = std::function<void()>;

    // The thread that makes it counts as the main thread until SetMainThread says otherwise.
    MainThreadDispatcher();
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    static MainThreadDispatcher& Instance();

    // The calling thread becomes the main thread.
    void SetMainThread();
    bool IsMainThread() const;

    void Post(Action action);
    // Runs every queued action in queue order on the calling (main) thread. Actions posted while the
    // queue drains wait for the next drain.
    void Drain();
    size_t pendingCount() const;

private:
    std::thread::id m_MainThread;
    mutable std::mutex m_Lock;
    std::vector<Action> m_Queue;
    std::vector<Action> m_Running;  // reused so a steady drain allocates nothing
    bool m_Draining = false;
};

}  // namespace Zorvo
