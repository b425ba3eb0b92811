#pragma once
// An ad service that picks, kind by kind, the best-paying of several networks: ready for a deployment
// that binds more than one (the hub binds a single network). Each kind is either plain — answered by
// the default service alone — or eCPM-driven (SetUseEcpm).
//
//   EcpmAdsModule ads(hub, defaultAds, {bestPaying, nextBest});  // the list by descending eCPM
//   ads.SetUseEcpm(AdsEnum::INTERSTITIAL, true);
//
// Policy for an eCPM-driven kind: a load walks the list from the best-paying network down, asking one
// network every LOAD_STEP_SECONDS of real time, and stops once an ad at least as good as the next
// candidate is ready (the default's when it pays more, or any earlier network's). A show goes to the
// best-paying network with an ad ready (the default when none is). It is ready when any network of the
// list is, else when the default is. Hide and click actions go to every network, the default last.
// A load's callback is not used for an eCPM-driven kind; its networks answer their own.
//
// Thread: main thread. The loading routine runs on `runner`; it ends with the module or the runner.
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "services/ads/IAdsService.h"

namespace engine {
class Component;
}

namespace Zorvo {

class EcpmAdsModule final : public IAdsService {
public:
    static constexpr float LOAD_STEP_SECONDS = 2.5f;

    EcpmAdsModule(engine::Component& runner, std::shared_ptr<IAdsService> defaultAds,
                  std::vector<std::shared_ptr<IAdsService>> listAds);
    ~EcpmAdsModule() override;
    EcpmAdsModule(const EcpmAdsModule&) = delete;
    EcpmAdsModule& operator=(const EcpmAdsModule&) = delete;

    void SetUseEcpm(AdsEnum adsType, bool isUseEcpm) { m_IsUseEcpm[adsType] = isUseEcpm; }
    // False for a kind never set.
    bool IsUseEcpm(AdsEnum adsType) const;
    // The eCPM-driven load; one at a time (a new load stops the running one).
    engine::Routine IE_LoadAdsOptions(AdsEnum adsType);
    bool isLoading() const { return m_LoadRoutine != 0; }

    std::string GetInfo(AdsEnum adsType) const override { return m_DefaultAds->GetInfo(adsType); }
    bool IsAcceptGDPR() const override { return m_DefaultAds->IsAcceptGDPR(); }
    void Load(AdsEnum adsType, ResultCallback loadCallback) override;
    void Show(AdsEnum adsType, ResultCallback showCallback) override;
    void SetOnClick(AdsEnum adsType, ClickCallback clickCallback) override;
    bool IsLoaded(AdsEnum adsType) const override;
    void Hide(AdsEnum adsType) override;
    double GetEcpm(AdsEnum adsType) const override { return m_DefaultAds->GetEcpm(adsType); }
    float GetBannerHeight() const override { return m_DefaultAds->GetBannerHeight(); }
    std::string ToString() const override { return "EcpmAdsModule"; }

private:
    void StopLoading();

    std::vector<std::shared_ptr<IAdsService>> m_ListEcpmAds;
    std::shared_ptr<IAdsService> m_DefaultAds;
    engine::Ref<engine::Component> m_LoadRunner;
    int m_LoadRoutine = 0;
    bool m_LoadEnded = false;
    std::map<AdsEnum, bool> m_IsUseEcpm;
};

}  // namespace Zorvo
