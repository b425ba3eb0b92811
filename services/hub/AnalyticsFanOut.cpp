#include "services/hub/AnalyticsFanOut.h"

#include <string>

#include "services/analytics/EventCountModule.h"
#include "services/analytics/IAnalyticEvent.h"
#include "services/revenue/ServiceData.h"

namespace Zorvo {

AnalyticsFanOut::AnalyticsFanOut(IDataService& counterStore)
    : m_EventCount(std::make_unique<EventCountModule>(counterStore)) {}

AnalyticsFanOut::~AnalyticsFanOut() = default;

void AnalyticsFanOut::Add(std::unique_ptr<IAnalyticEvent> module) {
    if (module) m_ListAnalytics.push_back(std::move(module));
}

void AnalyticsFanOut::InitAll() {
    for (auto& module : m_ListAnalytics) module->Init();
}

void AnalyticsFanOut::Push(std::string_view eventName, std::string_view position, float value, const ParamMap* param,
                           const ServiceData& serviceData) {
    PushCachedEvents();
    ParamMap map = param ? *param : ParamMap{};
    map.Set("count", m_EventCount->IncreaseCount(eventName));
    // Day counters stay at their first-day values until a server time has been read.
    map.Set("Dx", int32_t{1});
    map.Set("Dy", int32_t{1});
    map.Set("cumulative_revenue", serviceData.revTotalAd);
    if (!position.empty()) map.Set("position", std::string(position));
    if (auto it = serviceData.dictCustomParams.find(eventName); it != serviceData.dictCustomParams.end())
        for (const auto& [name, v] : it->second()) map.Set(name, v);
    for (auto& module : m_ListAnalytics) module->PushEvent(eventName, value, map);
}

void AnalyticsFanOut::PushCachedEvents() {
    for (auto& module : m_ListAnalytics) module->PushCachedEvents();
}

void AnalyticsFanOut::SetUserProperty(std::string_view name, std::string_view property) {
    for (auto& module : m_ListAnalytics) module->SetUserProperty(name, property);
}

int32_t AnalyticsFanOut::GetCount(std::string_view eventName) const { return m_EventCount->GetCount(eventName); }

}  // namespace Zorvo
