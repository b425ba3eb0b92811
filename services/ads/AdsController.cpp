/*
 * Handles two ad events: the end of a level, which leads to an interstitial or straight to the
 * next level, and the ads becoming ready, which resizes the backdrop behind the banner. The
 * end-level path must always hand on to NEW_GAME, either raised here or given to the hub as a
 * callback. The resize path converts the banner's height from screen pixels to canvas units and
 * leaves the slots untouched when a value it needs is missing.
 */
#include "services/ads/AdsController.h"

#include <any>
#include <charconv>
#include <vector>

#include "core/base/Controllers.h"
#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "gameplay/tracking/LevelDetailEvents.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "services/ads/IAdsService.h"
#include "services/hub/ServicesController.h"
#include "ui/screen/UIGroup.h"
#include "ui/widget/BannerAdsUI.h"

namespace Zorvo {

namespace {

// to_chars gives the shortest text that reads back as the same number, so 0.5 is logged as "0.5"
// and not as "0.500000".
std::string Num(double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

void RaiseNewGame() { EventController::RaiseEvent(EventList::GamePlay::NEW_GAME); }

// The placement travels as text; any other payload is reported and read as no placement.
std::string PlacementOf(const EventParam& param) {
    // any_cast matches the exact type only, so each form of text needs its own try; the pointer
    // form gives null on a mismatch instead of throwing.
    if (const auto* s = std::any_cast<std::string>(&param.p0)) return *s;
    if (const auto* v = std::any_cast<std::string_view>(&param.p0)) return std::string(*v);
    // A null char pointer fails the second test and goes on to the warning, since a string must
    // not be built from null.
    if (const auto* c = std::any_cast<const char*>(&param.p0); c && *c) return *c;
    // An event raised without a payload is no mistake, so it gives an empty placement silently.
    if (param.p0.has_value())
        engine::Log::Warning(std::string("AdsController: ad placement of type ") + param.p0.type().name() +
                             " is not text; pushed without one");
    return {};
}

}  // namespace

void AdsController::LocateController() { Controllers::Add<AdsController>(this); }

bool AdsController::IsActive() const { return gameObject() && gameObject()->activeSelf(); }

void AdsController::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
    if (gameEvent.empty()) return;
    if (gameEvent == EventList::GamePlay::END_LEVEL_ADS) {
        ShowEndLevelAds(PlacementOf(param));
    } else if (gameEvent == EventList::Service::INIT_AD_DONE) {
        UpdateWhiteBannerSize();
    }
}

void AdsController::BehaviourStart() {
    // The editor uses a fixed banner height, so the backdrop can be sized at start without waiting
    // for INIT_AD_DONE.
    if (engine::Application::Get().isEditor) UpdateWhiteBannerSize();
}

void AdsController::ShowEndLevelAds(const std::string& position) {
    // Levels below the limit skip the ad, but NEW_GAME must still be raised or the next level
    // would not be asked for.
    if (PlayerData()->level < FIRST_LEVEL_WITH_ADS) {
        RaiseNewGame();
        return;
    }
    ServicesController* hub = Services();
    if (!hub) {
        engine::Log::Warning("AdsController: no services hub; the next level starts without an ad");
        RaiseNewGame();
        return;
    }
    // No "loaded?" question first: the network module answers a show without a ready ad with a
    // failure, and the close callback then starts the next level at once.
    hub->ShowFullAdsWithTime(Game()->timeDelayFullAds, RaiseNewGame,
                             [position] {
                                 TrackingEvent::PrmSFA evt;
                                 evt.position = position;
                                 evt.Push();
                             },
                             {});
}

void AdsController::UpdateWhiteBannerSize() {
    engine::Log::Warning("UpdateWhiteBannerSize");
    const engine::Application& app = engine::Application::Get();
    ServicesController* hub = Services();
    // Only the editor can do without a hub; elsewhere the height below is read through this
    // pointer.
    if (!app.isEditor && !hub) {
        engine::Log::Warning("AdsController: no services hub to report the banner height; backdrop left as is");
        return;
    }
    const float bannerHeight = app.isEditor ? EDITOR_BANNER_HEIGHT : hub->Ads().GetBannerHeight();
    UIGroup* ui = UI();
    engine::ui::CanvasScaler* scaler = ui ? ui->canvasScaler.get() : nullptr;

    engine::Log::Warning("screen DPI: " + Num(app.dpi));
    if (app.platform == engine::RuntimePlatform::Android) {
        // The device reports one density for both axes.
        engine::Log::Warning("native xdpi: " + Num(app.dpi));
        engine::Log::Warning("native ydpi: " + Num(app.dpi));
    }
    engine::Log::Warning("bannerHeight: " + Num(bannerHeight));
    engine::Log::Warning("Screen.safeArea.height: " + Num(app.safeArea().height));
    engine::Log::Warning("screen height: " + Num(app.screenHeight));
    // Tested after the screen values are logged, so the log has them even when nothing can be
    // resized.
    if (!scaler) {
        engine::Log::Warning("AdsController: no UI group with a canvas scaler; banner backdrop left as is");
        return;
    }
    const float refHeight = scaler->referenceResolution.y;
    engine::Log::Warning("canvasScaler ref height: " + Num(refHeight));
    // The height is a divisor below; 0 would give an unusable size.
    if (app.screenHeight <= 0) {
        engine::Log::Warning("AdsController: screen height " + Num(app.screenHeight) +
                             " cannot scale the banner; backdrop left as is");
        return;
    }
    // A banner of 150 on a screen 2400 high, with a reference height of 1920, takes 150 * 0.8 =
    // 120 canvas units, plus the margin.
    const float scaled = BANNER_MARGIN + bannerHeight * (refHeight / static_cast<float>(app.screenHeight));
    engine::Log::Warning("scaleBannerHeight: " + Num(scaled));

    std::vector<BannerAdsUI*> slots;
    // Without a game object the list stays empty and the loop does nothing.
    if (ui->gameObject()) ui->gameObject()->GetComponentsInChildren(slots, true);
    for (BannerAdsUI* slot : slots) slot->SetSize(scaled);
}

}  // namespace Zorvo
