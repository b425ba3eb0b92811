// Saves handed to the store's save thread: the caller goes on, the commits land in order, and what a
// commit could not write goes into the next one.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/StoreFile.h"
#include "support/TempFolder.h"

using engine::LogType;
using engine::PlayerPrefs;
using support::LogCapture;
using support::ReadRow;
using support::Sql;
using support::TempFolder;

namespace {

// Tickets the save listener heard, on the save thread.
struct HeardTickets {
    std::mutex mutex;
    std::vector<uint64_t> tickets;
    // Returns a copy made under the lock and leaves the list as it is.
    std::vector<uint64_t> Take() {
        std::lock_guard lock(mutex);
        return tickets;
    }
};

TEST(PlayerPrefsBackground, AFailedCommitGoesUnderTheNextSoNoLaterOneLandsWithoutIt) {
    TempFolder dir;
    const std::string file = dir / PlayerPrefs::FILE_NAME;
    PlayerPrefs p;
    ASSERT_TRUE(p.OpenFile(file));
    HeardTickets heard;
    // The save thread calls this while the test goes on, hence the lock around the list.
    p.SetSaveListener([&heard](uint64_t ticket) {
        std::lock_guard lock(heard.mutex);
        heard.tickets.push_back(ticket);
    });
    p.SetBackgroundSaves(true);

    p.SetInt("a", 1);
    EXPECT_TRUE(p.Save());
    // Tickets number the saves from 1. lastSaveTicket is the latest one handed over, savedTicket
    // the latest one that landed.
    EXPECT_EQ(p.lastSaveTicket(), 1u);
    EXPECT_TRUE(p.WaitForSaves());
    EXPECT_EQ(p.savedTicket(), 1u);
    EXPECT_EQ(ReadRow(file, "a").text, "1");

    // Removing the table from outside makes the next commit fail while the store still has the
    // file open.
    Sql(file, "DROP TABLE prefs;");
    LogCapture log;
    p.SetInt("b", 2);
    p.DeleteKey("a");
    EXPECT_TRUE(p.Save()) << "no commit known to have failed yet";
    EXPECT_FALSE(p.WaitForSaves());
    EXPECT_TRUE(p.isWaitingToSave());
    EXPECT_EQ(p.GetInt("b"), 2) << "reads see the cache";
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_NE(log.lines[0].message.find(file), std::string::npos);
    // Ticket 2 failed, so the mark stays at 1.
    EXPECT_EQ(p.savedTicket(), 1u);

    // The row for a is put back so that the delete from the failed commit has something to remove;
    // otherwise its absence at the end would prove nothing.
    Sql(file,
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
        "INSERT INTO prefs VALUES('a', 0, 1);");
    p.SetInt("c", 3);
    // The false result is about ticket 2. The new change is still handed over, as ticket 3,
    // together with the value of b and the delete that ticket 2 could not write.
    EXPECT_FALSE(p.Save()) << "the last commit failed";
    EXPECT_TRUE(p.WaitForSaves());
    EXPECT_FALSE(p.isWaitingToSave());
    EXPECT_FALSE(p.hasUnsavedChanges());
    EXPECT_EQ(ReadRow(file, "b").text, "2");
    EXPECT_EQ(ReadRow(file, "c").text, "3");
    // A kind of -1 stands for a row that is not there.
    EXPECT_EQ(ReadRow(file, "a").kind, -1) << "the failed commit's delete went in too";
    EXPECT_EQ(p.savedTicket(), 3u);
    // The listener hears of commits that landed, so the failed ticket 2 is missing from the list.
    EXPECT_EQ(heard.Take(), (std::vector<uint64_t>{1, 3}));
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST(PlayerPrefsBackground, ClosingTheStoreFinishesWhatWasHandedOver) {
    struct Case {
        const char* what;
        void (*close)(PlayerPrefs& p, const std::string& file);  // null: the store is destroyed
    } cases[] = {
        {"destroyed", nullptr},
        {"back to saving in the frame", [](PlayerPrefs& p, const std::string&) { p.SetBackgroundSaves(false); }},
        {"opened again", [](PlayerPrefs& p, const std::string& file) { EXPECT_TRUE(p.OpenFile(file)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string file = dir / PlayerPrefs::FILE_NAME;
        {
            PlayerPrefs p;
            ASSERT_TRUE(p.OpenFile(file));
            p.SetBackgroundSaves(true);
            // Nothing waits between these saves, so closing can meet some that are handed over but
            // not yet committed.
            for (int i = 1; i <= 20; ++i) {
                p.SetInt("n", i);
                p.SetString("s" + std::to_string(i), "v");
                p.Save();
            }
            // Without a close function the store is destroyed at the end of this block, and only
            // the reopened file can show the result.
            if (c.close) {
                c.close(p, file);
                EXPECT_EQ(p.GetInt("n"), 20);
                EXPECT_FALSE(p.hasUnsavedChanges());
            }
        }
        PlayerPrefs after;
        ASSERT_TRUE(after.OpenFile(file));
        EXPECT_EQ(after.GetInt("n"), 20);
        // Twenty strings and the one counter that every round overwrote.
        EXPECT_EQ(after.size(), 21u);
    }
}

}  // namespace
