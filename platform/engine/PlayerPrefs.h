#pragma once
// Persistent key-value preferences: int, float and string values under string keys.
//
// Writes go to an in-memory cache (reads see it at once); Save() writes every pending change in one
// SQLite transaction, so after a crash the file holds exactly the last completed Save. Setting a key
// to the value it holds is no change. The file is
// an outside interface: table prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value), kind
// 0 = int, 1 = float, 2 = string, journal in WAL mode, synchronous FULL.
//
// Saves in the background (SetBackgroundSaves): Save() copies the pending changes and hands them to
// the store's own save thread, which commits them, still one transaction per commit and synced, while
// the caller goes on; changes handed over before that thread picks them up go into the same commit.
// Each Save gets a ticket (lastSaveTicket); a save is done, on disk, once savedTicket() has reached
// its ticket. The save listener hears the newest ticket of every commit that landed, before
// savedTicket() moves to it. The caller never waits on the disk except in WaitForSaves (the runtime's
// quit and pause: a paused phone app may be killed without another word, so it waits there as
// before); closing, reopening and SetBackgroundSaves(false) first finish what was handed over.
//
// Thread: every call on the main thread; only the save thread touches the file while it runs, and
// the save listener is called on it. Lines about saves are written on the main thread, at the next
// Save, isWaitingToSave or WaitForSaves.
//
// Nothing the file holds is lost to a bad row or a bad moment:
// - A row whose kind does not match its value is read for what its value is: asked for as a string,
//   text is text whatever the kind says (one warning). A row that holds nothing of the kind asked
//   for reads as the default and is kept aside first: its raw row is copied under
//   "PlayerPrefs.damaged.<n>.<key>" (written with the next Save, so before anything can overwrite
//   the original), with one error line naming the copy. KeepAside() does the same for a value a
//   caller found damaged. The same value is kept once; only the newest MAX_KEPT_ASIDE copies stay.
//   Kept copies are not values: Get, HasKey and size() do not see them.
// - A file that can be read but not written (a read-only folder, a full disk) is read read-only:
//   the game plays with what it holds, one error line says progress cannot be saved, and every Save
//   tries to open it for writing again, so saves work again once they can.
// - A Save that fails (full disk, another process holding the file) keeps its changes pending and
//   returns false at once; it never waits more than a few milliseconds. The first failure logs one
//   error line, the first Save that works again one info line. In the background the failed changes
//   stay with the save thread and go, under anything newer, into the commit of the next Save, which
//   returns false while the last known commit failed.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PlayerPrefs {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite";
    static constexpr const char* KEPT_ASIDE_PREFIX = "PlayerPrefs.damaged.";
    static constexpr size_t MAX_KEPT_ASIDE = 4;
    enum class Kind : int { Int = 0, Float = 1, String = 2 };

    // A store that lives in memory only until OpenFile succeeds.
    PlayerPrefs();
    ~PlayerPrefs();
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    // Opens or creates the store file and reads it into the cache. A file that is not a readable
    // store is moved aside (".corrupt" suffix, its log with it) and a fresh one is made. A file that
    // can be read but not written is read, with an error line; saves wait until it can be written.
    // False, with an error line, when the file could not be read: the store then keeps working in
    // memory (and, when the file may be made later, keeps trying at each Save).
    bool OpenFile(const std::string& path);
    // Saves go to the file now.
    bool isPersistent() const { return m_connection.load() == Connection::Writable; }
    // A file is in use but cannot be written at the moment; Save tries again.
    bool isReadOnly() const { return m_connection.load() == Connection::WaitingForWrite; }
    const std::string& path() const { return m_path; }

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // A value of another kind than asked for reads as the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    // The kind of a readable value; nothing for an absent key or a row whose kind does not match it.
    std::optional<Kind> KindOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Also drops every kept copy.
    void DeleteAll();

    // Keeps the value under `key` aside as it is stored, for a caller that found it damaged. Returns
    // the copy's key (an earlier copy of the same value when there is one), or empty when there is
    // no value under `key`. The copy reaches the file with the next Save.
    std::string KeepAside(std::string_view key);
    // Keys of the kept copies, oldest first.
    std::vector<std::string> keptAside() const;

    // Writes all pending changes in one transaction. True when they are on disk (or there were none);
    // false when the write failed (the changes stay pending for the next Save) or when the store is
    // memory-only. In the background: true when they were handed over and no commit is known to
    // have failed since the last one that worked.
    bool Save();
    // Changes not on disk yet, whether in the cache or with the save thread.
    bool hasUnsavedChanges() const { return hasCachedChanges() || m_heldBySaver.load(); }
    // A Save failed or could not be made, and changes wait for a later one.
    bool isWaitingToSave() const;

    // Starts or stops the save thread (stopping waits for it to finish what it was handed).
    void SetBackgroundSaves(bool on);
    bool isSavingInBackground() const { return m_background; }
    // Waits until the save thread has committed everything handed to it, or failed to; true when all
    // of it is on disk. Nothing to wait for without the save thread.
    bool WaitForSaves();
    // Tickets count Saves that handed changes over, from 1; savedTicket() is the newest on disk.
    uint64_t lastSaveTicket() const { return m_lastTicket; }
    uint64_t savedTicket() const { return m_savedTicket.load(); }
    // Hears, on the save thread, the ticket of every commit that landed. Set it while no save thread
    // runs.
    void SetSaveListener(std::function<void(uint64_t ticket)> listener) { m_saveListener = std::move(listener); }
    size_t size() const { return m_values.size(); }

    // --- the game's store: one per runtime, memory-only until Open or SetInstance puts another in, and
    // closed when the runtime ends; with no live runtime, the process's own (ServiceSet.h).
    static PlayerPrefs& Instance();
    // Makes a store over <dataDir>/prefs.sqlite the game's store (creating the folder). Returns
    // whether the file could be used; on failure the new store is memory-only and the game goes on.
    static bool Open(const std::string& dataDir);
    // Replaces the game's store (tests); returns the previous one. Null puts a memory-only store in.
    static std::unique_ptr<PlayerPrefs> SetInstance(std::unique_ptr<PlayerPrefs> prefs);

