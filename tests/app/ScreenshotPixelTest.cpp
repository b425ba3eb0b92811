#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/BoardInput.h"
#include "app/BotChoice.h"
#include "app/GameSession.h"
#include "app/LevelOverride.h"
#include "core/base/Controllers.h"
#include "core/base/Pool.h"
#include "gameplay/config/GameConfig.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ToiletRoll.h"
#include "gameplay/tray/Tray.h"
#include "gameplay/tray/TraySlot.h"
#include "platform/backend/Image.h"
#include "platform/backend/Offscreen.h"
#include "platform/backend/SceneRenderer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/sdk/ads/AdScreen.h"
#include "services/consent/ConsentController.h"
#include "services/hub/ServicesController.h"
#include "tests/app/RunUnwind.h"
#include "ui/consent/ConsentScreenBuilder.h"
#include "ui/game/ScreenInGame.h"
#include "ui/game/ScreenLevelWin.h"

using namespace Zorvo;
using namespace Zorvo::App;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The game on level `level` in a scratch folder, drawn offscreen as a player's screen would be.
class ScreenshotPixels : public ::testing::Test {
protected:
    // `askConsent`: the ad network says a consent dialog applies, so this fresh install asks first.
    void Start(int level, bool askConsent = false) {
        SessionOptions options{apptest::TempDataDir("pixels"), {}, [level](engine::GameObject& controllers) {
                                   controllers.AddChild("LevelOverride").AddComponent<LevelOverride>().level = level;
                               }};
        options.consentApplies = askConsent;
        session = GameSession::Start(options);
        ASSERT_TRUE(session);
        play = session->gamePlay();
        // The picture's size, so world points map to its pixels.
        session->runtime().application().screenWidth = 540;
        session->runtime().application().screenHeight = 960;
        Settle();
    }
    void Settle(double seconds = 1.0) { session->runtime().StepSeconds(seconds, FRAME); }
    engine::backend::RgbaImage Draw() {
        engine::backend::RgbaImage image;
        EXPECT_TRUE(engine::backend::RenderToPixels(session->runtime(), 540, 960, image));
        return image;
    }
    static engine::Vec2 Screen(engine::Vec3 world) { return ScreenPointOf(world); }
    engine::Color PaperOf(int colorID) const {
        return Pool::Get<GameConfig>()->colorConfig.listMaterials.at(static_cast<size_t>(colorID))->color;
    }
    // Whether any pixel of a short run left of `centre` (the outermost band of a roll of that
    // radius) has nearly the colour `c`.
    static bool RimShows(const engine::backend::RgbaImage& image, engine::Vec2 centre, float radius, engine::Color c) {
        for (float f = 0.80f; f <= 0.97f; f += 0.03f) {
            engine::backend::Rgba px = image.AtScreen({centre.x - radius * f, centre.y});
            if (Near(px, c)) return true;
        }
        return false;
    }
    static engine::Color SceneBackground() { return engine::backend::SceneRenderer::BackgroundColor(); }
    static bool Near(engine::backend::Rgba px, engine::Color c, int tolerance = 40) {
        return std::abs(px.r - c.r * 255) < tolerance && std::abs(px.g - c.g * 255) < tolerance &&
               std::abs(px.b - c.b * 255) < tolerance;
    }
    // Screen radius of something `worldRadius` wide at `world`.
    static float ScreenRadius(engine::Vec3 world, float worldRadius) {
        return Screen({world.x + worldRadius, world.y, world.z}).x - Screen(world).x;
    }
    void TapRoll(ToiletRoll& roll) { ASSERT_EQ(App::TapRoll(roll).target, TapTarget::Roll); }

    std::unique_ptr<GameSession> session;
    GamePlayGroup* play = nullptr;
    static constexpr float ROLL_RADIUS = 0.5f;  // the authored roll's outer wrap, in world units
};

}  // namespace

