#pragma once
// Scratch folders and log capture for the preference tests.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace prefs_test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "unwind-prefs-XXXXXX").string();
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

struct LogLine {
    engine::LogType type;
    std::string message;
};

class LogCapture {
public:
    LogCapture() {
        m_token = engine::Log::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
            lines.push_back({t, m});
        });
    }
    ~LogCapture() { engine::Log::Unsubscribe(m_token); }
    int Count(engine::LogType type) const {
        int n = 0;
        for (const auto& l : lines) n += l.type == type;
        return n;
    }
    std::vector<LogLine> lines;

private:
    int m_token = 0;
};

}  // namespace prefs_test
