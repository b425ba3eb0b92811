#pragma once
// The hub's saved record (protected store, "ServiceData"): the player's ad switches, the time-server
// mode and the ad-revenue totals with the state of their milestone events.
//
//   ServiceData data = store.GetObject("ServiceData", ServiceData{});
//   data.Init(config.adjustEventConfig.get(), push);  // the cumulative milestones, where events go
//   data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.004f);   // totals, and an event per milestone crossed
//
// Policy: every impression's revenue adds to the total and to its class (banner, interstitial or
// rewarded; interstitial and rewarded also to their sum). Each cumulative milestone remembers the total
// at which its event was last pushed (dictMilestoneCentRev, by step) and each ad-count milestone its
// class's revenue then (dictMilestone*, by number), so an event carries the revenue since its own last
// push. The thresholds are recomputed from those marks at every start (Init), not read from the save.
// Maps are saved as JSON objects whose member names are the keys in decimal text.
// Failure: a revenue that is not a finite amount of 0 or more is refused with an error line and changes
// nothing, so one bad notice cannot spoil the saved totals. Without a push action the thresholds and
// marks still advance, and nothing is pushed.
// Thread: main thread (the ad module posts its revenue notices there).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/base/ParamMap.h"
#include "core/data/storage/Fields.h"
#include "services/ads/AdsEnum.h"
#include "services/revenue/RevAdType.h"
#include "services/revenue/RevMilestone.h"
#include "services/time/TimeCheckType.h"

namespace engine {
class PlayerPrefs;
}

namespace Zorvo {

struct AdjustAnalyticEventConfig;

class ServiceData {
public:
    using PushEventAction = std::function<void(std::string_view eventName, float value, const ParamMap* param)>;
    using ParamProvider = std::function<ParamMap()>;

    // A raw engine preference of earlier versions: the total at the last Facebook purchase report.
    static constexpr std::string_view LAST_TOTAL_REV = "ServicesController.LAST_TOTAL_REV";

    bool isNoAds = false;
    bool isNoAdsReward = false;
    bool isInterFallbackForReward = false;
    TimeCheckType timeCheckType = TimeCheckType::AllOffline;
    // Custom analytics parameters per event name; not saved.
    std::map<std::string, ParamProvider, std::less<>> dictCustomParams;
    float revTotalAd = 0;
    float revInterAd = 0;
    std::map<int32_t, float> dictMilestoneInter;
    float revRewardAd = 0;
    std::map<int32_t, float> dictMilestoneReward;
    float revBannerAd = 0;
    std::map<int32_t, float> dictMilestoneBanner;
    float revInterNReward = 0;
    std::map<int32_t, float> dictMilestoneRewardNInter;
    float lastRevFBPurchase = 0;
    std::map<float, float> dictMilestoneCentRev;
    std::vector<RevMilestone> ListRevMilestones;

    // Start-up, right after the record is loaded: the cumulative milestones of the sheet (the built-in
    // ones without a sheet; none for a sheet without such rows), their thresholds from the saved marks,
    // and where milestone events go.
    void Init(const AdjustAnalyticEventConfig* config, PushEventAction pushEventAction);
    const PushEventAction& pushEventAction() const { return m_PushEventAction; }

    // One impression's revenue in dollars, pushing each cumulative milestone it crosses, in list order.
    void OnAdRevenue(AdsEnum adType, float revenue);

    // "rev_banner_", "rev_inter_", "rev_reward_", "rev_inter_n_reward_". Any other value reads as BANNER
    // here and in the two below.
    static std::string_view GetPrefixEvent(RevAdType type);
    float GetRevAd(RevAdType type) const;
    std::map<int32_t, float>& GetDictMilestoneAd(RevAdType type);
    // The class's revenue since `milestone` was last pushed (a milestone never pushed gets the mark 0).
    float GetValueToSumRevAd(RevAdType type, int32_t milestone);
    // Marks `milestone` as pushed at the class's revenue now.
    void SetValueToSumRevAd(RevAdType type, int32_t milestone);

    // The total since the last Facebook purchase report, which this call becomes.
    float GetRevFBPurchaseValueToSum();
    // The same, after moving LAST_TOTAL_REV (when `prefs` holds it) into lastRevFBPurchase and deleting
    // it there.
    float GetValueToSum(engine::PlayerPrefs& prefs);

    // Nothing for an empty provider.
    void SetDictEventParam(std::string_view eventName, ParamProvider provider);

    // The built-in cumulative milestones: 1, 5, 10, 50 and 100 cents.
    static std::vector<RevMilestone> DefaultMilestones();

    static constexpr auto Fields() {
        return std::tuple{Field{"isNoAds", &ServiceData::isNoAds},
                          Field{"isNoAdsReward", &ServiceData::isNoAdsReward},
                          Field{"isInterFallbackForReward", &ServiceData::isInterFallbackForReward},
                          Field{"timeCheckType", &ServiceData::timeCheckType},
                          Field{"revTotalAd", &ServiceData::revTotalAd},
                          Field{"revInterAd", &ServiceData::revInterAd},
                          Field{"dictMilestoneInter", &ServiceData::dictMilestoneInter},
                          Field{"revRewardAd", &ServiceData::revRewardAd},
                          Field{"dictMilestoneReward", &ServiceData::dictMilestoneReward},
                          Field{"revBannerAd", &ServiceData::revBannerAd},
                          Field{"dictMilestoneBanner", &ServiceData::dictMilestoneBanner},
                          Field{"revInterNReward", &ServiceData::revInterNReward},
                          Field{"dictMilestoneRewardNInter", &ServiceData::dictMilestoneRewardNInter},
                          Field{"lastRevFBPurchase", &ServiceData::lastRevFBPurchase},
                          Field{"dictMilestoneCentRev", &ServiceData::dictMilestoneCentRev},
                          Field{"ListRevMilestones", &ServiceData::ListRevMilestones}};
    }

private:
    void InitRevMilestone(const AdjustAnalyticEventConfig* config);

    PushEventAction m_PushEventAction;
};

}  // namespace Zorvo
