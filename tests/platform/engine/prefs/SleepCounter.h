#pragma once
// Counts the time SQLite asks to sleep (it waits for a locked file that way) instead of sleeping, for
// the preference tests.
#include <sqlite3.h>

namespace prefs_test {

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

}  // namespace prefs_test
