#pragma once
// A fresh in-memory preference store and log capture for one storage test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/storage/SecureStoreParams.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"

namespace storage_test {

// Puts an empty memory-only store in for the test and the previous one back afterwards.
class ScopedPrefs {
public:
    ScopedPrefs() : m_previous(engine::PlayerPrefs::SetInstance(nullptr)) {}
    ~ScopedPrefs() { engine::PlayerPrefs::SetInstance(std::move(m_previous)); }
    engine::PlayerPrefs& prefs() { return engine::PlayerPrefs::Instance(); }

private:
    std::unique_ptr<engine::PlayerPrefs> m_previous;
};

class LogCapture {
public:
    LogCapture() {
        m_token = engine::Log::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Warning) warnings.push_back(m);
            if (t == engine::LogType::Error) errors.push_back(m);
        });
    }
    ~LogCapture() { engine::Log::Unsubscribe(m_token); }
    void Clear() {
        warnings.clear();
        errors.clear();
    }
    std::vector<std::string> warnings;
    std::vector<std::string> errors;

private:
    int m_token = 0;
};

// A scratch folder removed with everything in it.
struct TempFolder {
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "unwind-storage-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

inline std::string AssetPath(const std::string& name) { return std::string(UNWIND_ASSETS_DIR) + "/" + name; }

// The protected-store parameters the game ships with; a test fails when they do not load.
inline Zorvo::SecureStoreParams ShippedParams() {
    auto p = Zorvo::SecureStoreParams::LoadFile(AssetPath(Zorvo::SecureStoreParams::FILE_NAME));
    EXPECT_TRUE(p.has_value());
    return p.value_or(Zorvo::SecureStoreParams{});
}

}  // namespace storage_test
