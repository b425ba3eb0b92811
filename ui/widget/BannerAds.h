#pragma once
// The white backdrop behind the banner ad: as tall as the banner the ad network reports.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace Zorvo {

class BannerAds : public engine::Component {
public:
    ENGINE_CLONEABLE(BannerAds)
    BannerAds() = default;

    static constexpr auto CloneFields() { return std::tuple{}; }

    // The rectangle's height in canvas units; the width stays. Not a number or negative: refused.
    void SetBannerHeight(float height);

private:
    engine::ui::RectTransform* RectTrans();
    engine::Ref<engine::ui::RectTransform> m_RectTrans;
};

}  // namespace Zorvo
