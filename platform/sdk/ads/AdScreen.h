#pragma once
// What the ad SDK puts on the screen of one engine runtime, for the window to draw and to offer the
// player's presses to before the game sees them: the full-screen ad, the banner and the mediation
// debugger's page. The SDK writes it each frame; the backend only reads it and calls Press.
//
//   if (sdk::ads::AdScreen* ads = sdk::ads::AdScreen::Find(runtime)) { /* draw ads->banner ... */ }
//
// Policy for a press (Press): the debugger page takes every press and goes away; else a full-screen
// ad takes every press (its close button closes it); else a press on the banner is the banner's
// click. Anything else is not the ads' and goes on to the game.
//
// Thread: main thread only. Lives as long as its runtime (made on first use by Of).
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdk/ads/AdNetworkSdk.h"
#include "platform/sdk/ads/AdPresentation.h"

namespace engine {
class Runtime;
}

namespace sdk::ads {

// The height of an adaptive banner `widthDp` density-independent units wide: a phone's 50, a
// tablet's 90 from 728 up.
float AdaptiveBannerHeightDp(float widthDp);

class AdScreen {
public:
    struct Banner {
        bool visible = false;  // shown by the game
        bool loaded = false;   // an ad fills it
        BannerPosition position = BannerPosition::BottomCenter;
        engine::Color background = engine::Color::white();
        float density = 1;  // pixels per density-independent unit
        // For the full width of a screen this many pixels wide.
        float HeightPixels(float screenWidth) const { return AdaptiveBannerHeightDp(screenWidth / density) * density; }
        std::string adUnitId;
        std::string networkName;
        std::string creative;
        engine::Color accent{0.2f, 0.5f, 0.9f, 1};
    };

    static AdScreen& Of(engine::Runtime& runtime);
    static AdScreen* Find(const engine::Runtime& runtime);

    AdPresentation fullScreen;
    Banner banner;
    // The mediation debugger's page while it is open; empty when closed.
    std::vector<std::string> debuggerLines;
    // A press on the shown banner.
    std::function<void()> onBannerClick;

    // Where the banner sits on a screen of this size (zero height while it is not on screen).
    ScreenRect BannerRect(float screenWidth, float screenHeight) const;
    // True when the ads took the press (see the policy above).
    bool Press(engine::Vec2 screenPos, float screenWidth, float screenHeight);
};

}  // namespace sdk::ads
