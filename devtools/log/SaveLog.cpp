#include "devtools/log/SaveLog.h"

#include <deque>
#include <mutex>

#include "platform/engine/DateTime.h"
#include "platform/engine/WallClock.h"

namespace Zorvo {

namespace {

constexpr std::string_view CUT_MARK = "... (cut)";

// Cuts at a UTF-8 character boundary, so the kept text stays readable.
void Bound(std::string& text) {
    if (text.size() <= SaveLog::MAX_FIELD_BYTES) return;
    size_t keep = SaveLog::MAX_FIELD_BYTES - CUT_MARK.size();
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    text.resize(keep);
    text += CUT_MARK;
}

// The system clock, not the installed one: a listener may run on any thread, and a clock that follows the
// frame loop may only be read on the main thread.
std::string CaptureTime() {
    auto now = engine::DateTime::FromTicks(engine::SystemWallClock().UtcTicksNow(), engine::DateTimeKind::Utc);
    return now ? now->ToLocal().ToString() : std::string();
}

size_t TextBytes(const Logs& log) { return log.condition.size() + log.stackTrace.size() + log.dateTime.size(); }

}  // namespace

struct SaveLog::Store {
    mutable std::mutex mutex;
    std::deque<Logs> entries;
    size_t textBytes = 0;
    size_t dropped = 0;

    void Add(Logs log) {
        Bound(log.condition);
        Bound(log.stackTrace);
        const size_t bytes = TextBytes(log);
        std::lock_guard lock(mutex);
        entries.push_back(std::move(log));
        textBytes += bytes;
        while (entries.size() > MAX_ENTRIES || textBytes > MAX_TEXT_BYTES) {
            textBytes -= TextBytes(entries.front());
            entries.pop_front();
            ++dropped;
        }
    }
};

SaveLog::SaveLog() : m_store(std::make_shared<Store>()) {}
SaveLog::~SaveLog() = default;

void SaveLog::AddLog(Logs log) { m_store->Add(std::move(log)); }

std::vector<Logs> SaveLog::GetLog() const {
    std::lock_guard lock(m_store->mutex);
    return {m_store->entries.begin(), m_store->entries.end()};
}

size_t SaveLog::size() const {
    std::lock_guard lock(m_store->mutex);
    return m_store->entries.size();
}

size_t SaveLog::droppedCount() const {
    std::lock_guard lock(m_store->mutex);
    return m_store->dropped;
}

void SaveLog::Clear() {
    std::lock_guard lock(m_store->mutex);
    m_store->entries.clear();
    m_store->textBytes = 0;
    m_store->dropped = 0;
}

LogCapture::LogCapture(SaveLog& log) {
    // The listener holds the store itself: the engine may still be inside a call to it on another thread
    // when this capture or the SaveLog ends.
    m_token = engine::Log::Subscribe(
        [store = log.m_store](const std::string& message, const std::string& stackTrace, engine::LogType type) {
            store->Add({message, stackTrace, type, CaptureTime()});
        });
}

LogCapture::~LogCapture() { engine::Log::Unsubscribe(m_token); }

}  // namespace Zorvo
