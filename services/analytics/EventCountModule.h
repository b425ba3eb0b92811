#pragma once
// How many times each event name was pushed, kept in the plain store under "EventCount." + name.
// Thread: main thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace Zorvo {

class IDataService;

class EventCountModule {
public:
    static constexpr std::string_view COUNT_PREFIX = "EventCount.";

    explicit EventCountModule(IDataService& data) : m_Data(data) {}

    static std::string GetSaveKey(std::string_view eventID);
    int32_t GetCount(std::string_view eventID) const;
    // Stores and returns the count after this push.
    int32_t IncreaseCount(std::string_view eventID);
    void ResetCount(std::string_view eventID);

private:
    // The key in a buffer kept between calls: counting a push allocates nothing once it has grown.
    const std::string& KeyOf(std::string_view eventID) const;

    IDataService& m_Data;
    mutable std::string m_Key;
};

}  // namespace Zorvo
