#include "platform/sdk/ads/AdScreen.h"

#include <memory>

#include "platform/engine/Runtime.h"

namespace sdk::ads {

namespace {
constexpr char s_serviceKey = 0;
}

AdScreen& AdScreen::Of(engine::Runtime& runtime) {
    if (void* found = runtime.FindService(&s_serviceKey)) return *static_cast<AdScreen*>(found);
    auto made = std::make_shared<AdScreen>();
    AdScreen& ref = *made;
    runtime.AddService(&s_serviceKey, std::move(made));
    return ref;
}

AdScreen* AdScreen::Find(const engine::Runtime& runtime) {
    return static_cast<AdScreen*>(runtime.FindService(&s_serviceKey));
}

ScreenRect AdScreen::BannerRect(float screenWidth, float screenHeight) const {
    if (!banner.visible || banner.heightPixels <= 0) return {0, 0, screenWidth, 0};
    const float h = banner.heightPixels;
    const float y = banner.position == BannerPosition::TopCenter ? screenHeight - h : 0;
    return {0, y, screenWidth, h};
}

bool AdScreen::Press(engine::Vec2 screenPos, float screenWidth, float screenHeight) {
    if (!debuggerLines.empty()) {
        debuggerLines.clear();
        return true;
    }
    if (fullScreen.Press(screenPos, screenWidth, screenHeight)) return true;
    if (BannerRect(screenWidth, screenHeight).Contains(screenPos)) {
        if (onBannerClick) onBannerClick();
        return true;
    }
    return false;
}

}  // namespace sdk::ads
