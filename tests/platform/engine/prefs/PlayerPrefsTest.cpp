/*
 * Pins down what a PlayerPrefs store answers to its callers and what it leaves in its SQLite file.
 * Typically one store makes changes and saves them, then raw row reads or a second store on the
 * same file show what arrived; getters answer from the cache, so the first store's own answers
 * prove nothing about the file. Other tests prepare a damaged, foreign or unusable file and check
 * what is read, logged, kept aside or moved away.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "support/LogCapture.h"
#include "support/StoreFile.h"
#include "support/TempFolder.h"

using engine::LogType;
using engine::PlayerPrefs;
using support::LogCapture;
using support::ReadFile;
using support::ReadRow;
using support::Sql;
using support::TempFolder;
using support::WriteFile;

namespace {

TEST(PlayerPrefs, KindsDefaultsAndKeys) {
    // No file is opened in this test, so the values live in memory.
    PlayerPrefs p;
    p.SetInt("i", -7);
    p.SetFloat("f", 0.25f);
    p.SetString("s", "text");
    EXPECT_EQ(p.GetInt("i", 1), -7);
    EXPECT_EQ(p.GetFloat("f", 1), 0.25f);
    EXPECT_EQ(p.GetString("s", "d"), "text");
    // Another kind than stored, or no value, reads as the caller's default.
    EXPECT_EQ(p.GetInt("s", 5), 5);
    EXPECT_EQ(p.GetFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(p.GetString("f", "d"), "d");
    EXPECT_EQ(p.GetInt("missing", 9), 9);
    EXPECT_TRUE(p.HasKey("i"));
    EXPECT_FALSE(p.HasKey("missing"));
    // Setting another kind replaces the value and its kind.
    p.SetString("i", "now text");
    EXPECT_EQ(p.KindOf("i"), PlayerPrefs::Kind::String);
    EXPECT_EQ(p.GetInt("i", 3), 3);
    p.DeleteKey("f");
    EXPECT_FALSE(p.HasKey("f"));
    p.DeleteAll();
    EXPECT_EQ(p.size(), 0u);
    EXPECT_FALSE(p.Save()) << "a memory-only store must not report a save as done";
}

TEST(PlayerPrefs, OnlySavedChangesReachTheFileInTheStoredFormat) {
    TempFolder dir;
    const std::string file = dir / "prefs.sqlite";
    {
        PlayerPrefs p;
        ASSERT_TRUE(p.OpenFile(file));
        // The largest 32-bit signed integer has to come back unchanged.
        p.SetInt("i", 2147483647);
        p.SetFloat("f", 0.1f);
        p.SetString("s", "saved");
        p.SetInt("gone", 1);
        ASSERT_TRUE(p.Save());
        // These two changes are dropped when the store closes at the end of the block: closing
        // does not save them.
        p.DeleteKey("gone");
        p.SetString("s", "not saved");
        EXPECT_EQ(p.GetString("s"), "not saved") << "reads see the cache before Save";
        EXPECT_TRUE(p.hasUnsavedChanges());
    }
    // The stored format is a kind number with a value of the matching SQLite type: 0 for integers,
    // 1 for floats, 2 for strings. Existing files depend on these numbers.
    EXPECT_EQ(ReadRow(file, "i").kind, 0);
    EXPECT_EQ(ReadRow(file, "i").type, SQLITE_INTEGER);
    EXPECT_EQ(ReadRow(file, "f").kind, 1);
    EXPECT_EQ(ReadRow(file, "f").type, SQLITE_FLOAT);
    EXPECT_EQ(ReadRow(file, "s").kind, 2);
    EXPECT_EQ(ReadRow(file, "s").text, "saved");

    PlayerPrefs again;
    ASSERT_TRUE(again.OpenFile(file));
    EXPECT_EQ(again.GetInt("i"), 2147483647);
    // SQLite stores a double. Widening a float to it is exact, so narrowing it again gives the
    // same float and plain equality is right here.
    EXPECT_EQ(again.GetFloat("f"), 0.1f);
    EXPECT_EQ(again.GetString("s"), "saved");
    EXPECT_TRUE(again.HasKey("gone"));

    // A delete, a full clear and a new value share one save. The clear must not take away the
    // value set after it, so one key remains.
    again.DeleteKey("gone");
    again.DeleteAll();
    again.SetInt("after", 3);
    ASSERT_TRUE(again.Save());
    PlayerPrefs third;
    ASSERT_TRUE(third.OpenFile(file));
    EXPECT_EQ(third.size(), 1u);
    EXPECT_EQ(third.GetInt("after"), 3);

    // The journal mode is read over a separate connection. Write-ahead logging is recorded in the
    // file itself, so a new connection sees it too.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement, so it is compared before the statement is finalized.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    // The statement goes first: sqlite3_close refuses a connection that still has one open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// Several savers write the same records in one frame (quit: the data controller, then the hub): a
// value set to what the key holds is no change, so the second save commits nothing.
TEST(PlayerPrefs, SettingTheHeldValueIsNoChange) {
    TempFolder dir;
    PlayerPrefs p;
    ASSERT_TRUE(p.OpenFile(dir / "prefs.sqlite"));
    p.SetInt("i", 7);
    p.SetFloat("f", 0.5f);
    p.SetString("s", "same");
    ASSERT_TRUE(p.Save());
    // The values are compared with the cache, so setting the same three again leaves nothing to
    // save.
    p.SetInt("i", 7);
    p.SetFloat("f", 0.5f);
    p.SetString("s", "same");
    EXPECT_FALSE(p.hasUnsavedChanges());
    p.SetFloat("i", 7.0f);  // another kind is a change
    EXPECT_TRUE(p.hasUnsavedChanges());
    ASSERT_TRUE(p.Save());
    p.SetString("s", "other");
    EXPECT_TRUE(p.hasUnsavedChanges());
}

TEST(PlayerPrefs, KeysAndValuesAreDataNeverSql) {
    TempFolder dir;
    const std::string file = dir / "prefs.sqlite";
    // The keys hold SQL, quotes, nothing at all, letters outside ASCII and pattern characters; the
    // empty key is a key like the others.
    const std::string hostile[] = {"'); DROP TABLE prefs; --", "\"quoted\"", "", "ключ ✓", "a%_*?"};
    // The length keeps the text from ending at its inner NUL. 37 written characters and the
    // literal's closing NUL make 38, so the value must come back with both NULs.
    const std::string value("with\0nul and '; DELETE FROM prefs; --", 38);
    {
        PlayerPrefs p;
        ASSERT_TRUE(p.OpenFile(file));
        for (const auto& k : hostile) p.SetString(k, k + value);
        ASSERT_TRUE(p.Save());
    }
    PlayerPrefs p;
    ASSERT_TRUE(p.OpenFile(file));
    // Had two keys been taken for the same one, or the table been dropped, the count would differ.
    EXPECT_EQ(p.size(), std::size(hostile));
    for (const auto& k : hostile) EXPECT_EQ(p.GetString(k), k + value) << k;
}

// A row whose kind does not match its value is read for what it holds; one that holds nothing of
// the kind asked for reads as the default and is kept aside, so the next save cannot lose it.
TEST(PlayerPrefs, RowsWrittenByOthersAreReadForWhatTheyHoldAndUnreadableOnesKeptAside) {
    TempFolder dir;
    const std::string file = dir / "prefs.sqlite";
    // The value column has no declared type, so SQLite keeps each value as it was written: '12'
    // stays text although its row says integer.
    Sql(file,
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
        "INSERT INTO prefs VALUES('i', 0, 42), ('f', 1, 2), ('s', 2, 'x'),"
        "('textAsInt', 0, 'saved text'), ('intAsString', 2, 7), ('kind9', 9, 1), ('digits', 0, '12'),"
        "('big', 0, 4294967296), ('twelve', 0, 'twelve'), ('null', 2, NULL);");
    enum class As { Int, Float, String };
    // The order of the rows matters, because copies are numbered as unreadable values are met: big
    // gets 1, twelve 2, null 3 and intAsString 4. The key big is read twice: 4294967296 fits a
    // float but not a 32-bit integer.
    struct Case {
        const char* key;
        As as;
        const char* expected;  // the value read as text; null when the row reads as the default
    } cases[] = {
        {"i", As::Int, "42"},
        {"f", As::Float, "2.000000"},
        {"s", As::String, "x"},
        {"textAsInt", As::String, "saved text"},
        {"kind9", As::Int, "1"},
        {"digits", As::Int, "12"},
        {"big", As::Float, "4294967296.000000"},
        {"big", As::Int, nullptr},
        {"twelve", As::Int, nullptr},
        {"null", As::String, nullptr},
        {"intAsString", As::String, nullptr},
    };
    LogCapture log;
    {
        PlayerPrefs p;
        ASSERT_TRUE(p.OpenFile(file));
        EXPECT_TRUE(log.lines.empty()) << "rows are judged when they are read";
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            std::string read = c.as == As::Int     ? std::to_string(p.GetInt(c.key, -99))
                               : c.as == As::Float ? std::to_string(p.GetFloat(c.key, -99))
                                                   : p.GetString(c.key, "-99");
            // A default of -99 turned into text is "-99" for integers and strings, but
            // "-99.000000" for floats.
            EXPECT_EQ(read, c.expected ? c.expected : c.as == As::Float ? "-99.000000" : "-99");
            // An unreadable row still counts as present, so a caller can tell it from a missing
            // key.
            EXPECT_TRUE(p.HasKey(c.key));
        }
        // The four are textAsInt, kind9, digits and big read as a float. The row f holds an
        // integer under the float kind and passes without a warning.
        EXPECT_EQ(log.Count(LogType::Warning), 4) << "one line for each row read in spite of its kind";
        ASSERT_EQ(log.Count(LogType::Error), 4) << "one line for each row that could not be read";
        for (const auto& line : log.lines) {
            if (line.type != LogType::Error) continue;
            EXPECT_NE(line.message.find(file), std::string::npos) << line.message;
            EXPECT_NE(line.message.find("PlayerPrefs.damaged."), std::string::npos) << line.message;
        }
        // Overwriting them now loses nothing: the copies go into the same save.
        p.SetInt("twelve", 12);
        // The copy was made when the row was read, so replacing the row in the cache does not
        // touch it.
        p.SetString("null", "set");
        ASSERT_TRUE(p.Save());
    }
    EXPECT_EQ(ReadRow(file, "twelve").text, "12");
    // A copy is named by a fixed prefix, its number and the original key, and it keeps the row's
    // kind and value.
    EXPECT_EQ(ReadRow(file, "PlayerPrefs.damaged.2.twelve").kind, 0);
    EXPECT_EQ(ReadRow(file, "PlayerPrefs.damaged.2.twelve").text, "twelve");
    // Even a NULL is copied as NULL with its old kind, not turned into empty text.
    EXPECT_EQ(ReadRow(file, "PlayerPrefs.damaged.3.null").type, SQLITE_NULL);
    EXPECT_EQ(ReadRow(file, "PlayerPrefs.damaged.3.null").kind, 2);

    // The next run sees the copies, not as values, and does not copy the same row again.
    log.lines.clear();
    PlayerPrefs again;
    ASSERT_TRUE(again.OpenFile(file));
    EXPECT_FALSE(again.HasKey("PlayerPrefs.damaged.2.twelve"));
    EXPECT_EQ(again.keptAside().size(), 4u);
    // The row big was not overwritten, so it fails again in this run. The error names the existing
    // copy, number 1, and the list stays at four.
    EXPECT_EQ(again.GetInt("big", -1), -1);
    EXPECT_EQ(again.keptAside().size(), 4u);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_NE(log.lines.back().message.find("\"PlayerPrefs.damaged.1.big\""), std::string::npos);
}

TEST(PlayerPrefs, KeptCopiesAreFewAndTheNewestStay) {
    TempFolder dir;
    const std::string file = dir / "prefs.sqlite";
    PlayerPrefs p;
    ASSERT_TRUE(p.OpenFile(file));
    // There is nothing to copy for a missing key, so no name comes back.
    EXPECT_EQ(p.KeepAside("absent"), "");
    std::vector<std::string> names;
    for (int i = 1; i <= 6; ++i) {
        // A different text each time makes each round's value a new one to keep.
        p.SetString("k", "damaged " + std::to_string(i));
        names.push_back(p.KeepAside("k"));
        EXPECT_EQ(p.KeepAside("k"), names.back()) << "the same value is kept once";
        ASSERT_TRUE(p.Save());
    }
    EXPECT_EQ(names.back(), "PlayerPrefs.damaged.6.k");
    // Four copies are kept: after six, numbers 1 and 2 are gone and 3 to 6 remain. The numbering
    // goes on upward and does not reuse the freed ones.
    EXPECT_EQ(p.keptAside(), std::vector<std::string>(names.begin() + 2, names.end()));
    // The dropped copy has left the file too, not just the list in memory.
    EXPECT_EQ(ReadRow(file, names[1]).kind, -1);
    EXPECT_EQ(ReadRow(file, names[2]).text, "damaged 3");
    EXPECT_EQ(ReadRow(file, names[5]).text, "damaged 6");
    PlayerPrefs again;
    ASSERT_TRUE(again.OpenFile(file));
    EXPECT_EQ(again.keptAside(), p.keptAside());
    // Copies are not counted as values, so the key k is the one entry.
    EXPECT_EQ(again.size(), 1u);
}

// A way of spoiling the file at the given path, with the name shown when its case fails.
struct Unreadable {
    const char* name;
    void (*make)(const std::string& file);
};

const Unreadable UNREADABLE[] = {
    {"garbage", [](const std::string& f) { WriteFile(f, std::string(8192, '\x5a') + "not a database"); }},
    {"truncated",
     [](const std::string& f) {
         {
             PlayerPrefs p;
             p.OpenFile(f);
             // 400 strings of 200 characters make about 80,000 bytes, enough for many database
             // pages, so cutting the file in half takes away real content.
             for (int i = 0; i < 400; ++i) p.SetString("key" + std::to_string(i), std::string(200, 'v'));
             p.Save();
         }
         // Read after the block has closed the store, when the saved data is in the main file and
         // no longer in the log.
         std::string bytes = ReadFile(f);
         // A log left behind could supply the pages that the cut removes.
         std::filesystem::remove(f + "-wal");
         WriteFile(f, bytes.substr(0, bytes.size() / 2));
     }},
    {"other table shape", [](const std::string& f) { Sql(f, "CREATE TABLE prefs(name TEXT, data BLOB);"); }},
    {"garbage with a log beside it",
     [](const std::string& f) {
         WriteFile(f, std::string(8192, '\x5a'));
         WriteFile(f + "-wal", "the log of the damaged file");
     }},
};

TEST(PlayerPrefs, UnreadableFileIsMovedAsideAndAFreshStoreMade) {
    for (const Unreadable& c : UNREADABLE) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string file = dir / "prefs.sqlite";
        c.make(file);
        // Both files are read before the store opens them, for the comparison with the moved
        // copies.
        const std::string original = ReadFile(file);
        const std::string originalLog = ReadFile(file + "-wal");
        LogCapture log;
        {
            PlayerPrefs p;
            ASSERT_TRUE(p.OpenFile(file));
            EXPECT_TRUE(p.isPersistent());
            EXPECT_EQ(p.size(), 0u);
            p.SetInt("fresh", 1);
            EXPECT_TRUE(p.Save());
        }
        ASSERT_EQ(log.Count(LogType::Error), 1);
        // The quotes matter: the path is also the beginning of the .corrupt name, so a bare search
        // would match that name alone.
        EXPECT_NE(log.lines.back().message.find("\"" + file + "\""), std::string::npos) << log.lines.back().message;
        EXPECT_NE(log.lines.back().message.find(file + ".corrupt"), std::string::npos);
        // Compared inside EXPECT_TRUE so that a failure does not print thousands of bytes of
        // damaged file.
        EXPECT_TRUE(ReadFile(file + ".corrupt") == original) << "the damaged file is kept as it was";
        if (!originalLog.empty()) {
            // SQLite looks for a log under the database's name with -wal added, so this name keeps
            // the moved pair together.
            EXPECT_EQ(ReadFile(file + ".corrupt-wal"), originalLog) << "its log goes with it";
        }
        PlayerPrefs p;
        ASSERT_TRUE(p.OpenFile(file));
        EXPECT_EQ(p.GetInt("fresh"), 1);
    }
}

TEST(PlayerPrefs, SavesAfterDeleteAllKeepWhatTheyWrite) {
    TempFolder dir;
    const std::string file = dir / "prefs.sqlite";
    PlayerPrefs p;
    ASSERT_TRUE(p.OpenFile(file));
    p.SetInt("old", 1);
    ASSERT_TRUE(p.Save());
    // The clear belongs to the next save and must end with it. If the save after that repeated it,
    // b would vanish, since only a is written again there.
    p.DeleteAll();
    p.SetInt("a", 1);
    p.SetInt("b", 1);
    ASSERT_TRUE(p.Save());
    p.SetInt("a", 2);
    ASSERT_TRUE(p.Save());
    PlayerPrefs again;
    ASSERT_TRUE(again.OpenFile(file));
    EXPECT_EQ(again.GetInt("a"), 2);
    EXPECT_EQ(again.GetInt("b"), 1);
    EXPECT_FALSE(again.HasKey("old"));
}

TEST(PlayerPrefs, EarlierMovedFilesAreNotOverwritten) {
    TempFolder dir;
    const std::string file = dir / "prefs.sqlite";
    // The first name for a moved file is already taken, so the damaged file has to go to
    // .corrupt-2.
    WriteFile(file + ".corrupt", "first");
    WriteFile(file, std::string(4096, 'x'));
    PlayerPrefs p;
    ASSERT_TRUE(p.OpenFile(file));
    EXPECT_EQ(ReadFile(file + ".corrupt"), "first");
    EXPECT_EQ(ReadFile(file + ".corrupt-2"), std::string(4096, 'x'));
}

TEST(PlayerPrefs, FailedSaveKeepsTheChangesForTheNextSave) {
    TempFolder dir;
    const std::string file = dir / "prefs.sqlite";
    PlayerPrefs p;
    ASSERT_TRUE(p.OpenFile(file));
    // The table disappears behind the open store, so the save fails on a file that can still be
    // opened.
    Sql(file, "DROP TABLE prefs;");
    p.SetInt("kept", 5);
    LogCapture log;
    EXPECT_FALSE(p.Save());
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_NE(log.lines[0].message.find(file), std::string::npos);
    EXPECT_TRUE(p.hasUnsavedChanges());
    Sql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);");
    // Nothing is set again before this: the change that failed is still pending and goes in with
    // this save.
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(ReadRow(file, "kept").text, "5");
}

TEST(PlayerPrefs, GameStoreFallsBackToMemoryWhenTheFolderIsUnusable) {
    TempFolder dir;
    // A plain file takes the place of the folder, so no store file can be made inside it.
    const std::string blocker = dir / "not-a-folder";
    WriteFile(blocker, "x");
    LogCapture log;
    engine::Runtime rt;  // the game's store is the runtime's
    EXPECT_FALSE(PlayerPrefs::Open(blocker));
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_NE(log.lines[0].message.find(blocker), std::string::npos);
    PlayerPrefs& p = PlayerPrefs::Instance();
    // The failed Open leaves a working store in memory that says it is not persistent.
    EXPECT_FALSE(p.isPersistent());
    p.SetInt("still", 1);
    EXPECT_EQ(p.GetInt("still"), 1);

    // Opening again with a usable folder recovers the same store, and both missing folder levels
    // are created.
    EXPECT_TRUE(PlayerPrefs::Open(dir / "made/below"));
    EXPECT_TRUE(PlayerPrefs::Instance().isPersistent());
    EXPECT_EQ(PlayerPrefs::Instance().path(), dir / "made/below/prefs.sqlite");
}

TEST(PlayerPrefs, ChangesMadeBeforeOpeningStayAndWin) {
    TempFolder dir;
    const std::string file = dir / "prefs.sqlite";
    {
        PlayerPrefs p;
        p.OpenFile(file);
        p.SetInt("a", 1);
        p.SetInt("b", 1);
        p.Save();
    }
    PlayerPrefs p;
    // Set before any file is open, so it has to be merged with what the file holds: a keeps the
    // pending 2 over the stored 1, and b comes from the file.
    p.SetInt("a", 2);
    ASSERT_TRUE(p.OpenFile(file));
    EXPECT_EQ(p.GetInt("a"), 2);
    EXPECT_EQ(p.GetInt("b"), 1);
    // Opening does not save by itself; the early change still waits for a Save.
    EXPECT_TRUE(p.hasUnsavedChanges());

    // Another file: what came from the first one goes, the unsaved change stays.
    ASSERT_TRUE(p.OpenFile(dir / "other.sqlite"));
    EXPECT_FALSE(p.HasKey("b"));
    EXPECT_EQ(p.GetInt("a"), 2);
}

}  // namespace
