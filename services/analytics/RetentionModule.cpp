/*
 * Turns one clock reading into two day counters and writes them back to the data service in the
 * same call. UpdateTimeNow loads the stored times and counts through two checked readers, which
 * swap an unusable value for a usable one, then advances the counts and saves them. The getters
 * return what the latest update left in memory.
 */
#include "services/analytics/RetentionModule.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/data/storage/IDataService.h"
#include "core/data/storage/NumberText.h"
#include "platform/engine/Log.h"
#include "services/time/ITimeServer.h"

namespace Zorvo {

namespace {

constexpr int32_t MAX_COUNT = 1'000'000'000;

std::string TickText(engine::DateTime t) { return std::to_string(t.ticks()); }

}  // namespace

engine::DateTime RetentionModule::ReadTime(std::string_view key, engine::DateTime fallback) const {
    const std::string text = m_Data.GetString(key, TickText(fallback));
    int64_t ticks = 0;
    // Two checks can fail here, the text as a number and the number as a time; both end in the
    // warning below.
    if (NumberText::Parse(text, ticks))
        if (auto t = engine::DateTime::FromTicks(ticks, engine::DateTimeKind::Local)) return *t;
    engine::Log::Warning("Retention: " + std::string(key) + " holds \"" + text +
                         "\", which is no time; the current time is used");
    return fallback;
}

int32_t RetentionModule::ReadCount(std::string_view key) const {
    const int32_t count = m_Data.GetInt(key, 1);
    if (count >= 1 && count <= MAX_COUNT) return count;
    engine::Log::Warning("Retention: " + std::string(key) + " holds " + std::to_string(count) +
                         ", which is no day count; counting from 1");
    return 1;
}

void RetentionModule::UpdateTimeNow() {
    const engine::DateTime now = m_Time.GetTimeNowToLocal().ToLocal();
    engine::DateTime first = now;
    engine::DateTime last = now;
    // Without a first time, `last` stays equal to `now`, so the date check below adds nothing and
    // a new player starts at 1.
    if (!m_Data.HasKey(FIRST_TIME_KEY)) {
        m_Data.SetString(FIRST_TIME_KEY, TickText(now));
        m_Data.SetString(LAST_TIME_KEY, TickText(now));
    } else {
        first = ReadTime(FIRST_TIME_KEY, now);
        last = ReadTime(LAST_TIME_KEY, now);
    }
    m_FirstTime = first;
    m_LastTime = last;
    m_CountDate = ReadCount(COUNT_DATE_KEY);
    m_CountDay = ReadCount(COUNT_DAY_KEY);

    // A change of date adds one however long the gap: last read on the 3rd, now the 7th, a count
    // of 4 becomes 5.
    if (!last.IsSameDate(now)) m_CountDate = std::min(m_CountDate + 1, MAX_COUNT);
    m_Data.SetString(LAST_TIME_KEY, TickText(now));
    const int64_t days = now.WholeDaysSince(first);
    // Capped in 64 bits before the cast: 0 days gives 1, 6 days give 7.
    if (days >= 0) m_CountDay = static_cast<int32_t>(std::min<int64_t>(days + 1, MAX_COUNT));
    m_Data.SetInt(COUNT_DATE_KEY, m_CountDate);
    m_Data.SetInt(COUNT_DAY_KEY, m_CountDay);
}

}  // namespace Zorvo
