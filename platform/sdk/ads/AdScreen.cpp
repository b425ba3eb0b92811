/*
 * Keeps one AdScreen per runtime as a service and decides which ad surface takes a press. Of
 * creates the screen on first use, while Find only looks it up and may return null. Press relies
 * on BannerRect, whose height is zero while the banner is hidden.
 */
#include "platform/sdk/ads/AdScreen.h"

#include <memory>

#include "platform/engine/Runtime.h"

namespace sdk::ads {

namespace {
// Only its address matters: it is the key that Of and Find share.
constexpr char s_serviceKey = 0;
constexpr float PHONE_BANNER_HEIGHT_DP = 50;
constexpr float TABLET_BANNER_HEIGHT_DP = 90;
constexpr float TABLET_MIN_WIDTH_DP = 728;
}  // namespace

float AdaptiveBannerHeightDp(float widthDp) {
    return widthDp >= TABLET_MIN_WIDTH_DP ? TABLET_BANNER_HEIGHT_DP : PHONE_BANNER_HEIGHT_DP;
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
    // HeightPixels divides by density, so zero must not reach it. At density 3, 1080 pixels are
    // 360 units, which gives 50 units or 150 pixels.
    if (!banner.visible || banner.density <= 0) return {0, 0, screenWidth, 0};
    const float h = banner.HeightPixels(screenWidth);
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
