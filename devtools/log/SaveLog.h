#pragma once
// The game's own log kept in memory, for the support mail's log file and the developer menu.
//
//   SaveLog log;
//   LogCapture capture(log);             // every engine log line from now on, from any thread
//   for (const Logs& entry : log.GetLog()) file << entry.dateTime << " " << entry.condition << "\n";
//
// Policy: entries in the order they were added. Memory is bounded: at most MAX_ENTRIES entries and
// MAX_TEXT_BYTES of text in all; beyond either, the oldest entries go first (droppedCount() says how many
// went). One message or stack trace longer than MAX_FIELD_BYTES is cut there, ending in "... (cut)".
// Failure: none; a capture never logs (that would feed itself).
// Thread: AddLog, GetLog and the rest may be called from any thread at once. The engine calls log
// listeners on whatever thread logs, so the list is guarded by a lock; GetLog hands out a copy rather than
// the live list for the same reason. A capture keeps the list's storage alive while a listener call may
// still be running, so ending either one while another thread logs is safe.
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/data/storage/Fields.h"
#include "platform/engine/Log.h"

namespace Zorvo {

// One captured log entry.
struct Logs {
    std::string condition;
    std::string stackTrace;
    engine::LogType type = engine::LogType::Log;
    // When it was captured, local time: "2024-03-05 14:07:09".
    std::string dateTime;

    static constexpr auto Fields() {
        return std::tuple{Field{"condition", &Logs::condition}, Field{"stackTrace", &Logs::stackTrace},
                          Field{"type", &Logs::type}, Field{"dateTime", &Logs::dateTime}};
    }
};

class SaveLog {
public:
    static constexpr size_t MAX_ENTRIES = 2000;
    static constexpr size_t MAX_TEXT_BYTES = size_t{4} << 20;
    static constexpr size_t MAX_FIELD_BYTES = size_t{16} << 10;

    SaveLog();
    ~SaveLog();
    SaveLog(const SaveLog&) = delete;
    SaveLog& operator=(const SaveLog&) = delete;

    void AddLog(Logs log);
    // A copy of the entries, oldest first.
    std::vector<Logs> GetLog() const;
    size_t size() const;
    // Entries let go to keep within the bounds since the start (or the last Clear).
    size_t droppedCount() const;
    void Clear();

private:
    friend class LogCapture;
    struct Store;
    std::shared_ptr<Store> m_store;
};

// While it lives, every line of the engine log is added to a SaveLog, stamped with the local time of the
// system clock (real time even in a run on the virtual clock: the frame clock is the main thread's).
class LogCapture {
public:
    explicit LogCapture(SaveLog& log);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

private:
    int m_token = 0;
};

}  // namespace Zorvo
