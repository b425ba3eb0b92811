// The file cannot be written for a while: nothing saved is hidden, nothing changed is lost, and the
// log says so once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/PlayerPrefs.h"
#include "support/FolderFaults.h"
#include "support/LogCapture.h"
#include "support/StoreFile.h"
#include "support/TempFolder.h"
#include "tests/platform/engine/prefs/SleepCounter.h"

using engine::LogType;
using engine::PlayerPrefs;
using support::FolderFaults;
using support::LogCapture;
using support::TempFolder;

namespace {

using Fault = FolderFaults::Fault;

// Each comparison adds 0 or 1: a line counts when it has the given type and holds the text
// anywhere in its message.
int CountContaining(const LogCapture& log, LogType type, const std::string& text) {
    int n = 0;
    for (const auto& l : log.lines) n += l.type == type && l.message.find(text) != std::string::npos;
    return n;
}

// The store as one start of the game leaves it: "level" 20 and "name" saved.
void SavedCleanly(const TempFolder& dir) {
    // The store closes on return, before the caller sets a fault on the folder.
    PlayerPrefs p;
    ASSERT_TRUE(p.OpenFile(dir / PlayerPrefs::FILE_NAME));
    p.SetInt("level", 20);
    p.SetString("name", "kept");
    ASSERT_TRUE(p.Save());
}

// The same, as a killed game leaves it: the latest save still in the log beside the file, with or
// without the log's shared index.
void LeftByACrash(const TempFolder& dir, bool withIndex) {
    // The crash is staged in a subfolder and its files are then copied out. The file itself holds
    // level 1 and the log beside it level 20, so a reader that passed over the log would show the
    // older level.
    const std::string running = dir / "running";
    std::filesystem::create_directory(running);
    const std::string source = running + "/" + PlayerPrefs::FILE_NAME;
    {
        // Closing this first store moves its save out of the log into the file itself.
        PlayerPrefs p;
        ASSERT_TRUE(p.OpenFile(source));
        p.SetInt("level", 1);
        p.SetString("name", "kept");
        ASSERT_TRUE(p.Save());
    }
    // This store stays open while the files are copied: a normal close would fold the log into the
    // file and remove it.
    PlayerPrefs p;
    ASSERT_TRUE(p.OpenFile(source));
    p.SetInt("level", 20);
    ASSERT_TRUE(p.Save());
    const std::string file = dir / PlayerPrefs::FILE_NAME;
    std::filesystem::copy_file(source, file);
    std::filesystem::copy_file(source + "-wal", file + "-wal");
    // SQLite normally builds a missing index beside the file, which a read-only folder does not
    // allow, so the log alone is a case of its own.
    if (withIndex) std::filesystem::copy_file(source + "-shm", file + "-shm");
    // An empty log would turn this into the cleanly closed case without anyone noticing.
    ASSERT_GT(std::filesystem::file_size(file + "-wal"), 0u);
}

TEST(PlayerPrefsFaults, FileThatCannotBeWrittenAtOpenIsReadAndSavedOnceItCan) {
    struct Case {
        const char* what;
        Fault fault;
        std::function<void(const TempFolder&)> make;
    } cases[] = {
        {"read-only folder", Fault::ReadOnly, SavedCleanly},
        {"read-only folder, a crash's log and its index", Fault::ReadOnly, [](auto& d) { LeftByACrash(d, true); }},
        {"read-only folder, a crash's log alone", Fault::ReadOnly, [](auto& d) { LeftByACrash(d, false); }},
        {"full disk", Fault::DiskFull, SavedCleanly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        // The files have to be made before the fault is set, since making them writes to the same
        // folder.
        c.make(dir);
        const std::string file = dir / PlayerPrefs::FILE_NAME;
        FolderFaults faults(dir.path);
        faults.Set(c.fault);
        LogCapture log;
        {
            PlayerPrefs p;
            // Opening succeeds although nothing can be written: the saved values are loaded and
            // changes are held in memory.
            EXPECT_TRUE(p.OpenFile(file));
            EXPECT_TRUE(p.isReadOnly());
            EXPECT_EQ(p.GetInt("level"), 20) << "the saved progress is played";
            EXPECT_EQ(p.GetString("name"), "kept");
            ASSERT_EQ(log.Count(LogType::Error), 1);
            EXPECT_EQ(CountContaining(log, LogType::Error, "progress cannot be saved"), 1) << log.lines[0].message;

            p.SetInt("level", 21);
            EXPECT_FALSE(p.Save());
            // Both saves fail within the incident already logged at open, so the error count below
            // stays at 1.
            EXPECT_FALSE(p.Save());
            EXPECT_TRUE(p.isWaitingToSave());
            EXPECT_EQ(log.Count(LogType::Error), 1) << "the incident was told once";

            // Nothing opens the file again after this; the next Save has to regain write access by
            // itself.
            faults.Set(Fault::None);
            p.SetInt("level", 22);
            EXPECT_TRUE(p.Save());
            EXPECT_FALSE(p.isWaitingToSave());
            EXPECT_TRUE(p.isPersistent());
            EXPECT_EQ(CountContaining(log, LogType::Log, "works again"), 1);
        }
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_FALSE(std::filesystem::exists(file + ".corrupt")) << "a readable file is never moved aside";
        // The first store is closed by now, so these values come from the file. Level 22 replaced
        // the 21 that could not be saved.
        PlayerPrefs after;
        ASSERT_TRUE(after.OpenFile(file));
        EXPECT_EQ(after.GetInt("level"), 22);
        EXPECT_EQ(after.GetString("name"), "kept");
    }
}

TEST(PlayerPrefsFaults, FailingSavesKeepTheirChangesAndAreToldOncePerIncident) {
    struct Case {
        const char* what;
        // Each case begins its fault when called and returns the function that ends it, so the
        // loop below can cause the same incident twice.
        std::function<std::function<void()>(const std::string& file, FolderFaults& faults)> start;  // returns the end
    } cases[] = {
        {"another process holds the file",
         [](const std::string& file, FolderFaults&) {
             // The returned function shares ownership of the lock, which keeps it held after this
             // lambda returns and until Release is called.
             auto lock = std::make_shared<support::HeldWriteLock>(file);
             EXPECT_TRUE(lock->held);
             return [lock] { lock->Release(); };
         }},
        {"the disk is full",
         [](const std::string&, FolderFaults& faults) {
             faults.Set(Fault::DiskFull);
             return [&faults] { faults.Set(Fault::None); };
         }},
    };
    for (const Case& c : cases) {
        for (const bool background : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (background ? ", saving in the background" : ""));
            TempFolder dir;
            const std::string file = dir / PlayerPrefs::FILE_NAME;
            FolderFaults faults(dir.path);
            PlayerPrefs p;
            ASSERT_TRUE(p.OpenFile(file));
            p.SetBackgroundSaves(background);
            // In the background a Save hands over; the outcome is known once the save thread is done.
            auto save = [&p] {
                const bool handed = p.Save();
                return p.isSavingInBackground() ? p.WaitForSaves() : handed;
            };
            // One good save comes first, so the failures below begin from a store known to work,
            // and this save leaves nothing in the log capture.
            p.SetInt("a", 1);
            ASSERT_TRUE(save());

            LogCapture log;
            std::function<void()> end = c.start(file, faults);
            // Put in place just before the failing saves. The three together may sleep for at most
            // 15000 microseconds, 5 milliseconds each on average.
            prefs_test::SleepCounter sleeps;
            for (int i = 2; i <= 4; ++i) {
                p.SetInt("a", i);
                EXPECT_FALSE(save());
                EXPECT_EQ(p.GetInt("a"), i) << "reads see the cache";
            }
            // A save runs inside a frame: it gives up at once rather than wait for the file.
            EXPECT_LE(prefs_test::SleepCounter::Slept(), 3 * 5'000) << "microseconds waited in three saves";
            EXPECT_TRUE(p.isWaitingToSave());
            ASSERT_EQ(log.Count(LogType::Error), 1) << "one line per incident, not per save";
            EXPECT_NE(log.lines[0].message.find(file), std::string::npos);
            end();
            // No value is set before this save: the 4 left over from the failed ones is what has
            // to reach the file.
            EXPECT_TRUE(save());
            EXPECT_FALSE(p.hasUnsavedChanges());
            EXPECT_EQ(CountContaining(log, LogType::Log, "works again"), 1);
            EXPECT_EQ(support::ReadRow(file, "a").text, "4");

            // A later incident is told again.
            end = c.start(file, faults);
            // The successful save closed the first incident, so this failure counts as a new one
            // and brings the second error line.
            p.SetInt("a", 5);
            EXPECT_FALSE(save());
            EXPECT_EQ(log.Count(LogType::Error), 2);
            // The fault is lifted before the store closes at the end of the loop body.
            end();
        }
    }
}

}  // namespace
