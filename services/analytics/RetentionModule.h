#pragma once
// The retention day counts every analytics event carries: "Dx", the number of distinct calendar days on
// which the server clock was read, and "Dy", the whole days from the first reading to the latest, plus
// one. Kept in the plain store ("Retention.FirstTime", "Retention.LastTime" as decimal local-time ticks;
// "Retention.CountDate", "Retention.CountDay").
//
//   RetentionModule retention(dataNormal, timeServer);
//   retention.UpdateTimeNow();       // after each successful time-server request
//   map.Set("Dx", retention.GetCountDate());
//
// Policy: both counts are 1 until the first update of a run; the stored counts are read only by
// UpdateTimeNow. A reading on another calendar day than the last one adds a day to Dx; Dy follows the
// days since the first reading, except that a time before the first reading (a clock moved back) keeps
// the stored Dy. Failure: a stored time or count that cannot be read is replaced by the current time or
// 1, with a warning naming the key. Thread: main thread.
#include <cstdint>
#include <string_view>

#include "platform/engine/DateTime.h"

namespace Zorvo {

class IDataService;
class ITimeServer;

class RetentionModule {
public:
    static constexpr std::string_view FIRST_TIME_KEY = "Retention.FirstTime";
    static constexpr std::string_view LAST_TIME_KEY = "Retention.LastTime";
    static constexpr std::string_view COUNT_DATE_KEY = "Retention.CountDate";
    static constexpr std::string_view COUNT_DAY_KEY = "Retention.CountDay";

    RetentionModule(IDataService& data, const ITimeServer& time) : m_Data(data), m_Time(time) {}

    void UpdateTimeNow();
    int32_t GetCountDate() const { return m_CountDate; }
    int32_t GetCountDay() const { return m_CountDay; }

private:
    engine::DateTime ReadTime(std::string_view key, engine::DateTime fallback) const;
    int32_t ReadCount(std::string_view key) const;

    IDataService& m_Data;
    const ITimeServer& m_Time;
    engine::DateTime m_FirstTime;
    engine::DateTime m_LastTime;
    int32_t m_CountDate = 1;
    int32_t m_CountDay = 1;
};

}  // namespace Zorvo
