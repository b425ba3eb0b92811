#pragma once
// The events an analytics module keeps while its SDK is not ready, in the order they were pushed.
// In memory only: what is cached when the application ends is lost.
//
//   cache.Add(eventName, value, param);
//   for (AnalyticEventData& e : cache.TakeAll()) PushEvent(e.eventName, e.value, e.param);
//
// Thread: main thread.
#include <string>
#include <string_view>
#include <vector>

#include "core/base/ParamMap.h"

namespace Zorvo {

struct AnalyticEventData {
    std::string eventName;
    float value = 1;
    // The parameters as they were when the event was pushed.
    ParamMap param;
};

class AnalyticEventCache {
public:
    void Add(std::string_view eventName, float value, const ParamMap& param) {
        m_Events.push_back({std::string(eventName), value, param});
    }
    // Empties the cache; what is pushed again while the SDK is still not ready comes back in.
    std::vector<AnalyticEventData> TakeAll() {
        std::vector<AnalyticEventData> taken;
        taken.swap(m_Events);
        return taken;
    }
    bool empty() const { return m_Events.empty(); }
    size_t size() const { return m_Events.size(); }
    const std::vector<AnalyticEventData>& events() const { return m_Events; }

private:
    std::vector<AnalyticEventData> m_Events;
};

}  // namespace Zorvo
