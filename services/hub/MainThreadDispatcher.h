#pragma once
// Hands work from outside-SDK threads back to the main thread. A post made on the main thread runs at
// once; any other is queued under a lock and run, in order, when the hub drains the queue each frame.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Zorvo {

class MainThreadDispatcher {
public:
    using Action = std::function<void()>;

    static MainThreadDispatcher& Instance();

    // The calling thread becomes the main thread. Until this is called the first caller of Drain
    // (or the thread that made the dispatcher) counts as the main thread.
    void SetMainThread();
    bool IsMainThread() const;

    void Post(Action action);
    // Runs every queued action in queue order on the calling (main) thread. Actions posted while the
    // queue drains wait for the next drain.
    void Drain();
    size_t pendingCount() const;

private:
    MainThreadDispatcher();

    std::thread::id m_MainThread;
    mutable std::mutex m_Lock;
    std::vector<Action> m_Queue;
    std::vector<Action> m_Running;  // reused so a steady drain allocates nothing
    bool m_Draining = false;
};

}  // namespace Zorvo
