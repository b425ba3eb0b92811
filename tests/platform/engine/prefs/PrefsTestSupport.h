#pragma once
// Scratch folders, log capture and direct access to a store file for the preference tests.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
inline void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

struct Row {
    int kind;
    int type;
    std::string text;
};

// The row under `key` as the file holds it; kind -1 when there is none.
inline Row ReadRow(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    Row row{-1, SQLITE_NULL, ""};
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        row.kind = sqlite3_column_int(stmt, 0);
        row.type = sqlite3_column_type(stmt, 1);
        const unsigned char* t = sqlite3_column_text(stmt, 1);
        row.text = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return row;
}

// Counts the time SQLite asks to sleep (it waits for a locked file that way) instead of sleeping.
class SleepCounter {
public:
    SleepCounter() : m_vfs(sqlite3_vfs_find(nullptr)), m_sleep(m_vfs->xSleep) {
        Slept() = 0;
        m_vfs->xSleep = [](sqlite3_vfs*, int microseconds) {
            Slept() += microseconds;
            return microseconds;
        };
    }
    ~SleepCounter() { m_vfs->xSleep = m_sleep; }
    SleepCounter(const SleepCounter&) = delete;
    SleepCounter& operator=(const SleepCounter&) = delete;
    static long long& Slept() {
        static long long s_microseconds = 0;
        return s_microseconds;
    }

private:
    sqlite3_vfs* m_vfs;
    int (*m_sleep)(sqlite3_vfs*, int);
};

// Another process's write transaction on the file, held until Release or the end of the scope.
class HeldWriteLock {
public:
    explicit HeldWriteLock(const std::string& path) {
        sqlite3_open(path.c_str(), &m_db);
        held = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~HeldWriteLock() { Release(); }
    void Release() {
        if (held) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        held = false;
        if (m_db) sqlite3_close(m_db);
        m_db = nullptr;
    }
    bool held = false;

private:
    sqlite3* m_db = nullptr;
};

}  // namespace prefs_test
