#include "services/hub/MainThreadDispatcher.h"

#include <atomic>

#include "platform/engine/ServiceSet.h"

namespace Zorvo {
namespace {

// The dispatcher other threads reach: the one the main thread made last that still lives.
std::atomic<MainThreadDispatcher*> s_ForOtherThreads{nullptr};

// A runtime's dispatcher, published to other threads while it lives. Runtimes nest, and so do these.
struct RuntimeDispatcher {
    RuntimeDispatcher() : previous(s_ForOtherThreads.exchange(&dispatcher)) {}
    ~RuntimeDispatcher() {
        MainThreadDispatcher* self = &dispatcher;
        s_ForOtherThreads.compare_exchange_strong(self, previous);
    }
    MainThreadDispatcher dispatcher;
    MainThreadDispatcher* previous;
};

}  // namespace

MainThreadDispatcher::MainThreadDispatcher() : m_MainThread(std::this_thread::get_id()) {}

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    MainThreadDispatcher* published = s_ForOtherThreads.load();
    if (published && !published->IsMainThread()) return *published;
    return engine::Held<RuntimeDispatcher>().dispatcher;
}

void MainThreadDispatcher::SetMainThread() {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_MainThread = std::this_thread::get_id();
}

bool MainThreadDispatcher::IsMainThread() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_MainThread == std::this_thread::get_id();
}

void MainThreadDispatcher::Post(Action action) {
    if (!action) return;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_MainThread != std::this_thread::get_id()) {
            m_Queue.push_back(std::move(action));
            return;
        }
    }
    action();
}

void MainThreadDispatcher::Drain() {
    if (m_Draining) return;  // an action that drains again would run its own batch twice
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_Queue.empty()) return;
        m_Running.swap(m_Queue);
    }
    m_Draining = true;
    for (Action& a : m_Running) a();
    m_Running.clear();
    m_Draining = false;
}

size_t MainThreadDispatcher::pendingCount() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Queue.size();
}

}  // namespace Zorvo
