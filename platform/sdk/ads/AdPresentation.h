#pragma once
// The full-screen ad on screen: which ad it is, its countdown, whether it may be closed yet and, for
// a rewarded ad, whether the reward has been earned. The stand-in ad network puts an ad here when it
// is shown and steps it on the runtime's unscaled clock; the window draws it and hands it the
// player's presses first.
//
// Policy: an interstitial can be closed once its countdown has run out; a rewarded ad can be closed
// at any time, but earns its reward only if the countdown has run out. While nobody can press
// (closesItself, the default: a headless run or a test) the ad closes itself when its countdown ends,
// so a run without a player still goes through its ads. At most one ad is on screen.
//
// Thread: main thread only.
#include <functional>
#include <string>

#include "platform/engine/Math.h"

namespace sdk::ads {

enum class AdFormat { Banner, Interstitial, Rewarded };
// The SDK's format label: "BANNER", "INTER", "REWARDED".
const char* AdFormatLabel(AdFormat format);

// Screen pixels, origin lower-left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(engine::Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

class AdPresentation {
public:
    struct Ad {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        std::string placement;
        std::string networkName;
        std::string creative;  // the advertised product, as the creative shows it
        engine::Color accent{0.2f, 0.5f, 0.9f, 1};
        float countdownSeconds = 5;
    };
    using ClosedCallback = std::function<void(bool rewardEarned)>;

    // Puts `ad` on screen from the present moment; false (nothing changes) while another is showing.
    bool Begin(Ad ad, ClosedCallback onClosed);
    // Moves the countdown on to `unscaledTime`; closes a self-closing ad whose countdown has ended.
    void Step(double unscaledTime);
    // The close button: false, and the ad stays, while closing is not allowed.
    bool Close();
    // A press anywhere while an ad is showing is taken (true); on the close button it closes the ad
    // when that is allowed. False when no ad is showing.
    bool Press(engine::Vec2 screenPos, float screenWidth, float screenHeight);

    bool isShowing() const { return m_showing; }
    const Ad& ad() const { return m_ad; }
    float remainingSeconds() const;
    bool IsCloseAllowed() const;
    bool IsRewardEarned() const;
    void SetClosesItself(bool closesItself) { m_closesItself = closesItself; }
    bool closesItself() const { return m_closesItself; }

    // Where the close button sits on a screen of this size; drawing and input both use it.
    static ScreenRect CloseButtonRect(float screenWidth, float screenHeight);

private:
    Ad m_ad;
    ClosedCallback m_onClosed;
    double m_now = 0;
    double m_endsAt = 0;
    bool m_showing = false;
    bool m_closesItself = true;
};

}  // namespace sdk::ads