private:
    // A row as the file holds it, kept for rows whose kind does not match their value.
    struct RawRow {
        int kind = 0;
        int type = 0;  // SQLite's storage class of the value
        int64_t integer = 0;
        double real = 0;
        std::string bytes;  // text or blob
        bool operator==(const RawRow&) const = default;
    };
    using Value = std::variant<int32_t, float, std::string, RawRow>;  // index == Kind for the first three
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;
    struct KeptCopy {
        int64_t number;
        std::string key;     // its own key in the file
        std::string source;  // the key it was copied from
        Value value;
    };
    enum class OpenResult { Ok, Unreadable, Failed };
    enum class Access { Write, Read };
    enum class Connection { MemoryOnly, Writable, WaitingForWrite };
    // Changes taken out of the cache for one commit: rows to write (no value: to delete), kept
    // copies included, after deleting every row when clearAll.
    struct Batch {
        bool clearAll = false;
        std::unordered_map<std::string, std::optional<Value>, KeyHash, std::equal_to<>> rows;
        bool empty() const { return !clearAll && rows.empty(); }
        // `newer` goes on top of this one.
        void Add(Batch&& newer);
    };

    void Put(std::string_view key, Value value);
    // A foreign row read as something it does not hold: kept aside, one error line per key and run.
    void ReportUnreadable(const std::string& key, const RawRow& row, const char* wanted) const;
    void ReportForeignRead(const std::string& key, const RawRow& row, const char* readAs) const;
    std::string KeepAsideValue(std::string_view key) const;
    bool OpenAndLoad(const std::string& path);
    void NoteConnection();
    OpenResult Connect(const std::string& name, Access access, int busyTimeoutMs, std::string& why);
    // The file passed its checks: closing may fold the log in again; saves wait only briefly.
    void TrustConnection();
    int PrepareStatements();
    OpenResult LoadRows(std::string& why);
    void TakeLoaded(Map loaded, std::vector<KeptCopy> kept);
    bool LoadReadOnly(std::string& why);
    bool LoadFromScratchCopy(std::string& why);
    bool ReopenForWrite(std::string& why);
    bool hasCachedChanges() const { return m_clearAll || !m_dirty.empty() || !m_keptDirty.empty(); }
    Batch TakeCachedChanges();
    // Puts a batch that never reached the file back into the cache's pending changes.
    void Repend(Batch batch);
    // Writes `batch` in one transaction, opening the file for writing first when it waits for that;
    // the outcome is noted for the main thread to tell.
    bool Commit(const Batch& batch);
    bool WriteBatch(const Batch& batch, std::string& why);
    bool BindUpsert(std::string_view key, const Value& value);
    void SaveLoop();
    void StopSaver();
    // Writes the lines the save thread left about failing and working again.
    void TellSaveOutcome() const;
    void Close();
    std::string MoveAside() const;
    std::string Where() const;

    std::string m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_clear = nullptr;
    sqlite3_stmt* m_select = nullptr;
    Map m_values;
    KeySet m_dirty;  // keys set or deleted since the last Save
    bool m_clearAll = false;
    bool m_reopenForWrite = false;  // the file is in use but not open for writing yet
    std::atomic<Connection> m_connection{Connection::MemoryOnly};
    std::atomic<bool> m_saveFailing{false};  // since the last good commit

    // Shared with the save thread, under m_saveMutex.
    bool m_background = false;
    std::thread m_saver;
    mutable std::mutex m_saveMutex;
    std::condition_variable m_saveWake;  // work handed over, or stop
    std::condition_variable m_saveDone;  // a commit ended
    Batch m_handed;                      // for the next commit
    Batch m_failed;                      // the last commit that did not land; goes under the next
    uint64_t m_handedTicket = 0;         // the newest ticket in m_handed
    bool m_commitAsked = false;
    bool m_committing = false;
    bool m_stopSaver = false;
    // Lines about commits for the main thread to write: (an error, text).
    mutable std::vector<std::pair<bool, std::string>> m_linesToTell;
    std::atomic<bool> m_heldBySaver{false};  // m_handed, m_failed or a commit in progress
    std::atomic<uint64_t> m_savedTicket{0};
    uint64_t m_lastTicket = 0;
    std::function<void(uint64_t)> m_saveListener;
    // Reads are const but may keep a damaged row aside.
    mutable std::vector<KeptCopy> m_kept;  // oldest first
    mutable KeySet m_keptDirty;            // kept copies to write or delete at the next Save
    mutable KeySet m_reported;             // foreign rows already logged in this run
};

}  // namespace engine
