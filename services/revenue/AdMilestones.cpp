/*
 * Pushes an ad-count event when a count is a multiple of one of its class's numbers, carrying the
 * revenue that class earned since the same event's previous push. Only the numbers are held here,
 * copied from the event sheet; the totals, the marks and the push action are read from ServiceData
 * at each call. The current ad's revenue is therefore in the amount only if
 * ServiceData::OnAdRevenue ran before the count was handed in.
 */
#include "services/revenue/AdMilestones.h"

#include <cmath>
#include <string>

#include "core/data/storage/NumberText.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/revenue/AdjustAnalyticEventConfig.h"
#include "services/revenue/ServiceData.h"

namespace Zorvo {

void AdMilestones::InitMilestoneAd(const AdjustAnalyticEventConfig* config) {
    // A null config leaves the numbers of an earlier call in place.
    if (config) m_DictListMilestoneAd = config->GetListMilestone();
}

void AdMilestones::PushEventMilestoneAd(RevAdType adType, int32_t count) {
    if (count <= 0) return;
    const auto found = m_DictListMilestoneAd.find(adType);
    if (found == m_DictListMilestoneAd.end() || found->second.empty()) return;
    const std::vector<int32_t>& numbers = found->second;
    const std::string_view prefix = ServiceData::GetPrefixEvent(adType);
    for (const int32_t milestone : numbers) {
        // With numbers 5 and 10, count 10 pushes both events and count 15 only the first. The test
        // for 0 comes first because a remainder by 0 is undefined.
        if (milestone <= 0 || count % milestone != 0) continue;
        const std::string name = std::string(prefix) + std::to_string(milestone);
        const float amount = m_ServiceData.GetValueToSumRevAd(adType, milestone);
        engine::Log::Info(name + " valueToSum:" + NumberText::Float(amount));
        engine::Log::Info(name + " lastRev:" + NumberText::Float(m_ServiceData.GetDictMilestoneAd(adType)[milestone]));
        if (const ServiceData::PushEventAction& push = m_ServiceData.pushEventAction()) push(name, amount, nullptr);
        // The mark moves even when no push action is set, so that revenue is not carried into a
        // later event. It has to follow the reading of the amount, which would otherwise be 0.
        m_ServiceData.SetValueToSumRevAd(adType, milestone);
    }
}

int32_t AdMilestones::GetMilestone(int32_t number) {
    // For 250, 250 / 10 is 25, so power becomes 100, and 250 / 100 is 2, which ends the loop. The
    // largest 32-bit number stops at 1,000,000,000, so the cast below loses nothing; 0 and
    // negative numbers give 10.
    int64_t power = 10;
    while (number / power > 9) power *= 10;
    return static_cast<int32_t>(power);
}

void AdMilestones::SetRevAllAd(float value) {
    // NaN compares false with 0, so the sign test alone would let it through.
    if (!std::isfinite(value) || value < 0) {
        engine::Log::Error("Total ad revenue " + NumberText::Float(value) +
                           " refused: not an amount of 0 dollars or more; it stays at " +
                           NumberText::Float(m_ServiceData.revTotalAd));
        return;
    }
    m_ServiceData.revTotalAd = value;
}

float AdMilestones::GetRevAllAd() const { return m_ServiceData.revTotalAd; }

float AdMilestones::GetValueToSum() { return GetValueToSum(engine::PlayerPrefs::Instance()); }

float AdMilestones::GetValueToSum(engine::PlayerPrefs& prefs) { return m_ServiceData.GetValueToSum(prefs); }

}  // namespace Zorvo
