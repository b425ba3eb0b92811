#pragma once
// The hub's decisions about showing ads: whether an interstitial may show now, the rewarded ad with
// its fallback and its "not ready" notice, the no-ads switches, the banner. What an ad network does
// is the bound ad service's; this class only decides and counts.
//
// Policy: an interstitial, or a rewarded ad asked to reset the timer, starts the interstitial time
// condition; the timer is not saved, so a run's first interstitial is never held back. A result
// that arrives after the hub has gone still reaches the caller's callbacks, but counts nothing.
// Failure: an ad that cannot show runs the caller's failure path; none throws. Thread: main thread.
#include <functional>
#include <string_view>

#include "services/ads/AdsEnum.h"

namespace Zorvo {

class ServicesController;

class AdsGate {
public:
    using Action = std::function<void()>;

    explicit AdsGate(ServicesController& hub) : m_Hub(hub) {}
    AdsGate(const AdsGate&) = delete;
    AdsGate& operator=(const AdsGate&) = delete;

    bool IsCanShowFullAds();
    bool IsCanShowFullAdsWithTime(float timeCondition);
    void ShowFullAds(Action closeCallback, Action canShowCallback, Action cantShowCallback, std::string_view position);
    bool ShowFullAdsWithTime(float timeCondition, Action closeCallback, Action canShowCallback,
                             std::string_view position);
    void ShowRewardAds(Action closeCallback, Action skipCallback, bool isResetInterCD);
    bool IsRewardLoaded();
    void ResetTimeShowFullAds() { m_lastFullAdsTime = RealTimeNow(); }
    void ActiveNoAds(bool isActive);
    void SetActiveBanner(AdsEnum bannerType, bool isActive);

    float lastFullAdsTime() const { return m_lastFullAdsTime; }
    // The answer of IsRewardLoaded inside the editor.
    void SetEditorRewardLoaded(bool isLoaded) { m_IsRewardLoaded = isLoaded; }

private:
    bool IsAdsOff();
    bool IsTimeConditionMet(float timeCondition) const;
    void ShowAdsNotReady();
    static float RealTimeNow();

    ServicesController& m_Hub;
    float m_lastFullAdsTime = -1;
    bool m_IsRewardLoaded = false;
};

}  // namespace Zorvo
