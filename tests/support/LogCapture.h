/*
 * Subscribes to the engine log on construction and unsubscribes on destruction, sorting what
 * arrives in between into public vectors that a test reads directly or through Count.
 */
#pragma once
// Every log line written while it lives: all of them in order, and the warnings and errors apart.
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace support {

struct LogLine {
    engine::LogType type;
    std::string message;
};

class LogCapture {
public:
    LogCapture() {
        // The callback holds this, so the object must stay at its address while subscribed; hence
        // no copying.
        m_token = engine::Log::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
            lines.push_back({t, m});
            if (t == engine::LogType::Warning) warnings.push_back(m);
            if (t == engine::LogType::Error) errors.push_back(m);
        });
    }
    ~LogCapture() { engine::Log::Unsubscribe(m_token); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(engine::LogType type) const {
        int n = 0;
        // The comparison adds 1 or 0.
        for (const LogLine& l : lines) n += l.type == type;
        return n;
    }
    // The message must match in full, not just in part.
    int Count(engine::LogType type, const std::string& message) const {
        int n = 0;
        for (const LogLine& l : lines) n += l.type == type && l.message == message;
        return n;
    }
    // The subscription stays, so later lines are still collected.
    void Clear() {
        lines.clear();
        warnings.clear();
        errors.clear();
    }

    std::vector<LogLine> lines;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;

private:
    int m_token = 0;
};

}  // namespace support
