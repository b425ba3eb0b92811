#pragma once
// The hub's saved record (protected store, "ServiceData"): the player's ad switches, the time-server
// mode and the ad-revenue totals with the state of their milestone events.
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
#include "services/revenue/RevMilestone.h"
#include "services/time/TimeCheckType.h"

namespace Zorvo {

struct AdjustAnalyticEventConfig;

enum class RevAdType : int32_t { BANNER = 0, INTER = 1, REWARD = 2, INTER_N_REWARD = 3 };

class ServiceData {
public:
    using PushEventAction = std::function<void(std::string_view eventName, float value, const ParamMap* param)>;
    using ParamProvider = std::function<ParamMap()>;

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

    // Start-up, right after the record is loaded: where milestone events go.
    void Init(const AdjustAnalyticEventConfig* config, PushEventAction pushEventAction);
    const PushEventAction& pushEventAction() const { return m_PushEventAction; }

    // Nothing for an empty provider.
    void SetDictEventParam(std::string_view eventName, ParamProvider provider);

    // The built-in cumulative milestones.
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
    PushEventAction m_PushEventAction;
};

}  // namespace Zorvo
