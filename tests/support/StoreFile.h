#pragma once
// A store file reached directly, as another program would: its bytes, SQL run on it through a
// connection of its own, one row as the file holds it, a write transaction held open.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>

namespace support {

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

}  // namespace support
