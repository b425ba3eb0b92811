#pragma once
// Runs the interstitial between levels and sizes the white backdrop behind the banner. From the
// third level on, the end of a level may show an interstitial (the hub's time rule decides); the
// next level starts once it closes, or at once when none is shown.
#include <string>
#include <string_view>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"

namespace Zorvo {

class AdsController : public _BaseBehaviour,
                      public IController,
                      public IEventListener,
                      public IEventAwake,
                      public IEventStart {
public:
    ENGINE_CLONEABLE(AdsController)
    static constexpr auto CloneFields() { return std::tuple{}; }
    // Below this player level a level's end never shows an interstitial.
    static constexpr int32_t FIRST_LEVEL_WITH_ADS = 3;
    // The banner height the editor pretends the network reports.
    static constexpr float EDITOR_BANNER_HEIGHT = 150;
    // Kept between the banner and the content above it, in canvas units.
    static constexpr float BANNER_MARGIN = 10;

    AdsController() = default;

    void LocateController() override;
    bool IsActive() const override;
    // "GamePlay.END_LEVEL_ADS" (p0: the placement text) and "Service.INIT_AD_DONE".
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    void BehaviourAwake() override {}
    // Inside the editor the backdrop is sized at once.
    void BehaviourStart() override;

    // The end-of-level interstitial, then "GamePlay.NEW_GAME".
    void ShowEndLevelAds(const std::string& position);
    // Sizes every banner slot beneath the UI group for the banner the ad service reports.
    void UpdateWhiteBannerSize();
};

}  // namespace Zorvo