TEST_F(ScreenshotPixels, EachRollShowsItsOuterColourWhereItStands) {
    Start(9);
    engine::backend::RgbaImage image = Draw();
    int checked = 0;
    for (const auto& ref : play->listToiletRolls) {
        ToiletRoll* roll = ref.get();
        if (!roll || !roll->gameObject()->activeInHierarchy() || roll->listColorIDs.empty()) continue;
        engine::Vec3 at = roll->transform()->position();
        EXPECT_TRUE(RimShows(image, Screen(at), ScreenRadius(at, ROLL_RADIUS), PaperOf(roll->listColorIDs.back())))
            << roll->gameObject()->name();
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

TEST_F(ScreenshotPixels, ATappedColourShowsInTheFirstTraySlot) {
    Start(4);
    ToiletRoll& roll = *play->listToiletRolls.at(0);
    const int color = roll.listColorIDs.back();
    const TraySlot& slot = *play->tray->slot(0);
    const engine::Vec3 at = slot.position();
    const float radius = ScreenRadius(at, ROLL_RADIUS * slot.rollScale().x);
    EXPECT_FALSE(RimShows(Draw(), Screen(at), radius, PaperOf(color)));
    TapRoll(roll);
    Settle();
    EXPECT_TRUE(RimShows(Draw(), Screen(at), radius, PaperOf(color)));
}

// The slot shows the colour when the flying paper lands, not on the tap's frame.
TEST_F(ScreenshotPixels, TheTrayItemIsNotDrawnBeforeThePaperArrives) {
    Start(4);
    ToiletRoll& roll = *play->listToiletRolls.at(0);
    const int color = roll.listColorIDs.back();
    const TraySlot& slot = *play->tray->slot(0);
    const engine::Vec3 at = slot.position();
    const float radius = ScreenRadius(at, ROLL_RADIUS * slot.rollScale().x);
    const float flight = Pool::Get<GameConfig>()->animationConfig.durationRotateRoll;
    TapRoll(roll);
    const double tapped = session->runtime().time().unscaledTime;
    for (double t : {0.05, 0.15, 0.25}) {
        Settle(tapped + t - session->runtime().time().unscaledTime);
        EXPECT_FALSE(RimShows(Draw(), Screen(at), radius, PaperOf(color))) << "at " << t << " s of " << flight;
    }
    Settle(0.5);
    EXPECT_TRUE(RimShows(Draw(), Screen(at), radius, PaperOf(color)));
}

TEST_F(ScreenshotPixels, TheWinScreenAppearsAfterTheLastTriple) {
    Start(1);
    auto* win = Pool::Get<ScreenLevelWin>();
    ASSERT_TRUE(win && win->btnNext);
    auto* button = win->btnNext.get();
    auto winButtonShows = [&](const engine::backend::RgbaImage& image) {
        engine::ui::Rect r = button->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        engine::Color c = button->GetComponent<engine::ui::Image>()->EffectiveColor();
        return button->gameObject()->activeInHierarchy() && Near(image.AtScreen({r.center().x, r.center().y}), c);
    };
    EXPECT_FALSE(winButtonShows(Draw()));
    // Play the board out the way the bot does.
    for (int taps = 0; taps < 40 && !play->isLevelOver(); ++taps) {
        ToiletRoll* pick = ChooseRoll(*play);
        if (!pick) break;
        TapRoll(*pick);
        Settle();
    }
    Settle();
    EXPECT_TRUE(winButtonShows(Draw()));
}

// Level 3's outer colours A B C B C fill five of the six usable slots without a triple: the sixth
// shows the warning tint over its authored colour.
TEST_F(ScreenshotPixels, TheLastFreeSlotShowsTheWarningTint) {
    Start(3);
    for (size_t roll : {0u, 1u, 2u, 3u, 4u}) {
        TapRoll(*play->listToiletRolls.at(roll));
        Settle();
    }
    ASSERT_EQ(play->tray->LastFreeSlot(), 5);
    const engine::backend::RgbaImage image = Draw();
    // An empty slot shows its background in the middle.
    const TraySlot& slot = *play->tray->slot(5);
    const engine::Color normal = slot.color();
    const engine::backend::Rgba warned = image.AtScreen(Screen(slot.position()));
    EXPECT_FALSE(Near(warned, normal, 20)) << int(warned.r) << "," << int(warned.g) << "," << int(warned.b);
    EXPECT_GT(warned.r - warned.b, 25) << "tinted towards red";
}

// The confetti of a win flies over the card, not behind it.
TEST_F(ScreenshotPixels, TheWinConfettiIsDrawnOverTheCard) {
    Start(1);
    for (int taps = 0; taps < 40 && !play->isLevelOver(); ++taps) {
        ToiletRoll* pick = ChooseRoll(*play);
        if (!pick) break;
        TapRoll(*pick);
        Settle();
    }
    ASSERT_TRUE(play->isLevelOver());
    auto* win = Pool::Get<ScreenLevelWin>();
    ASSERT_TRUE(win && win->btnNext);
    const engine::ui::Rect panel =
        win->btnNext->gameObject()->parent()->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // Red and blue paper: neither is a colour of the card itself.
    const engine::Color confetti[] = {{0.95f, 0.45f, 0.5f}, {0.4f, 0.7f, 0.95f}};
    int onCard = 0;
    for (int frame = 0; frame < 12 && onCard == 0; ++frame) {
        const engine::backend::RgbaImage image = Draw();
        for (float y = panel.yMin() + 4; y < panel.yMax() - 4; y += 2)
            for (float x = panel.xMin() + 4; x < panel.xMax() - 4; x += 2) {
                const engine::backend::Rgba px = image.AtScreen({x, y});
                for (const engine::Color& c : confetti) onCard += Near(px, c, 24);
            }
        Settle(0.1);
    }
    EXPECT_GT(onCard, 0);
}

TEST_F(ScreenshotPixels, TheConsentScreenCoversTheBoardAndTakesItsTapsUntilAccepted) {
    Start(4, /*askConsent=*/true);
    auto* consent = session->runtime().FindObjectOfType<ConsentController>();
    ASSERT_TRUE(consent && consent->panelConsent && consent->btnAccept);
    ASSERT_TRUE(consent->panelConsent->activeInHierarchy());
    const engine::Color backdrop = ConsentScreenBuilder::BACKDROP;
    const engine::ui::Rect panel = consent->panelConsent->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // Everything around the question is the opaque backdrop.
    {
        engine::backend::RgbaImage image = Draw();
        int checked = 0;
        for (float y = 10; y < 960; y += 40)
            for (float x = 10; x < 540; x += 40) {
                if (panel.Contains({x, y})) continue;
                EXPECT_TRUE(Near(image.AtScreen({x, y}), backdrop)) << x << ", " << y;
                ++checked;
            }
        EXPECT_GT(checked, 150);
    }
    EXPECT_TRUE(play->listToiletRolls.empty());  // nothing has started behind it

    const engine::ui::Rect accept = consent->btnAccept->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    ASSERT_EQ(TapAtScreen({accept.center().x, accept.center().y}).target, TapTarget::UI);
    Settle();
    ASSERT_FALSE(play->listToiletRolls.empty());
    ToiletRoll& roll = *play->listToiletRolls.at(0);
    const engine::Vec3 at = roll.transform()->position();
    const float radius = ScreenRadius(at, ROLL_RADIUS);
    const engine::Color paper = PaperOf(roll.listColorIDs.back());
    EXPECT_TRUE(RimShows(Draw(), Screen(at), radius, paper));

    // Over a level the screen (as while it waits for the answer) hides every roll and takes the taps
    // meant for them.
    consent->canvasConsent->SetActive(true);
    consent->panelConsent->SetActive(false);
    engine::backend::RgbaImage covered = Draw();
    for (const auto& ref : play->listToiletRolls) {
        const engine::Vec3 where = ref->transform()->position();
        EXPECT_FALSE(RimShows(covered, Screen(where), radius, PaperOf(ref->listColorIDs.back())));
        EXPECT_TRUE(Near(covered.AtScreen(Screen(where)), backdrop));
    }
    const size_t layers = roll.listColorIDs.size();
    EXPECT_EQ(TapAtScreen(Screen(at)).target, TapTarget::UI);
    Settle();
    EXPECT_EQ(roll.listColorIDs.size(), layers);
}

// The end-of-level interstitial over a full board: none of the board shows through, and with a player
// there it stays until its close button is pressed once its countdown has run out.
TEST_F(ScreenshotPixels, TheInterstitialCoversTheBoardUntilItsCloseButtonIsPressed) {
    Start(9);
    Settle(2.0);  // the ad network has started and loaded
    ServicesController* hub = Controllers::Get<ServicesController>();
    ASSERT_TRUE(hub && hub->IsCanShowFullAds());
    sdk::ads::AdScreen& ads = sdk::ads::AdScreen::Of(session->runtime());
    ads.fullScreen.SetClosesItself(false);
    auto rollsShowing = [&](const engine::backend::RgbaImage& image) {
        int showing = 0;
        for (const auto& ref : play->listToiletRolls) {
            ToiletRoll* roll = ref.get();
            if (!roll || roll->listColorIDs.empty()) continue;
            const engine::Vec3 at = roll->transform()->position();
            showing += RimShows(image, Screen(at), ScreenRadius(at, ROLL_RADIUS), PaperOf(roll->listColorIDs.back()));
        }
        return showing;
    };
    ASSERT_GE(rollsShowing(Draw()), 10);

    bool closed = false;
    hub->ShowFullAds("end_level", [&] { closed = true; });
    ASSERT_TRUE(ads.fullScreen.isShowing());
    Settle(1.0);
    engine::backend::RgbaImage image = Draw();
    EXPECT_EQ(rollsShowing(image), 0);
    EXPECT_TRUE(Near(image.AtScreen({8, 480}), {0.07f, 0.08f, 0.11f}, 6));  // the ad's own backdrop
    const sdk::ads::ScreenRect close = sdk::ads::AdPresentation::CloseButtonRect(540, 960);
    const engine::Vec2 closeAt{close.x + close.width / 2, close.y + close.height / 2};
    EXPECT_EQ(TapAtScreen(closeAt).target, TapTarget::Ad);  // too early: taken, nothing closes
    Settle(5.0);
    EXPECT_TRUE(ads.fullScreen.isShowing());
    EXPECT_FALSE(closed);
    EXPECT_EQ(TapAtScreen(closeAt).target, TapTarget::Ad);
    Settle(0.2);
    EXPECT_FALSE(ads.fullScreen.isShowing());
    EXPECT_TRUE(closed);
    EXPECT_GE(rollsShowing(Draw()), 10);
}

// The banner is drawn in the strip at the bottom the in-game screen keeps for it; the boosters stand
// above that strip, so no part of them is covered.
TEST_F(ScreenshotPixels, TheBoostersStandAboveTheBanner) {
    Start(20);  // both boosters unlocked
    Settle(2.0);
    const sdk::ads::AdScreen& ads = sdk::ads::AdScreen::Of(session->runtime());
    ASSERT_TRUE(ads.banner.visible && ads.banner.loaded);
    const sdk::ads::ScreenRect banner = ads.BannerRect(540, 960);
    EXPECT_GT(banner.height, 0);
    const engine::backend::RgbaImage image = Draw();
    EXPECT_TRUE(Near(image.AtScreen({270, banner.y + banner.height * 0.5f}), ads.banner.background, 6));
    auto* screen = Pool::Get<ScreenInGame>();
    ASSERT_TRUE(screen);
    for (engine::ui::Button* button : {screen->btnUndo.get(), screen->btnShuffle.get()}) {
        ASSERT_TRUE(button);
        const engine::ui::Rect r = button->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        EXPECT_GE(r.yMin(), banner.y + banner.height) << button->gameObject()->name();
        // The button's lower edge is the button's (its face or lip, greyed or not), not the banner's.
        const engine::backend::Rgba low = image.AtScreen({r.center().x, r.yMin() + 3});
        EXPECT_FALSE(Near(low, ads.banner.background, 30)) << button->gameObject()->name();
        EXPECT_FALSE(Near(low, SceneBackground(), 12)) << button->gameObject()->name();
        // The tray stands clear of the boosters too.
        const TraySlot& slot = *play->tray->slot(0);
        EXPECT_GT(Screen(slot.position()).y - ScreenRadius(slot.position(), 0.37f), r.yMax());
    }
}

namespace {

// The picture `unwind --screenshot` draws of a fresh first level, with the given extra options.
engine::backend::RgbaImage ScreenshotOf(const std::string& name, const std::string& extra) {
    const std::string dir = apptest::TempDataDir(name);
    const std::string file = dir + ".png";
    apptest::RunResult run = apptest::RunUnwind("--screenshot " + file + " --data-dir " + dir + " " + extra);
    EXPECT_EQ(run.status, 0) << run.output;
    engine::backend::RgbaImage image;
    EXPECT_TRUE(engine::backend::LoadPng(file, image));
    std::filesystem::remove(file);
    std::filesystem::remove_all(dir);
    return image;
}

}  // namespace

// The switch belongs to the session's runtime: set before the session it would be lost.
TEST(ScreenshotTestButtons, AppearOnlyWhenAsked) {
    const engine::backend::RgbaImage plain = ScreenshotOf("plain", "");
    const engine::backend::RgbaImage withButtons = ScreenshotOf("buttons", "--test-buttons");
    ASSERT_EQ(plain.pixels.size(), withButtons.pixels.size());
    ASSERT_FALSE(plain.empty());
    const engine::backend::RgbaImage again = ScreenshotOf("again", "");
    EXPECT_EQ(again.pixels, plain.pixels);  // the same run draws the same picture
    int changed = 0;
    for (size_t i = 0; i < plain.pixels.size(); i += 4)
        changed += plain.pixels[i] != withButtons.pixels[i] || plain.pixels[i + 1] != withButtons.pixels[i + 1] ||
                   plain.pixels[i + 2] != withButtons.pixels[i + 2];
    // Three buttons of about 140 x 56 pixels each.
    EXPECT_GT(changed, 3 * 100 * 40);
}

// Without a stored answer, --consent puts the question in front of the game.
TEST(ScreenshotConsent, TheConsentSwitchShowsTheQuestionOnAFreshInstall) {
    const engine::backend::RgbaImage asking = ScreenshotOf("consent", "--consent --frames 60");
    const engine::backend::RgbaImage plain = ScreenshotOf("no-consent", "--frames 60");
    ASSERT_FALSE(asking.empty());
    ASSERT_FALSE(plain.empty());
    const engine::Color backdrop = ConsentScreenBuilder::BACKDROP;
    auto isBackdrop = [&](const engine::backend::RgbaImage& image, engine::Vec2 at) {
        engine::backend::Rgba px = image.AtScreen(at);
        return std::abs(px.r - backdrop.r * 255) < 4 && std::abs(px.g - backdrop.g * 255) < 4 &&
               std::abs(px.b - backdrop.b * 255) < 4;
    };
    for (engine::Vec2 at : {engine::Vec2{20, 20}, engine::Vec2{520, 940}, engine::Vec2{270, 100}}) {
        EXPECT_TRUE(isBackdrop(asking, at)) << at.x << ", " << at.y;
        EXPECT_FALSE(isBackdrop(plain, at)) << at.x << ", " << at.y;
    }
}
