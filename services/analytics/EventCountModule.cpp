#include "services/analytics/EventCountModule.h"

#include <limits>

#include "core/data/storage/IDataService.h"

namespace Zorvo {

std::string EventCountModule::GetSaveKey(std::string_view eventID) {
    std::string key(COUNT_PREFIX);
    key += eventID;
    return key;
}

int32_t EventCountModule::GetCount(std::string_view eventID) const { return m_Data.GetInt(GetSaveKey(eventID), 0); }

int32_t EventCountModule::IncreaseCount(std::string_view eventID) {
    std::string key = GetSaveKey(eventID);
    int32_t count = m_Data.GetInt(key, 0);
    // Saturate instead of wrapping to a negative count.
    if (count < std::numeric_limits<int32_t>::max()) ++count;
    m_Data.SetInt(key, count);
    return count;
}

void EventCountModule::ResetCount(std::string_view eventID) { m_Data.SetInt(GetSaveKey(eventID), 0); }

}  // namespace Zorvo
