/*
 * Runs notices on one worker thread against a clock moved by hand. Schedule puts entries on a
 * heap, AdvanceTo moves the clock and waits, and Run delivers what is due; m_lock guards the state
 * they share.
 */
#include "platform/sdk/NoticeThread.h"

#include <algorithm>

namespace sdk {

NoticeThread::NoticeThread() : m_thread([this] { Run(); }) {}

NoticeThread::~NoticeThread() { Stop(); }

void NoticeThread::Schedule(double delaySeconds, Notice notice) {
    if (!notice) return;
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_stopping) return;
    // The delay counts from m_now, so scheduling 0.5 ahead at 2.0 gives due time 2.5. Negative
    // delays count as 0, and the order number settles ties.
    m_pending.push_back({m_now + std::max(0.0, delaySeconds), m_nextOrder++, std::move(notice)});
    std::push_heap(m_pending.begin(), m_pending.end(), Later);
    // Due at once: a notice scheduling another for the same moment wakes nobody, it is the thread.
    if (HasDue()) m_wake.notify_one();
}

void NoticeThread::AdvanceTo(double time) {
    std::unique_lock<std::mutex> lock(m_lock);
    if (time > m_now) m_now = time;
    // A running notice may still schedule another one due now, so an empty heap alone is not
    // enough to return.
    if (!HasDue() && !m_delivering) return;
    m_wake.notify_one();
    m_idle.wait(lock, [this] { return m_stopping || (!HasDue() && !m_delivering); });
}

void NoticeThread::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_stopping && !m_thread.joinable()) return;
        m_stopping = true;
    }
    m_wake.notify_all();
    m_idle.notify_all();
    if (m_thread.joinable() && !IsNoticeThread()) m_thread.join();
    std::vector<Entry> dropped;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Swapped out so that the notices are destroyed after the lock is released; their
        // destructors may call back into this object.
        dropped.swap(m_pending);
    }
}

double NoticeThread::now() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_now;
}

size_t NoticeThread::pendingCount() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_pending.size();
}

void NoticeThread::Run() {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || HasDue(); });
        if (m_stopping) break;
        std::pop_heap(m_pending.begin(), m_pending.end(), Later);
        Notice notice = std::move(m_pending.back().notice);
        m_pending.pop_back();
        // Set before unlocking, or AdvanceTo could see an empty heap and return while the notice
        // still runs.
        m_delivering = true;
        lock.unlock();
        notice();
        notice = nullptr;  // what it holds goes on this thread, outside the lock
        lock.lock();
        m_delivering = false;
        if (!HasDue()) m_idle.notify_all();
    }
    m_idle.notify_all();
}

}  // namespace sdk
