#pragma once
// Persistent key-value preferences: int, float and string values under string keys.
//
// Writes go to an in-memory cache (reads see it at once); Save() writes every pending change in one
// SQLite transaction, so after a crash the file holds exactly the last completed Save. The file is
// an outside interface: table prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value), kind
// 0 = int, 1 = float, 2 = string, journal in WAL mode. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PlayerPrefs {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite";
    enum class Kind : int { Int = 0, Float = 1, String = 2 };

    // A store that lives in memory only until OpenFile succeeds.
    PlayerPrefs();
    ~PlayerPrefs();
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    // Opens or creates the store file and reads it into the cache. A file that is not a readable
    // store is moved aside (".corrupt" suffix) and a fresh one is made. False, with an error line,
    // when no file could be used: the store then keeps working in memory only.
    bool OpenFile(const std::string& path);
    bool isPersistent() const { return m_db != nullptr; }
    const std::string& path() const { return m_path; }

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // A value of another kind than asked for reads as the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    std::optional<Kind> KindOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes all pending changes in one transaction. True when they are on disk (or there were none);
    // false, with an error line, when the write failed (the changes stay pending for the next Save)
    // or when the store is memory-only.
    bool Save();
    bool hasUnsavedChanges() const { return m_clearAll || !m_dirty.empty(); }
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
    using Value = std::variant<int32_t, float, std::string>;  // index == Kind
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;
    enum class OpenResult { Ok, Unreadable, Failed };

    void Put(std::string_view key, Value value);
    OpenResult TryOpen(std::string& why);
    int PrepareStatements();
    OpenResult LoadRows(std::string& why);
    bool WritePending(std::string& why);
    void Close();
    std::string MoveAside() const;

    std::string m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_clear = nullptr;
    sqlite3_stmt* m_select = nullptr;
    Map m_values;
    KeySet m_dirty;       // keys set or deleted since the last Save
    bool m_clearAll = false;
};

}  // namespace engine
