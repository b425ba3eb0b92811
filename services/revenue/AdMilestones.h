#pragma once
// The ad-count milestones: "rev_inter_5" pushed at every 5th shown interstitial, "rev_reward_10" at every
// 10th rewarded ad, "rev_inter_n_reward_10" at every 10th of both together, each with its class's
// revenue since that same event was last pushed. The numbers come from the event sheet.
//
//   AdMilestones milestones(serviceData);
//   milestones.InitMilestoneAd(config.adjustEventConfig.get());
//   milestones.PushEventMilestoneAd(RevAdType::INTER, shownInterstitials);  // after "show_full_ad"
//
// Policy: events go through the record's push action (the hub's PushEvent), each followed by moving its
// mark in the record to the class's revenue now; a count that is a multiple of several numbers pushes
// each, in sheet order. Banner counts are never given, so "rev_banner_" events never fire.
// Failure: a count of 0 or less, a class without numbers, or no sheet at all pushes nothing; a number
// of 0 or less (never read from a sheet) is passed over. The record must outlive this object.
// Thread: main thread.
#include <cstdint>
#include <map>
#include <vector>

#include "services/revenue/RevAdType.h"

namespace engine {
class PlayerPrefs;
}

namespace Zorvo {

class ServiceData;
struct AdjustAnalyticEventConfig;

class AdMilestones {
public:
    explicit AdMilestones(ServiceData& serviceData) : m_ServiceData(serviceData) {}

    // The sheet's ad-count numbers per class; no sheet: none.
    void InitMilestoneAd(const AdjustAnalyticEventConfig* config);
    // `count` is the number of ads of the class shown so far, this one included.
    void PushEventMilestoneAd(RevAdType adType, int32_t count);
    const std::map<RevAdType, std::vector<int32_t>>& dictListMilestoneAd() const { return m_DictListMilestoneAd; }

    // The smallest power of ten p from 10 up with number / p at most 9: 10 for 1 to 99, 100 for 100 to
    // 999, and so on.
    static int32_t GetMilestone(int32_t number);

    // The total ad revenue; setting it (developer menu) moves no threshold. A value that is not a finite
    // amount of 0 or more is refused with an error line.
    void SetRevAllAd(float value);
    float GetRevAllAd() const;
    // The Facebook purchase value (ServiceData::GetValueToSum over the engine's preferences).
    float GetValueToSum();
    float GetValueToSum(engine::PlayerPrefs& prefs);

private:
    ServiceData& m_ServiceData;
    std::map<RevAdType, std::vector<int32_t>> m_DictListMilestoneAd;
};

}  // namespace Zorvo
