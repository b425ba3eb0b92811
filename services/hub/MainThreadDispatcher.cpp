#include "services/hub/MainThreadDispatcher.h"

namespace Zorvo {

MainThreadDispatcher::MainThreadDispatcher() : m_MainThread(std::this_thread::get_id()) {}

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    static MainThreadDispatcher s_Instance;
    return s_Instance;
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
