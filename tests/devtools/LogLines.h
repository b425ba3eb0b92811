/*
 * Subscribes to the engine log on construction, stores the text and type of arriving lines under a
 * lock, and unsubscribes on destruction. The queries work on a copy taken by lines().
 */
#pragma once
// The engine log lines written while it lives, with their types, and nothing on stderr meanwhile.
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace devtools_test {

struct LogLine {
    std::string text;
    engine::LogType type;
};

class LogLines {
public:
    LogLines() {
        m_token = engine::Log::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
            std::lock_guard lock(m_mutex);
            m_lines.push_back({m, t});
        });
    }
    ~LogLines() { engine::Log::Unsubscribe(m_token); }
    // The subscribed callback holds this object's address, and a copy would unsubscribe the same
    // token twice.
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<LogLine> lines() const {
        // Returning a copy keeps the lock short: Texts and AnyHolds search without holding it.
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    std::vector<std::string> Texts(engine::LogType type) const {
        std::vector<std::string> out;
        for (const LogLine& l : lines())
            if (l.type == type) out.push_back(l.text);
        return out;
    }
    bool AnyHolds(const std::string& part) const {
        for (const LogLine& l : lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<LogLine> m_lines;
    int m_token = 0;
};

}  // namespace devtools_test
