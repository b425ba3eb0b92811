/*
 * Counts one full-screen ad down on a clock that moves only when Step is called, and judges from
 * the time left whether the ad may close and has earned its reward. Begin starts the count from
 * the last stepped time. Press and Step both end the ad through Close, which hands the outcome to
 * the callback.
 */
#include "platform/sdk/ads/AdPresentation.h"

#include <algorithm>
#include <utility>

namespace sdk::ads {

const char* AdFormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "BANNER";
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
    }
    return "UNKNOWN";
}

bool AdPresentation::Begin(Ad ad, ClosedCallback onClosed) {
    if (m_showing) return false;
    m_ad = std::move(ad);
    m_onClosed = std::move(onClosed);
    m_endsAt = m_now + std::max(0.0f, m_ad.countdownSeconds);
    m_showing = true;
    return true;
}

void AdPresentation::Step(double unscaledTime) {
    // A time earlier than the last one is ignored, so the countdown never runs backwards.
    m_now = std::max(m_now, unscaledTime);
    if (m_showing && m_closesItself && remainingSeconds() <= 0) Close();
}

float AdPresentation::remainingSeconds() const {
    return m_showing ? static_cast<float>(std::max(0.0, m_endsAt - m_now)) : 0.0f;
}

bool AdPresentation::IsCloseAllowed() const {
    if (!m_showing) return false;
    return m_ad.format == AdFormat::Rewarded || remainingSeconds() <= 0;
}

bool AdPresentation::IsRewardEarned() const {
    return m_showing && m_ad.format == AdFormat::Rewarded && remainingSeconds() <= 0;
}

bool AdPresentation::Close() {
    if (!IsCloseAllowed()) return false;
    // Read before m_showing is cleared, because IsRewardEarned is false once nothing is showing.
    const bool earned = IsRewardEarned();
    m_showing = false;
    // Cleared before the call: the callback may show the next ad at once.
    ClosedCallback onClosed = std::move(m_onClosed);
    m_onClosed = nullptr;
    if (onClosed) onClosed(earned);
    return true;
}

bool AdPresentation::Press(engine::Vec2 screenPos, float screenWidth, float screenHeight) {
    if (!m_showing) return false;
    if (CloseButtonRect(screenWidth, screenHeight).Contains(screenPos)) Close();
    return true;
}

ScreenRect AdPresentation::CloseButtonRect(float screenWidth, float screenHeight) {
    // A 1080 by 1920 screen gives a side of 118.8 and a margin of 41.58, so the corner lies at
    // (919.62, 1759.62).
    const float side = std::max(24.0f, std::min(screenWidth, screenHeight) * 0.11f);
    const float margin = side * 0.35f;
    return {screenWidth - margin - side, screenHeight - margin - side, side, side};
}

}  // namespace sdk::ads
