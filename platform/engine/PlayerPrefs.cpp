/*
 * Keeps preferences in an in-memory cache backed by an SQLite file. Getters and setters work on
 * the cache alone; setters mark changed keys, and Save gathers them into a Batch that is committed
 * in one transaction, by the caller or by a save thread. A batch that fails is kept and merged
 * under the next one. Opening falls back from a writable file to a read-only view of it or to
 * memory alone, and a damaged file is moved aside first. While the save thread runs it is the one
 * using the connection, so it is stopped before the connection is opened or closed.
 */
#include "platform/engine/PlayerPrefs.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/ServiceSet.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* CREATE_SQL =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)";
constexpr const char* SELECT_SQL = "SELECT key, kind, value FROM prefs";
// BindUpsert fills the parameters in this order: key, kind, value.
constexpr const char* UPSERT_SQL =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* DELETE_SQL = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* CLEAR_SQL = "DELETE FROM prefs";
// Start-up may wait a little for another process holding the file; a save runs inside a frame and
// may not: it fails at once and is made again later.
constexpr int OPEN_BUSY_TIMEOUT_MS = 1000;
constexpr int SAVE_BUSY_TIMEOUT_MS = 2;

// Extended result codes carry the primary code in their low byte: 267 is 11 + 256, a variety of
// SQLITE_CORRUPT.
bool IsUnreadable(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// One statement run to completion; the first column of the first row lands in `firstText`.
int Run(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    // Later rows are stepped through as well, so the statement runs to its end. The text is copied
    // at once because SQLite's pointer is valid only until the next step.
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

// SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must live until the
// statement has been stepped. StepOnce clears the bindings afterwards, so no stale pointer
// remains.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int StepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    // The result of the step is already in rc. Resetting makes the statement usable again whether
    // it succeeded or failed.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A URI of `path` with `query` ("file:", the characters URIs reserve escaped).
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    // Bytes are read as unsigned so that 0xC3 of a UTF-8 name prints as %C3; as a negative char it
    // would widen to more digits. The path "/a b?" with the query "mode=ro" gives
    // "file:/a%20b%3F?mode=ro".
    for (unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::strchr("/._-~", c)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

// The number must fill the text: "12" is accepted, while "12 ", "12a" and an empty text are not.
// std::from_chars ignores the locale, so a decimal point means the same everywhere.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

const char* Describe(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a real number";
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "a blob";
        default: return "no value";
    }
}

// What a row of another kind holds, read as the kind asked for.
std::optional<int32_t> IntFrom(int type, int64_t integer, double real, const std::string& bytes) {
    if (type == SQLITE_INTEGER && integer >= INT32_MIN && integer <= INT32_MAX) return static_cast<int32_t>(integer);
    // The range is tested before the cast, which would be undefined outside it. 3.0 reads as 3,
    // 3.5 is refused, and NaN fails the comparison with itself.
    if (type == SQLITE_FLOAT && std::trunc(real) == real && real >= INT32_MIN && real <= INT32_MAX)
        return static_cast<int32_t>(real);
    int32_t v = 0;
    if (type == SQLITE_TEXT && ParseWhole(bytes, v)) return v;
    return std::nullopt;
}

std::optional<float> FloatFrom(int type, int64_t integer, double real, const std::string& bytes) {
    double d = 0;
    if (type == SQLITE_INTEGER) {
        d = static_cast<double>(integer);
    } else if (type == SQLITE_FLOAT) {
        d = real;
    } else if (type != SQLITE_TEXT || !ParseWhole(bytes, d)) {
        return std::nullopt;
    }
    float f = static_cast<float>(d);
    // A number beyond the range of float, such as the text "1e300", becomes infinite and is
    // refused rather than returned.
    return std::isfinite(f) ? std::optional<float>(f) : std::nullopt;
}

// The game's store of the current runtime; memory-only until Open or SetInstance puts another in.
struct GameStore {
    std::unique_ptr<PlayerPrefs> prefs = std::make_unique<PlayerPrefs>();
};

std::unique_ptr<PlayerPrefs>& Slot() { return Held<GameStore>().prefs; }

}  // namespace

PlayerPrefs::PlayerPrefs() = default;

// Stopping the save thread first lets it attempt the batch already handed over while the
// connection is still open. Changes that were not passed to Save are not written here.
PlayerPrefs::~PlayerPrefs() {
    StopSaver();
    Close();
}

// Condenses the connection into one value that Save can read without touching m_db, which the save
// thread may be using. Call it whenever m_db or m_reopenForWrite has settled.
void PlayerPrefs::NoteConnection() {
    m_connection =
        m_db ? Connection::Writable : (m_reopenForWrite ? Connection::WaitingForWrite : Connection::MemoryOnly);
}

void PlayerPrefs::Close() {
    // Statements go before their connection. Finalizing a null statement does nothing, and the
    // pointers are reset, so Close may be called repeatedly and after a partly failed Connect.
    for (sqlite3_stmt** stmt : {&m_upsert, &m_delete, &m_clear, &m_select}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

// Call this once the file has passed its checks: closing may fold the log into the file again, and
// the long wait allowed at opening gives way to the short one for saves.
void PlayerPrefs::TrustConnection() {
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(m_db, SAVE_BUSY_TIMEOUT_MS);
}

std::string PlayerPrefs::Where() const {
    return m_path.empty() ? std::string("the memory-only store") : Quoted(m_path);
}

bool PlayerPrefs::OpenFile(const std::string& path) {
    const bool opened = OpenAndLoad(path);
    NoteConnection();
    // The thread starts only after the connection is set up, so the two never use it at once. It
    // starts after a failed open too, as a later save may still get the file open.
    if (m_background) {
        m_stopSaver = false;
        m_saver = std::thread([this] { SaveLoop(); });
    }
    return opened;
}

bool PlayerPrefs::OpenAndLoad(const std::string& path) {
    // Whatever the save thread still held was meant for the earlier file: it is pending again.
    StopSaver();
    // The failed batch is older than the handed one, so it goes first and the newer values win.
    // Both members are reset explicitly because a moved-from batch is not sure to be empty.
    Batch left = std::move(m_failed);
    left.Add(std::move(m_handed));
    m_failed = {};
    m_handed = {};
    m_heldBySaver = false;
    Repend(std::move(left));
    Close();
    m_path = path;
    m_reopenForWrite = false;
    m_saveFailing = false;
    std::string why;
    auto openAndLoad = [&] {
        OpenResult r = Connect(m_path, Access::Write, OPEN_BUSY_TIMEOUT_MS, why);
        return r == OpenResult::Ok ? LoadRows(why) : r;
    };
    OpenResult result = openAndLoad();
    if (result == OpenResult::Unreadable) {
        // The connection is closed before the rename so that it does not go on working on the
        // moved file.
        Close();
        std::string moved = MoveAside();
        if (moved.empty()) {
            why += "; it could not be moved aside either";
        } else {
            Log::Error("PlayerPrefs: " + Quoted(path) + " is not a readable preferences store (" + why +
                       "); moved it to " + Quoted(moved) + " and started a fresh one");
            result = openAndLoad();
        }
    }
    if (result == OpenResult::Ok) {
        TrustConnection();
        return true;
    }
    Close();
    // Failed, unlike Unreadable, can be temporary. A missing file is created by a later save and
    // an existing one is read without writing; if not even its existence can be told, the store
    // stays in memory for this run.
    if (result == OpenResult::Failed) {
        std::error_code ec;
        const bool exists = fs::exists(m_path, ec);
        if (!exists && !ec) {
            // Nothing saved yet and nowhere to save it now: play on in memory and keep trying.
            TakeLoaded({}, {});
            m_reopenForWrite = m_saveFailing = true;
            Log::Error("PlayerPrefs: cannot create " + Quoted(path) + " (" + why +
                       "); preferences are kept in memory and saved once it can be written");
            return false;
        }
        std::string readWhy;
        if (exists && LoadReadOnly(readWhy)) {
            // The result is true because the saved values are in the cache; it does not promise
            // that saving works. m_reopenForWrite makes each commit try the file again.
            m_reopenForWrite = m_saveFailing = true;
            Log::Error("PlayerPrefs: cannot write " + Quoted(path) + " (" + why +
                       "); its saved values are read, but progress cannot be saved until it can be written");
            return true;
        }
        if (!readWhy.empty()) why += "; reading it read-only failed too (" + readWhy + ")";
    }
    Log::Error("PlayerPrefs: cannot use " + Quoted(path) + " (" + why +
               "); preferences are kept in memory only for this run");
    return false;
}

// Opens the database and checks it, then for write access sets the journal up and creates the
// table if needed. A failure can leave m_db and some statements set, so the caller has to Close
// before trying again.
PlayerPrefs::OpenResult PlayerPrefs::Connect(const std::string& name, Access access, int busyTimeoutMs,
                                             std::string& why) {
    auto fail = [&](int rc, const std::string& what) {
        why = what + ": " + (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        return IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    };
    const bool write = access == Access::Write;
    // Only the reading side gets its name as a URI, from FileUri; a path opened for writing is
    // taken literally, whatever characters it contains.
    const int flags = write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    int rc = sqlite3_open_v2(name.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    // Until the file has passed its checks, closing must not fold the log into it or delete the
    // log: a damaged file is moved aside with its log exactly as they were.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite may open a write-protected file for reading although writing was asked for, and
    // reports success; this catches it before the first save does.
    if (write && sqlite3_db_readonly(m_db, "main") == 1) {
        why = "it can only be opened for reading";
        return OpenResult::Failed;
    }

    // Everything is checked before anything is written, so a file that is not ours stays as it was.
    std::string check;
    // A sound file yields the single row "ok"; otherwise the rows describe problems, and Run keeps
    // the first for the message.
    if ((rc = Run(m_db, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc, "integrity check");
    if (check != "ok") {
        why = "integrity check: " + check;
        return OpenResult::Unreadable;
    }
    std::string found;
    if ((rc = Run(m_db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &found)) != SQLITE_OK)
        return fail(rc, "schema");
    const bool hasTable = !found.empty();
    // The statements name the table, so they can be prepared only when it exists. A read-only file
    // without one leaves m_select null, and LoadRows then loads nothing.
    if (hasTable && (rc = PrepareStatements()) != SQLITE_OK) return fail(rc, "table prefs");
    if (!write) return OpenResult::Ok;

    std::string mode;
    if ((rc = Run(m_db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc, "journal mode");
    if (mode != "wal") Log::Warning("PlayerPrefs: " + Quoted(m_path) + " runs in journal mode " + mode + ", not WAL");
    // A kill between two saves must never lose a completed one: sync the log at every commit.
    if ((rc = Run(m_db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, "synchronous");
    if (!hasTable) {
        if ((rc = Run(m_db, CREATE_SQL)) != SQLITE_OK) return fail(rc, "create table");
        if ((rc = PrepareStatements()) != SQLITE_OK) return fail(rc, "table prefs");
    }
    return OpenResult::Ok;
}

int PlayerPrefs::PrepareStatements() {
    // A prefs table of another shape fails here; it counts as a file we cannot read.
    auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
        // A plain SQL error here means a missing column or the like, and is turned into a code
        // that IsUnreadable accepts, so the file gets moved aside. Other codes, such as a busy
        // file, pass unchanged and do not condemn it.
        return (rc & 0xff) == SQLITE_ERROR ? SQLITE_CORRUPT : rc;
    };
    int rc = SQLITE_OK;
    if ((rc = prepare(UPSERT_SQL, &m_upsert)) != SQLITE_OK || (rc = prepare(DELETE_SQL, &m_delete)) != SQLITE_OK ||
        (rc = prepare(CLEAR_SQL, &m_clear)) != SQLITE_OK || (rc = prepare(SELECT_SQL, &m_select)) != SQLITE_OK)
        return rc;
    return SQLITE_OK;
}

// Collects everything in local containers and hands them to TakeLoaded only after the last row, so
// a read that breaks off midway leaves the cache as it was.
PlayerPrefs::OpenResult PlayerPrefs::LoadRows(std::string& why) {
    Map loaded;
    std::vector<KeptCopy> kept;
    sqlite3_stmt* stmt = m_select;  // none when a file read read-only has no table yet
    int rc = SQLITE_DONE;
    while (stmt && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        RawRow row;
        row.kind = sqlite3_column_int(stmt, 1);
        row.type = sqlite3_column_type(stmt, 2);
        if (row.type == SQLITE_INTEGER) row.integer = sqlite3_column_int64(stmt, 2);
        if (row.type == SQLITE_FLOAT) row.real = sqlite3_column_double(stmt, 2);
        if (row.type == SQLITE_TEXT || row.type == SQLITE_BLOB) {
            const char* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
            row.bytes.assign(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
        }
        // A row stays raw unless its kind and its stored type agree. An Int row holding 5000000000
        // does not fit 32 bits and stays raw, so it can be reported and kept instead of being cut
        // down.
        Value value = row;
        if (row.kind == static_cast<int>(Kind::Int) && row.type == SQLITE_INTEGER && row.integer >= INT32_MIN &&
            row.integer <= INT32_MAX) {
            value = static_cast<int32_t>(row.integer);
        } else if (row.kind == static_cast<int>(Kind::Float) && row.type == SQLITE_FLOAT) {
            value = static_cast<float>(row.real);
        } else if (row.kind == static_cast<int>(Kind::Float) && row.type == SQLITE_INTEGER) {
            value = static_cast<float>(row.integer);
        } else if (row.kind == static_cast<int>(Kind::String) && (row.type == SQLITE_TEXT || row.type == SQLITE_BLOB)) {
            value = std::move(row.bytes);
        }
        if (key.starts_with(KEPT_ASIDE_PREFIX)) {
            // "<prefix><n>.<source>"; a name of another shape still counts as a kept copy, the oldest.
            std::string rest = key.substr(std::strlen(KEPT_ASIDE_PREFIX));
            // Only the first dot separates, so a source key may contain dots: "3.a.b" after the
            // prefix is copy 3 of "a.b". "x.y" has no number and becomes copy 0 with source "x.y".
            size_t dot = rest.find('.');
            int64_t number = 0;
            if (dot == std::string::npos || !ParseWhole(rest.substr(0, dot), number)) dot = std::string::npos;
            std::string source = dot == std::string::npos ? rest : rest.substr(dot + 1);
            kept.push_back(
                {dot == std::string::npos ? 0 : number, std::move(key), std::move(source), std::move(value)});
            continue;
        }
        loaded.insert_or_assign(std::move(key), std::move(value));
    }
    // Ends the read, which would otherwise keep its hold on the database.
    if (stmt) sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) {
        why = std::string("reading rows: ") + sqlite3_errmsg(m_db);
        return IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    // KeepAsideValue relies on this order: the last copy has the highest number and the first is
    // the one to drop.
    std::sort(kept.begin(), kept.end(), [](const KeptCopy& a, const KeptCopy& b) { return a.number < b.number; });
    TakeLoaded(std::move(loaded), std::move(kept));
    return OpenResult::Ok;
}

void PlayerPrefs::TakeLoaded(Map loaded, std::vector<KeptCopy> kept) {
    // Changes made before the file was opened are newer than the file: they stay and stay pending.
    // Anything else in the cache came from an earlier file and goes.
    std::erase_if(m_values, [&](const auto& entry) { return !m_dirty.contains(entry.first); });
    m_reported.clear();
    m_keptDirty.clear();
    m_kept.clear();
    // A pending DeleteAll covers the rows of this file too, so neither its values nor its kept
    // copies enter the cache.
    if (m_clearAll) return;
    m_kept = std::move(kept);
    // A dirty key may be absent from the cache because it was deleted; the file's value must not
    // bring it back.
    for (auto& [key, value] : loaded) {
        if (!m_dirty.contains(key)) m_values.insert_or_assign(key, std::move(value));
    }
}

bool PlayerPrefs::LoadReadOnly(std::string& why) {
    auto attempt = [&](const std::string& name) {
        std::string w;
        OpenResult r = Connect(name, Access::Read, OPEN_BUSY_TIMEOUT_MS, w);
        if (r == OpenResult::Ok) r = LoadRows(w);
        // Each attempt closes its connection, so m_db is null afterwards and the next commit goes
        // through ReopenForWrite.
        Close();
        if (r != OpenResult::Ok) why += (why.empty() ? "" : "; ") + w;
        return r == OpenResult::Ok;
    };
    // In place, when the log's shared index exists or can be made beside the file.
    if (attempt(FileUri(m_path, "mode=ro"))) return true;
    std::error_code ec;
    // For a missing file file_size returns the largest number, not 0, so the error has to be
    // checked as well.
    const bool hasLog = fs::file_size(m_path + "-wal", ec) > 0 && !ec;
    // A log cannot be read in place without its index: read a copy of the file and its log instead.
    if (hasLog && LoadFromScratchCopy(why)) return true;
    // As the file stands, without taking locks or making anything beside it.
    if (!attempt(FileUri(m_path, "immutable=1"))) return false;
    if (hasLog)
        Log::Warning("PlayerPrefs: " + Quoted(m_path) + " was read without its log " + Quoted(m_path + "-wal") +
                     "; the latest saves in it are not seen");
    return true;
}

bool PlayerPrefs::LoadFromScratchCopy(std::string& why) {
    std::error_code ec;
    // mkdtemp replaces the X characters inside this string, which then holds the real folder name.
    std::string folder = (fs::temp_directory_path(ec) / "unwind-prefs-read-XXXXXX").string();
    if (ec || !mkdtemp(folder.data())) {
        why += "; no scratch folder for a copy";
        return false;
    }
    const std::string copy = folder + "/" + FILE_NAME;
    std::string w = "copying it and its log failed";
    OpenResult r = OpenResult::Failed;
    if (fs::copy_file(m_path, copy, ec) && fs::copy_file(m_path + "-wal", copy + "-wal", ec)) {
        // Opened for writing because SQLite has to build an index for the copied log. This changes
        // only the copy.
        r = Connect(copy, Access::Write, OPEN_BUSY_TIMEOUT_MS, w);
        if (r == OpenResult::Ok) r = LoadRows(w);
    }
    // Closed before the folder is removed, and both happen on failure as well.
    Close();
    fs::remove_all(folder, ec);
    if (r != OpenResult::Ok) why += "; a copy: " + w;
    return r == OpenResult::Ok;
}

// Called from Commit, so it runs on the save thread when there is one, and uses the short timeout.
// On failure m_reopenForWrite stays set and the next commit tries again.
bool PlayerPrefs::ReopenForWrite(std::string& why) {
    // The cache holds every change since the file was read, so nothing is read back here.
    if (Connect(m_path, Access::Write, SAVE_BUSY_TIMEOUT_MS, why) != OpenResult::Ok) {
        Close();
        return false;
    }
    TrustConnection();
    m_reopenForWrite = false;
    NoteConnection();
    return true;
}

std::string PlayerPrefs::MoveAside() const {
    std::error_code ec;
    std::string target;
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = m_path + (n == 1 ? ".corrupt" : ".corrupt-" + std::to_string(n));
        // The log's name must be free as well, since a rename would replace the log of a file
        // moved aside earlier.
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
    // The shared index can be rebuilt from the log, so it is dropped rather than moved.
    fs::remove(m_path + "-shm", ec);
    return target;
}

// Changes the cache and marks the key for the next Save; nothing is written here.
void PlayerPrefs::Put(std::string_view key, Value value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        it = m_values.emplace(std::string(key), std::move(value)).first;
    } else {
        // The value it already holds is no change: saves that come together (the data controller's and
        // the hub's own, on quit) commit once.
        if (it->second.index() == value.index() && !std::holds_alternative<RawRow>(value) && it->second == value)
            return;
        // In m_reported, "r:" marks a key whose row a getter could convert and "u:" one whose row
        // was kept aside. The copy is made by the KeepAsideValue call inside the message, so this
        // has to run before the value is replaced.
        const RawRow* row = std::get_if<RawRow>(&it->second);
        // A row nobody has read is not dropped unseen.
        if (row && !m_reported.contains("r:" + it->first) && m_reported.insert("u:" + it->first).second) {
            Log::Warning("PlayerPrefs: " + Where() + ": key " + Quoted(it->first) + " (kind " +
                         std::to_string(row->kind) + ") held " + Describe(row->type) +
                         " nobody read; its row is kept as " + Quoted(KeepAsideValue(it->first)) +
                         " before it is overwritten");
        }
        it->second = std::move(value);
    }
    if (!m_dirty.contains(key)) m_dirty.emplace(key);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

// Only raw rows are converted. A value properly stored as a float or a string gives the default
// without a report.
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    if (const int32_t* v = std::get_if<int32_t>(&it->second)) return *v;
    if (const RawRow* row = std::get_if<RawRow>(&it->second)) {
        if (auto v = IntFrom(row->type, row->integer, row->real, row->bytes)) {
            ReportForeignRead(it->first, *row, "an int");
            return *v;
        }
        ReportUnreadable(it->first, *row, "an int");
    }
    return defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    if (const RawRow* row = std::get_if<RawRow>(&it->second)) {
        if (auto v = FloatFrom(row->type, row->integer, row->real, row->bytes)) {
            ReportForeignRead(it->first, *row, "a float");
            return *v;
        }
        ReportUnreadable(it->first, *row, "a float");
    }
    return defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(defaultValue);
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    if (const RawRow* row = std::get_if<RawRow>(&it->second)) {
        // Numbers are not turned into text: a raw row holding one is reported and gives the
        // default.
        if (row->type == SQLITE_TEXT || row->type == SQLITE_BLOB) {
            ReportForeignRead(it->first, *row, "a string");
            return row->bytes;
        }
        ReportUnreadable(it->first, *row, "a string");
    }
    return std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

std::optional<PlayerPrefs::Kind> PlayerPrefs::KindOf(std::string_view key) const {
    auto it = m_values.find(key);
    // A raw row has no kind to give although HasKey is true for it. For the others the position in
    // the variant equals the Kind, which is also the number written to the file, so the order of
    // the alternatives must not change.
    if (it == m_values.end() || std::holds_alternative<RawRow>(it->second)) return std::nullopt;
    return static_cast<Kind>(it->second.index());
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    // The key is marked although it has left the cache: TakeCachedChanges finds no value for it
    // and records a deletion.
    if (!m_dirty.contains(key)) m_dirty.emplace(key);
}

// The earlier marks can go because the clear covers them. Keys set afterwards are marked anew and
// are written after the clear in the same transaction.
void PlayerPrefs::DeleteAll() {
    m_values.clear();
    m_dirty.clear();
    m_kept.clear();
    m_keptDirty.clear();
    m_reported.clear();
    m_clearAll = true;
}

// --- rows of another kind, and copies kept aside

void PlayerPrefs::ReportForeignRead(const std::string& key, const RawRow& row, const char* readAs) const {
    // One report per key, until another file is loaded or DeleteAll empties the set.
    if (!m_reported.insert("r:" + key).second) return;
    Log::Warning("PlayerPrefs: " + Where() + ": key " + Quoted(key) + " is stored as kind " + std::to_string(row.kind) +
                 " but holds " + Describe(row.type) + "; read as " + readAs);
}

void PlayerPrefs::ReportUnreadable(const std::string& key, const RawRow& row, const char* wanted) const {
    if (!m_reported.insert("u:" + key).second) return;
    std::string copy = KeepAsideValue(key);
    Log::Error("PlayerPrefs: " + Where() + ": key " + Quoted(key) + " (kind " + std::to_string(row.kind) + ") holds " +
               Describe(row.type) + ", not " + wanted + "; read as the default; its row is kept as " + Quoted(copy));
}

std::string PlayerPrefs::KeepAside(std::string_view key) { return KeepAsideValue(key); }

// Returns the name of the copy, or an empty string for an unknown key. It is const because getters
// reach it through ReportUnreadable.
std::string PlayerPrefs::KeepAsideValue(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return {};
    // An equal copy of the same key is reused, so keeping a value twice does not push older copies
    // out.
    for (const KeptCopy& k : m_kept) {
        if (k.source == key && k.value == it->second) return k.key;
    }
    // The list is ordered by number, so the last one plus one is free: after copies 3, 4 and 7
    // comes 8.
    const int64_t number = m_kept.empty() ? 1 : m_kept.back().number + 1;
    std::string name = KEPT_ASIDE_PREFIX + std::to_string(number) + "." + std::string(key);
    m_kept.push_back({number, name, std::string(key), it->second});
    m_keptDirty.insert(name);
    while (m_kept.size() > MAX_KEPT_ASIDE) {
        // The dropped name is marked while its entry goes, which makes the next batch delete its
        // row.
        m_keptDirty.insert(m_kept.front().key);
        m_kept.erase(m_kept.begin());
    }
    return name;
}

std::vector<std::string> PlayerPrefs::keptAside() const {
    std::vector<std::string> names;
    for (const KeptCopy& k : m_kept) names.push_back(k.key);
    return names;
}

// Lays newer changes over this batch. A newer clear makes the older rows pointless; an older clear
// survives: {clear, a=1} plus {a=2, b=3} gives {clear, a=2, b=3}.
void PlayerPrefs::Batch::Add(Batch&& newer) {
    if (newer.clearAll) {
        *this = std::move(newer);
        return;
    }
    for (auto& [key, value] : newer.rows) rows.insert_or_assign(key, std::move(value));
}

// Turns the marks into a batch, where a row without a value means deletion. The marks are cleared,
// so from here the caller's batch is the only record of what is unsaved.
PlayerPrefs::Batch PlayerPrefs::TakeCachedChanges() {
    Batch batch;
    batch.clearAll = m_clearAll;
    batch.rows.reserve(m_dirty.size() + m_keptDirty.size());
    for (const std::string& key : m_dirty) {
        auto it = m_values.find(key);
        batch.rows.emplace(key, it == m_values.end() ? std::nullopt : std::optional<Value>(it->second));
    }
    for (const std::string& name : m_keptDirty) {
        auto it = std::find_if(m_kept.begin(), m_kept.end(), [&](const KeptCopy& k) { return k.key == name; });
        batch.rows.emplace(name, it == m_kept.end() ? std::nullopt : std::optional<Value>(it->value));
    }
    m_dirty.clear();
    m_keptDirty.clear();
    m_clearAll = false;
    return batch;
}

void PlayerPrefs::Repend(Batch batch) {
    // The cache holds these values or newer ones (changed since, on top of the clear): marking the
    // keys is enough.
    m_clearAll = m_clearAll || batch.clearAll;
    for (auto& [key, value] : batch.rows) {
        if (std::string_view(key).starts_with(KEPT_ASIDE_PREFIX)) {
            m_keptDirty.insert(key);
        } else if (!m_dirty.contains(key)) {
            m_dirty.insert(key);
        }
    }
}

bool PlayerPrefs::Save() {
    TellSaveOutcome();
    if (m_connection.load() == Connection::MemoryOnly) return false;  // the open failure was logged once
    if (!hasUnsavedChanges()) return true;
    if (!m_background) {
        // The earlier failure goes underneath, so its rows are written again unless a newer change
        // replaces them.
        Batch batch = std::move(m_failed);
        m_failed = {};
        batch.Add(TakeCachedChanges());
        const bool ok = Commit(batch);
        if (!ok) m_failed = std::move(batch);
        m_heldBySaver = !m_failed.empty();
        TellSaveOutcome();
        return ok;
    }
    Batch batch = TakeCachedChanges();
    bool failing = false;
    {
        std::lock_guard lock(m_saveMutex);
        // A ticket stands for new changes only; a mere retry keeps the last number.
        if (!batch.empty()) m_handedTicket = ++m_lastTicket;
        m_handed.Add(std::move(batch));
        m_commitAsked = true;  // with nothing new, it retries what failed
        m_heldBySaver = true;
        // Read before the saver can take this batch: the answer is about the commits before it, not a
        // race with this one.
        failing = m_saveFailing.load();
    }
    m_saveWake.notify_one();
    return !failing;
}

bool PlayerPrefs::Commit(const Batch& batch) {
    std::string why;
    bool ok = m_db || ReopenForWrite(why);
    if (ok && !WriteBatch(batch, why)) {
        // A failed BEGIN leaves no transaction to roll back, and SQLite ends some transactions
        // itself on an error, so its state is asked first.
        if (!sqlite3_get_autocommit(m_db)) Run(m_db, "ROLLBACK");
        ok = false;
    }
    // Taken only after the file work, so the game thread does not wait on the disk for it. This
    // may be the save thread, so messages are queued for TellSaveOutcome rather than logged here.
    std::lock_guard lock(m_saveMutex);
    if (!ok) {
        // One line per incident: a full disk or a locked file fails every save until it passes.
        if (!m_saveFailing.exchange(true))
            m_linesToTell.emplace_back(true, "PlayerPrefs: saving to " + Quoted(m_path) + " failed (" + why +
                                                 "); the changes are kept for the next save");
        return false;
    }
    if (m_saveFailing.exchange(false))
        m_linesToTell.emplace_back(false, "PlayerPrefs: saving to " + Quoted(m_path) + " works again");
    return true;
}

void PlayerPrefs::TellSaveOutcome() const {
    std::vector<std::pair<bool, std::string>> lines;
    {
        std::lock_guard lock(m_saveMutex);
        if (m_linesToTell.empty()) return;
        // Taken out under the lock and logged after it, so logging does not hold up the save
        // thread.
        lines.swap(m_linesToTell);
    }
    for (const auto& [error, text] : lines) error ? Log::Error(text) : Log::Info(text);
}

bool PlayerPrefs::isWaitingToSave() const {
    TellSaveOutcome();
    return m_saveFailing.load() && hasUnsavedChanges();
}

void PlayerPrefs::SaveLoop() {
    std::unique_lock lock(m_saveMutex);
    for (;;) {
        m_saveWake.wait(lock, [&] { return m_commitAsked || m_stopSaver; });
        // A requested commit comes before the stop: the loop makes it first and returns on the
        // next pass.
        if (!m_commitAsked) return;  // stopped with nothing left to do
        m_commitAsked = false;
        Batch batch = std::move(m_failed);
        m_failed = {};
        batch.Add(std::move(m_handed));
        m_handed = {};
        // Read under the same lock as the batch, so it covers just what was taken. If ticket 4
        // failed and 5 is merged onto it, success reports 5, which includes 4.
        const uint64_t ticket = m_handedTicket;
        m_committing = true;
        lock.unlock();
        const bool ok = batch.empty() || Commit(batch);
        // Heard first: whoever waits on savedTicket() never runs ahead of the reports.
        if (ok && ticket > m_savedTicket.load()) {
            if (m_saveListener) m_saveListener(ticket);
            m_savedTicket = ticket;
        }
        lock.lock();
        // Changes handed over during the commit wait in m_handed and are laid over this batch in
        // the next round.
        if (!ok) m_failed = std::move(batch);
        m_committing = false;
        m_heldBySaver = m_commitAsked || !m_failed.empty();
        m_saveDone.notify_all();
    }
}

void PlayerPrefs::SetBackgroundSaves(bool on) {
    if (on == m_background) return;
    if (!on) {
        // A batch that still failed stays in m_failed, where the next Save without a thread picks
        // it up.
        StopSaver();
        m_background = false;
        return;
    }
    m_background = true;
    m_stopSaver = false;
    m_saver = std::thread([this] { SaveLoop(); });
}

// Does nothing without a running thread. After the join, the hand-over fields can be used without
// the lock. m_stopSaver stays set, so whoever starts a new thread must reset it first.
void PlayerPrefs::StopSaver() {
    if (!m_saver.joinable()) return;
    {
        std::lock_guard lock(m_saveMutex);
        m_stopSaver = true;
    }
    m_saveWake.notify_one();
    m_saver.join();
    TellSaveOutcome();
}

bool PlayerPrefs::WaitForSaves() {
    if (m_saver.joinable()) {
        std::unique_lock lock(m_saveMutex);
        // Waits for the attempt, not for success; after a failed commit the result is false
        // because the batch is still held.
        m_saveDone.wait(lock, [&] { return !m_commitAsked && !m_committing; });
    }
    TellSaveOutcome();
    return !m_heldBySaver.load();
}

bool PlayerPrefs::BindUpsert(std::string_view key, const Value& value) {
    BindText(m_upsert, 1, key);
    // A raw row goes back with its own kind and stored type, so a kept copy matches the row it
    // came from.
    if (const RawRow* row = std::get_if<RawRow>(&value)) {
        sqlite3_bind_int(m_upsert, 2, row->kind);
        switch (row->type) {
            case SQLITE_INTEGER: sqlite3_bind_int64(m_upsert, 3, row->integer); break;
            case SQLITE_FLOAT: sqlite3_bind_double(m_upsert, 3, row->real); break;
            case SQLITE_TEXT: BindText(m_upsert, 3, row->bytes); break;
            case SQLITE_BLOB:
                sqlite3_bind_blob64(m_upsert, 3, row->bytes.data(), row->bytes.size(), SQLITE_STATIC);
                break;
            default: sqlite3_bind_null(m_upsert, 3); break;
        }
    } else {
        sqlite3_bind_int(m_upsert, 2, static_cast<int>(value.index()));
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int64(m_upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            // Each float fits a double exactly, so narrowing it on load gives the same value back.
            sqlite3_bind_double(m_upsert, 3, static_cast<double>(*f));
        } else {
            BindText(m_upsert, 3, std::get<std::string>(value));
        }
    }
    return StepOnce(m_upsert) == SQLITE_OK;
}

bool PlayerPrefs::WriteBatch(const Batch& batch, std::string& why) {
    auto failed = [&](const char* what) {
        why = std::string(what) + ": " + sqlite3_errmsg(m_db);
        return false;
    };
    auto remove = [&](std::string_view key) {
        BindText(m_delete, 1, key);
        return StepOnce(m_delete) == SQLITE_OK;
    };
    // IMMEDIATE takes the write lock at once, so a busy file fails here before any row is written.
    // Later failures leave the transaction open for Commit to roll back.
    if (Run(m_db, "BEGIN IMMEDIATE") != SQLITE_OK) return failed("begin");
    if (batch.clearAll && StepOnce(m_clear) != SQLITE_OK) return failed("delete all");
    // Kept copies go in the same transaction as whatever overwrites their originals.
    for (const auto& [key, value] : batch.rows) {
        if (value ? !BindUpsert(key, *value) : !remove(key)) return failed("write");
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
    // The new store takes over even when opening failed. The old one is destroyed here, so
    // references obtained from Instance() earlier must not be used afterwards.
    SetInstance(std::move(prefs));
    return ok;
}

// Returns the previous store to the caller, who then owns it. Null is replaced by an empty
// memory-only store, so Instance() has something to refer to.
std::unique_ptr<PlayerPrefs> PlayerPrefs::SetInstance(std::unique_ptr<PlayerPrefs> prefs) {
    if (!prefs) prefs = std::make_unique<PlayerPrefs>();
    std::swap(Slot(), prefs);
    return prefs;
}

}  // namespace engine
