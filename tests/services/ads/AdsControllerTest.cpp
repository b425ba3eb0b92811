/*
 * Checks what happens between the end of a level and the start of the next, and how banner slots
 * get their height. The fixture builds a small scene with the hub, the ads controller, an event
 * probe and two banner slots, then raises END_LEVEL_ADS and reads back which analytics names were
 * pushed and whether NEW_GAME followed. A fake ad service decides what is loaded and how a show
 * ends, so the level, delay, failure and no-ads rules can be tried one at a time. The scene has to
 * pass its start stage before levels are ended, and start-up pushes are cleared from the timeline
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventList.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/LayoutElement.h"
#include "services/ads/AdsController.h"
#include "tests/services/ServicesTestSupport.h"
#include "ui/screen/UIGroup.h"
#include "ui/widget/BannerAdsUI.h"

using namespace Zorvo;
using svctest::FakeAds;

namespace {

using Names = std::vector<std::string>;

// StaticObjects/Controllers/{Services, Ads, Probe}, UI (canvas scaler, two banner slots, one of them
// inactive), EventController. The hub's pushes and the bus's events land in one timeline.
class AdsControllerTest : public svctest::HubTest {
protected:
    void Build(bool withAdIds = false) {
        rt.LoadScene("s", [&](engine::Scene& s) {
            // Without ad ids the network never starts, so a test gets no ads unless it installs
            // the fake. The device sizing test needs the ids, because there the sizing waits for
            // the ads to start.
            engine::GameObject& controllers = AddStaticServices(s, withAdIds ? MakeConfigWithAdIds() : MakeConfig());
            ads = &controllers.AddChild("Ads").AddComponent<AdsController>();
            probe = &controllers.AddChild("Probe").AddComponent<svctest::EventProbe>();

            engine::GameObject& ui = s.CreateRoot("UI");
            auto& group = ui.AddComponent<UIGroup>();
            auto& scaler = ui.AddComponent<engine::ui::CanvasScaler>();
            scaler.referenceResolution = {1080, 1920};
            group.canvasScaler = &scaler;
            for (const char* name : {"Banner", "BannerHidden"}) {
                engine::GameObject& slot = ui.AddChild(name);
                slots.push_back(&slot.AddComponent<engine::ui::LayoutElement>());
                slot.AddComponent<BannerAdsUI>();
            }
            // BannerHidden was added last, so the last child is the one switched off. It stays in
            // the slots list, and the sizing tests therefore demand that an inactive slot gets its
            // height too.
            ui.children().back()->SetActive(false);
            s.CreateRoot("EventController").AddComponent<EventController>();
        });
        // Hooked up once the scene is loaded, so pushes made while it loads never enter the
        // timeline.
        hub->onPushEvent = [this](std::string_view name) { timeline.emplace_back(name); };
    }
    // The hub past its start stage.
    void Start() {
        Build();
        // One frame carries the hub through its start stage. What that stage pushes is cleared
        // next, which lets the tests compare the whole timeline with an exact list.
        rt.Step(0.02f);
        timeline.clear();
    }
    FakeAds& Fake() { return UseFakeAds(); }
    // Starts the scene on this screen and checks every banner slot got `expected`, `sizings` times.
    void ExpectBannerSlots(bool editor, int screenHeight, float expected, int sizings) {
        rt.application().isEditor = editor;
        rt.application().dpi = 320;
        rt.application().screenHeight = screenHeight;
        if (!editor) UseStandInAdNetwork();
        Build(!editor);
        rt.Step(0.02f);
        rt.application().isEditor = false;
        for (auto* slot : slots) EXPECT_FLOAT_EQ(slot->minHeight, expected);
        EXPECT_EQ(log.Count(engine::LogType::Warning, "UpdateWhiteBannerSize"), sizings);
        // The 1920 is the height of the reference resolution given to the canvas scaler in Build;
        // the slot height is scaled by it over the screen height.
        EXPECT_EQ(log.Count(engine::LogType::Warning, "canvasScaler ref height: 1920"), sizings);
    }
    void EndLevel(int32_t level, std::string placement = "next_endgame") {
        Pool::Get<PlayerSecret>()->level = level;
        // Remembers how many events the probe had heard, so that only those raised by this call
        // are examined afterwards. NEW_GAME is copied into the timeline after the raise returns
        // and so stands behind the pushes made during the call.
        size_t heard = probe->heard.size();
        EventController::RaiseEvent(EventList::GamePlay::END_LEVEL_ADS,
                                    EventParam(std::any(), std::any(std::move(placement))));
        for (size_t i = heard; i < probe->heard.size(); ++i)
            if (probe->heard[i].name == EventList::GamePlay::NEW_GAME) timeline.emplace_back("NEW_GAME");
    }
    int NewGames() const { return int(std::count(timeline.begin(), timeline.end(), "NEW_GAME")); }

    AdsController* ads = nullptr;
    std::vector<engine::ui::LayoutElement*> slots;
    Names timeline;
};

}  // namespace

TEST_F(AdsControllerTest, BelowLevelThreeTheNextLevelStartsAtOnceWithoutAnAd) {
    Start();
    FakeAds& fake = Fake();
    // Every kind of ad is ready, so the level is the only thing left that can keep the
    // interstitial from showing.
    fake.loaded.fill(true);
    for (int32_t level : {1, 2}) {
        SCOPED_TRACE(level);
        timeline.clear();
        EndLevel(level);
        EXPECT_EQ(timeline, (Names{"NEW_GAME"}));
    }
    EXPECT_TRUE(fake.shows.empty());
}

TEST_F(AdsControllerTest, FromLevelThreeALoadedInterstitialShowsAndTheNextLevelWaitsForItToClose) {
    Start();
    FakeAds& fake = Fake();
    fake.SetLoaded(AdsEnum::INTERSTITIAL, true);
    // The fake keeps back the result of the show until DeliverShow, which stands for the player
    // closing the ad.
    fake.holdShow = true;
    EndLevel(3, "retry");
    EXPECT_EQ(fake.Count(AdsEnum::INTERSTITIAL), 1);
    EXPECT_EQ(NewGames(), 0);  // the ad is still on screen

    // This NEW_GAME comes from delivering the result, outside EndLevel, so the events heard since
    // then have to be copied into the timeline here.
    size_t before = probe->heard.size();
    fake.DeliverShow();
    for (size_t i = before; i < probe->heard.size(); ++i)
        if (probe->heard[i].name == EventList::GamePlay::NEW_GAME) timeline.emplace_back("NEW_GAME");
    EXPECT_EQ(timeline, (Names{"show_full_ad", "prm_sfa", "NEW_GAME"}));
    EXPECT_EQ(hub->GetEventCount("prm_sfa"), 1);
}

TEST_F(AdsControllerTest, TheGameRecordsDelayHoldsBackTheNextInterstitial) {
    Start();
    Fake().SetLoaded(AdsEnum::INTERSTITIAL, true);  // every show closes at once
    Pool::Get<Zorvo::Game>()->timeDelayFullAds = 30;
    EndLevel(4);
    EXPECT_EQ(timeline, (Names{"show_full_ad", "prm_sfa", "NEW_GAME"}));

    struct Case {
        double wait;
        bool shows;
    };
    // The waits add up on one clock that starts with the show above: 10 and 29.5 seconds are still
    // inside the delay of 30, and 30.5 is past it. The two refused attempts must not restart the
    // delay, or the last case would not show.
    for (Case c : {Case{10, false}, Case{19.5, false}, Case{1, true}}) {
        SCOPED_TRACE(c.wait);
        rt.StepSeconds(c.wait);
        timeline.clear();
        EndLevel(5);
        EXPECT_EQ(timeline, (c.shows ? Names{"show_full_ad", "prm_sfa", "NEW_GAME"} : Names{"NEW_GAME"}));
    }
}

TEST_F(AdsControllerTest, WithoutALoadedInterstitialOrWhenTheShowFailsTheNextLevelStartsAtOnce) {
    Start();  // no ad ids: the network never starts, nothing is loaded
    EndLevel(6);
    EXPECT_EQ(timeline, (Names{"NEW_GAME"}));
    EXPECT_EQ(hub->GetEventCount("show_full_ad"), 0);

    FakeAds& fake = Fake();
    fake.SetLoaded(AdsEnum::INTERSTITIAL, true);
    fake.showResult = AdsEventArgs::FAIL;
    timeline.clear();
    EndLevel(6);
    // The ad was asked for once, yet neither show_full_ad nor prm_sfa was pushed: those names are
    // kept for a show that succeeds.
    EXPECT_EQ(fake.Count(AdsEnum::INTERSTITIAL), 1);
    EXPECT_EQ(timeline, (Names{"NEW_GAME"}));

    // The player's no-ads purchase: nothing is asked of the ad service.
    fake.showResult = AdsEventArgs::DONE;
    // The ad is loaded and would succeed again, so the purchase alone explains why the count below
    // stays at 1.
    hub->ActiveNoAds(true);
    timeline.clear();
    EndLevel(7);
    EXPECT_EQ(timeline, (Names{"NEW_GAME"}));
    EXPECT_EQ(fake.Count(AdsEnum::INTERSTITIAL), 1);
}

TEST_F(AdsControllerTest, PlacementThatIsNotTextIsReportedAndTheLevelStillGoesOn) {
    Start();
    Fake().SetLoaded(AdsEnum::INTERSTITIAL, true);
    Pool::Get<PlayerSecret>()->level = 9;
    // Raised directly because EndLevel can pass only text. The integer in the second value must
    // neither stop the ad, which is still counted under prm_sfa, nor hold up the next level.
    EventController::RaiseEvent(EventList::GamePlay::END_LEVEL_ADS, EventParam(std::any(), std::any(42)));
    EXPECT_EQ(probe->Count(EventList::GamePlay::NEW_GAME), 1);
    EXPECT_EQ(hub->GetEventCount("prm_sfa"), 1);
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](const auto& l) {
        return l.type == engine::LogType::Warning && l.message.find("is not text") != std::string::npos;
    }));
}

// 10 + 150 * 1920/2400 = 130; sized when the editor's ads start (the hub's awake) and again at the
// start stage.
TEST_F(AdsControllerTest, InsideTheEditorBannerSlotsAreSizedForA150PixelBanner) {
    ExpectBannerSlots(true, 2400, 130, 2);
}

// The device's ad network at 320 dpi reports a 50 dp banner, 100 px: 10 + 100 * 1920/960 = 210, once
// the ads start.
TEST_F(AdsControllerTest, OnADeviceBannerSlotsAreSizedWhenTheAdsStart) {
    ExpectBannerSlots(false, 960, 210, 1);
    // At 320 dpi a dp is 320/160 = 2 pixels, so the 50 dp banner is logged as 100.
    EXPECT_EQ(log.Count(engine::LogType::Warning, "bannerHeight: 100"), 1);
}
