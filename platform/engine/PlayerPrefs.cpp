#include "platform/engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/ServiceSet.h"

namespace engine {
namespace {

constexpr const char* CREATE_SQL =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)";
constexpr const char* SELECT_SQL = "SELECT key, kind, value FROM prefs";
constexpr const char* UPSERT_SQL =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* DELETE_SQL = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* CLEAR_SQL = "DELETE FROM prefs";
// Waiting a little for another process holding the file beats failing a save outright.
constexpr int BUSY_TIMEOUT_MS = 1000;

bool IsUnreadable(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// One statement run to completion; the first column of the first row lands in `firstText`.
int Run(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstText) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstText = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int StepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The game's store of the current runtime; memory-only until Open or SetInstance puts another in.
struct GameStore {
    std::unique_ptr<PlayerPrefs> prefs = std::make_unique<PlayerPrefs>();
};

std::unique_ptr<PlayerPrefs>& Slot() { return Held<GameStore>().prefs; }

}  // namespace

PlayerPrefs::PlayerPrefs() = default;

PlayerPrefs::~PlayerPrefs() { Close(); }

void PlayerPrefs::Close() {
    for (sqlite3_stmt** stmt : {&m_upsert, &m_delete, &m_clear, &m_select}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool PlayerPrefs::OpenFile(const std::string& path) {
    Close();
    m_path = path;
    std::string why;
    OpenResult result = TryOpen(why);
    if (result == OpenResult::Unreadable) {
        Close();
        std::string moved = MoveAside();
        if (moved.empty()) {
            why += "; it could not be moved aside either";
        } else {
            Log::Error("PlayerPrefs: " + Quoted(path) + " is not a readable preferences store (" + why +
                       "); moved it to " + Quoted(moved) + " and started a fresh one");
            result = TryOpen(why);
        }
    }
    if (result != OpenResult::Ok) {
        Close();
        Log::Error("PlayerPrefs: cannot use " + Quoted(path) + " (" + why +
                   "); preferences are kept in memory only for this run");
        return false;
    }
    return true;
}

PlayerPrefs::OpenResult PlayerPrefs::TryOpen(std::string& why) {
    auto fail = [&](int rc, const std::string& what) {
        why = what + ": " + (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        return IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    };
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);

    // Everything is checked before anything is written, so a file that is not ours stays as it was.
    std::string check;
    if ((rc = Run(m_db, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc, "integrity check");
    if (check != "ok") {
        why = "integrity check: " + check;
        return OpenResult::Unreadable;
    }
    std::string found;
    if ((rc = Run(m_db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &found)) != SQLITE_OK)
        return fail(rc, "schema");
    const bool hasTable = !found.empty();
    if (hasTable && (rc = PrepareStatements()) != SQLITE_OK) return fail(rc, "table prefs");

    std::string mode;
    if ((rc = Run(m_db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc, "journal mode");
    if (mode != "wal") Log::Warning("PlayerPrefs: " + Quoted(m_path) + " runs in journal mode " + mode + ", not WAL");
    // A kill between two saves must never lose a completed one: sync the log at every commit.
    if ((rc = Run(m_db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, "synchronous");
    if (!hasTable) {
        if ((rc = Run(m_db, CREATE_SQL)) != SQLITE_OK) return fail(rc, "create table");
        if ((rc = PrepareStatements()) != SQLITE_OK) return fail(rc, "table prefs");
    }
    return LoadRows(why);
}

int PlayerPrefs::PrepareStatements() {
    // A prefs table of another shape fails here; it counts as a file we cannot read.
    auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
        return (rc & 0xff) == SQLITE_ERROR ? SQLITE_CORRUPT : rc;
    };
    int rc = SQLITE_OK;
    if ((rc = prepare(UPSERT_SQL, &m_upsert)) != SQLITE_OK || (rc = prepare(DELETE_SQL, &m_delete)) != SQLITE_OK ||
        (rc = prepare(CLEAR_SQL, &m_clear)) != SQLITE_OK || (rc = prepare(SELECT_SQL, &m_select)) != SQLITE_OK)
        return rc;
    return SQLITE_OK;
}

PlayerPrefs::OpenResult PlayerPrefs::LoadRows(std::string& why) {
    sqlite3_stmt* stmt = m_select;
    int rc = SQLITE_OK;
    Map loaded;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        int kind = sqlite3_column_int(stmt, 1);
        int type = sqlite3_column_type(stmt, 2);
        std::optional<Value> value;
        if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v >= INT32_MIN && v <= INT32_MAX) value = static_cast<int32_t>(v);
        } else if (kind == static_cast<int>(Kind::Float) && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            value = static_cast<float>(sqlite3_column_double(stmt, 2));
        } else if (kind == static_cast<int>(Kind::String) && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            const char* text = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
            value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
        }
        if (!value) {
            Log::Warning("PlayerPrefs: " + Quoted(m_path) + ": skipped key " + Quoted(key) + " (kind " +
                         std::to_string(kind) + " with a value that does not fit it)");
            continue;
        }
        loaded.insert_or_assign(std::move(key), std::move(*value));
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) {
        why = std::string("reading rows: ") + sqlite3_errmsg(m_db);
        return IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    // Changes made before the file was opened are newer than the file: they stay and stay pending.
    // Anything else in the cache came from an earlier file and goes.
    std::erase_if(m_values, [&](const auto& entry) { return !m_dirty.contains(entry.first); });
    if (m_clearAll) return OpenResult::Ok;
    for (auto& [key, value] : loaded) {
        if (!m_dirty.contains(key)) m_values.insert_or_assign(key, std::move(value));
    }
    return OpenResult::Ok;
}

std::string PlayerPrefs::MoveAside() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target;
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = m_path + (n == 1 ? ".corrupt" : ".corrupt-" + std::to_string(n));
        if (!fs::exists(candidate, ec) && !fs::exists(candidate + "-wal", ec)) {
            target = candidate;
            break;
        }
    }
    if (target.empty()) return {};
    fs::rename(m_path, target, ec);
    if (ec) return {};
    // The log belongs to the moved file; a stale one beside a fresh file would be replayed into it.
    if (fs::exists(m_path + "-wal", ec)) fs::rename(m_path + "-wal", target + "-wal", ec);
    fs::remove(m_path + "-shm", ec);
    return target;
}

void PlayerPrefs::Put(std::string_view key, Value value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        it = m_values.emplace(std::string(key), std::move(value)).first;
    } else {
        it->second = std::move(value);
    }
    if (!m_dirty.contains(key)) m_dirty.emplace(key);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

std::optional<PlayerPrefs::Kind> PlayerPrefs::KindOf(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return static_cast<Kind>(it->second.index());
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    if (!m_dirty.contains(key)) m_dirty.emplace(key);
}

void PlayerPrefs::DeleteAll() {
    m_values.clear();
    m_dirty.clear();
    m_clearAll = true;
}

bool PlayerPrefs::Save() {
    if (!m_db) return false;  // memory-only: the open failure was logged once
    if (!hasUnsavedChanges()) return true;
    std::string why;
    if (!WritePending(why)) {
        if (!sqlite3_get_autocommit(m_db)) Run(m_db, "ROLLBACK");
        Log::Error("PlayerPrefs: saving to " + Quoted(m_path) + " failed (" + why +
                   "); the changes are kept for the next save");
        return false;
    }
    m_dirty.clear();
    m_clearAll = false;
    return true;
}

bool PlayerPrefs::WritePending(std::string& why) {
    auto failed = [&](const char* what) {
        why = std::string(what) + ": " + sqlite3_errmsg(m_db);
        return false;
    };
    if (Run(m_db, "BEGIN IMMEDIATE") != SQLITE_OK) return failed("begin");
    if (m_clearAll && StepOnce(m_clear) != SQLITE_OK) return failed("delete all");
    for (const std::string& key : m_dirty) {
        auto it = m_values.find(key);
        if (it == m_values.end()) {
            BindText(m_delete, 1, key);
            if (StepOnce(m_delete) != SQLITE_OK) return failed("delete");
            continue;
        }
        BindText(m_upsert, 1, key);
        sqlite3_bind_int(m_upsert, 2, static_cast<int>(it->second.index()));
        if (const int32_t* i = std::get_if<int32_t>(&it->second)) {
            sqlite3_bind_int64(m_upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&it->second)) {
            sqlite3_bind_double(m_upsert, 3, static_cast<double>(*f));
        } else {
            BindText(m_upsert, 3, std::get<std::string>(it->second));
        }
        if (StepOnce(m_upsert) != SQLITE_OK) return failed("write");
    }
    if (Run(m_db, "COMMIT") != SQLITE_OK) return failed("commit");
    return true;
}

PlayerPrefs& PlayerPrefs::Instance() { return *Slot(); }

bool PlayerPrefs::Open(const std::string& dataDir) {
    auto prefs = std::make_unique<PlayerPrefs>();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    bool ok = false;
    if (ec) {
        Log::Error("PlayerPrefs: cannot create the data folder " + Quoted(dataDir) + " (" + ec.message() +
                   "); preferences are kept in memory only for this run");
    } else {
        ok = prefs->OpenFile((std::filesystem::path(dataDir) / FILE_NAME).string());
    }
    SetInstance(std::move(prefs));
    return ok;
}

std::unique_ptr<PlayerPrefs> PlayerPrefs::SetInstance(std::unique_ptr<PlayerPrefs> prefs) {
    if (!prefs) prefs = std::make_unique<PlayerPrefs>();
    std::swap(Slot(), prefs);
    return prefs;
}

}  // namespace engine
