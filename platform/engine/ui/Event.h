#pragma once
// A list of handlers called in the order added. A call runs the handlers as they were when it began,
// so a handler may add, remove or clear handlers (or hide its own button) without upsetting the call.
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Handlers capture their owners; a cloned component starts with none rather than calling into
    // the original's owners.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    // Returns an id for RemoveListener; 0 (and nothing added) for an empty handler.
    int AddListener(Handler handler) {
        if (!handler) return 0;
        m_handlers.push_back({++m_lastId, std::move(handler)});
        return m_lastId;
    }
    void RemoveListener(int id) {
        for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it)
            if (it->id == id) {
                m_handlers.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { m_handlers.clear(); }
    size_t listenerCount() const { return m_handlers.size(); }

    void Invoke(Args... args) const {
        if (m_handlers.empty()) return;
        std::vector<Entry> snapshot = m_handlers;
        for (auto& e : snapshot) e.handler(args...);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> m_handlers;
    int m_lastId = 0;
};

}  // namespace engine::ui
