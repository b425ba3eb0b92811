#pragma once
// The banner's slot in the screen layout: its height, and the least height its layout gives it.
#include "platform/engine/Component.h"

namespace Zorvo {

class BannerAdsUI : public engine::Component {
public:
    ENGINE_CLONEABLE(BannerAdsUI)
    static constexpr float MIN_SIZE = 100;
    static constexpr float MAX_SIZE = 400;

    BannerAdsUI() = default;

    static constexpr auto CloneFields() { return std::tuple{}; }

    // Kept within 100..400; sets the rectangle's height and the layout element's minimum height,
    // each when the object has one. Not a number: refused.
    void SetSize(float size);
};

}  // namespace Zorvo
