#pragma once
// The ad service where no ad network runs: every kind is either always ready or never, and every ad
// shown counts as watched to the end.
#include "services/ads/IAdsService.h"

namespace Zorvo {

class AdsMock final : public IAdsService {
public:
    explicit AdsMock(bool isTestLoaded) : m_IsTestLoaded(isTestLoaded) {}

    std::string GetInfo(AdsEnum) const override { return "AdsMock"; }
    bool IsAcceptGDPR() const override { return true; }
    void Load(AdsEnum adsType, ResultCallback loadCallback) override;
    void Show(AdsEnum adsType, ResultCallback showCallback) override;
    void SetOnClick(AdsEnum, ClickCallback) override {}
    bool IsLoaded(AdsEnum) const override { return m_IsTestLoaded; }
    void Hide(AdsEnum) override {}
    double GetEcpm(AdsEnum) const override { return 0; }
    float GetBannerHeight() const override;

private:
    bool m_IsTestLoaded;
};

}  // namespace Zorvo
