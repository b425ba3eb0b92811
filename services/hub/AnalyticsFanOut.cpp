/*
 * Runs each pushed event through counting, parameter filling and delivery to the modules, then
 * follows up on shown ads. The counts that Push stores through the event counter are the ones
 * AfterAdShown reads back, so counting has to come first. Both counting modules share the one
 * counter store given at construction.
 */
#include "services/hub/AnalyticsFanOut.h"

#include <string>

#include "services/analytics/EventCountModule.h"
#include "services/analytics/IAnalyticEvent.h"
#include "services/analytics/RetentionModule.h"

namespace Zorvo {

AnalyticsFanOut::AnalyticsFanOut(IDataService& counterStore, const ITimeServer& timeServer)
    : m_EventCount(std::make_unique<EventCountModule>(counterStore)),
      m_Retention(std::make_unique<RetentionModule>(counterStore, timeServer)) {}

// Defined here because the unique_ptr members need the complete module types to delete them, and
// the header only declares those.
AnalyticsFanOut::~AnalyticsFanOut() = default;

// A null module is dropped here, so the loops over the list need no check.
void AnalyticsFanOut::Add(std::unique_ptr<IAnalyticEvent> module) {
    if (module) m_ListAnalytics.push_back(std::move(module));
}

void AnalyticsFanOut::InitAll() {
    for (auto& module : m_ListAnalytics) module->Init();
}

void AnalyticsFanOut::Push(std::string_view eventName, std::string_view position, float value, ParamMap* param,
                           const ServiceData& serviceData) {
    PushCachedEvents();
    ParamMap own;
    ParamMap& map = param ? *param : own;
    map.Set("count", m_EventCount->IncreaseCount(eventName));
    map.Set("Dx", m_Retention->GetCountDate());
    map.Set("Dy", m_Retention->GetCountDay());
    map.Set("cumulative_revenue", serviceData.revTotalAd);
    if (!position.empty()) map.Set("position", std::string(position));
    // Custom parameters go in last, so one named "count" replaces the stored count in the map. An
    // entry whose function is empty is skipped, as calling it would throw.
    if (auto it = serviceData.dictCustomParams.find(eventName); it != serviceData.dictCustomParams.end() && it->second)
        for (const auto& [name, v] : it->second()) map.Set(name, v);
    for (auto& module : m_ListAnalytics) module->PushEvent(eventName, value, map);
    AfterAdShown(eventName);
}

void AnalyticsFanOut::AfterAdShown(std::string_view eventName) {
    const bool isFull = eventName == SHOW_FULL_AD;
    if (!isFull && eventName != SHOW_REWARD_AD) return;
    const int32_t full = m_EventCount->GetCount(SHOW_FULL_AD);
    const int32_t reward = m_EventCount->GetCount(SHOW_REWARD_AD);
    // Added up before the hooks run, so an ad event pushed from a hook cannot change it. With 7
    // interstitials and 3 rewarded ads it is 10, and a purchase report is due.
    const int32_t both = full + reward;
    if (pushEventMilestoneAd) {
        pushEventMilestoneAd(isFull ? RevAdType::INTER : RevAdType::REWARD, isFull ? full : reward);
        pushEventMilestoneAd(RevAdType::INTER_N_REWARD, both);
    }
    if (both % ADS_PER_PURCHASE_REPORT == 0) PushFBLogPurchase();
}

void AnalyticsFanOut::PushFBLogPurchase() {
    if (!m_FacebookSdk || !m_FacebookSdk->IsInitialized() || !getValueToSum) return;
    m_FacebookSdk->LogPurchase(getValueToSum(), PURCHASE_CURRENCY);
}

void AnalyticsFanOut::PushCachedEvents() {
    for (auto& module : m_ListAnalytics) module->PushCachedEvents();
}

void AnalyticsFanOut::SetUserProperty(std::string_view name, std::string_view property) {
    for (auto& module : m_ListAnalytics) module->SetUserProperty(name, property);
}

int32_t AnalyticsFanOut::GetCount(std::string_view eventName) const { return m_EventCount->GetCount(eventName); }

}  // namespace Zorvo
