#pragma once
// Shared pieces of the core tests: a log listener and a clean slate for the process-wide registries.
#include <string>
#include <utility>
#include <vector>

#include "core/base/BaseBehaviour.h"
#include "core/base/Controllers.h"
#include "core/base/Pool.h"
#include "core/event/EventController.h"
#include "platform/engine/Log.h"

namespace coretest {

// Every log line written while it lives.
class LogCapture {
public:
    LogCapture() {
        m_token = engine::Log::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
            lines.emplace_back(t, m);
        });
    }
    ~LogCapture() { engine::Log::Unsubscribe(m_token); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(engine::LogType type, const std::string& message) const {
        int n = 0;
        for (auto& [t, m] : lines)
            if (t == type && m == message) ++n;
        return n;
    }
    std::vector<std::pair<engine::LogType, std::string>> lines;

private:
    int m_token = 0;
};

inline void ResetCoreStatics() {
    Zorvo::Controllers::Clear();
    Zorvo::Pool::ClearAll();
    Zorvo::BaseBehaviour::SingleClearFind();
    Zorvo::EventController::ResetStatics();
}

}  // namespace coretest
