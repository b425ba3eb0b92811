/*
 * Keeps a counter per event name in the data service, reading and writing it there on each call so
 * that no count is held in memory.
 */
#include "services/analytics/EventCountModule.h"

#include <limits>

#include "core/data/storage/IDataService.h"

namespace Zorvo {

std::string EventCountModule::GetSaveKey(std::string_view eventID) {
    std::string key(COUNT_PREFIX);
    key += eventID;
    return key;
}

// The reference points at the shared buffer, and the next call overwrites it: use one key before
// asking for another.
const std::string& EventCountModule::KeyOf(std::string_view eventID) const {
    m_Key.assign(COUNT_PREFIX);
    m_Key += eventID;
    return m_Key;
}

int32_t EventCountModule::GetCount(std::string_view eventID) const { return m_Data.GetInt(KeyOf(eventID), 0); }

int32_t EventCountModule::IncreaseCount(std::string_view eventID) {
    const std::string& key = KeyOf(eventID);
    int32_t count = m_Data.GetInt(key, 0);
    // Saturate instead of wrapping to a negative count.
    if (count < std::numeric_limits<int32_t>::max()) ++count;
    m_Data.SetInt(key, count);
    return count;
}

// Stores 0 instead of removing the key; GetCount then answers as for a name never pushed.
void EventCountModule::ResetCount(std::string_view eventID) { m_Data.SetInt(KeyOf(eventID), 0); }

}  // namespace Zorvo
