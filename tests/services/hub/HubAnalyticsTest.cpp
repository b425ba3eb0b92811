// The hub's analytics as started in a scene: the four modules in their order with the event sheet's
// settings for the platform, caching until each SDK reports, the retention update ahead of the time
// event, the remote switch of Firebase, and the desktop's stand-ins writing under the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/event/EventList.h"
#include "platform/engine/DataPaths.h"
#include "platform/engine/WallClock.h"
#include "services/analytics/RetentionModule.h"
#include "support/TempFolder.h"
#include "tests/platform/sdk/StandInLines.h"
#include "tests/services/HeldSdks.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Zorvo;

namespace {

// Fills the row by member name, so the tables in these tests do not depend on the order of the
// fields in Param.
AdjustAnalyticEventConfig::Param Row(std::string event, AdjustAnalyticEventConfig::PlatformParam android,
                                     AdjustAnalyticEventConfig::PlatformParam iOS) {
    AdjustAnalyticEventConfig::Param row;
    row.gameEvent = std::move(event);
    row.android = std::move(android);
    row.iOS = std::move(iOS);
    return row;
}

// The two platforms differ in app token, event tokens and flags, so a value taken from the wrong
// column shows up in a test. The iOS token of "play_level" is empty for the same use.
std::shared_ptr<ServicesConfig> SheetConfig() {
    auto c = std::make_shared<ServicesConfig>();
    c->adjustConfig = {"and-app", "ios-app"};
    c->adjustEventConfig = std::make_shared<AdjustAnalyticEventConfig>();
    c->adjustEventConfig->listData = {
        Row("ad_impression", {"tok_imp", false, true}, {"tok_imp_ios", true, false}),
        Row("play_level", {"tok_play", true, false}, {"", true, false}),
    };
    return c;
}

// Runs the hub over SDKs that report ready when the test says so, which lets a test push events on
// either side of that moment. The hub and the fixture share the SDK objects, so what each one
// received can be read directly.
class HubAnalytics : public svctest::HubTest {
protected:
    // The hub with the test's SDKs, through its start stage.
    ServicesController& Start(std::shared_ptr<ServicesConfig> config) {
        rt.LoadScene("s", [&](engine::Scene& s) {
            AddStaticServices(s, std::move(config));
            // The SDKs must be assigned after AddStaticServices has made the hub and before the
            // step below, in which the hub starts its modules with them.
            hub->firebaseSdk = firebase;
            hub->facebookSdk = facebook;
            hub->adjustSdk = adjust;
            s.CreateRoot("EventController").AddComponent<EventController>();
        });
        rt.Step(0.02f);
        return *hub;
    }
    // Call this after Start, because the pending callback is the one left by the hub's start. The
    // initialized flag is set first so that code run by the callback already sees Facebook as up.
    // Adjust needs no answer here.
    void SdksComeUp() {
        firebase->Answer("Available");
        facebook->initialized = true;
        facebook->pending();
    }
    // Returns the pipeline's log lines in order, each cut at its first colon. For example,
    // "AnalyticMockEvent before: {...}" becomes "AnalyticMockEvent before". A line without a colon
    // is kept whole, since substr accepts npos as a length.
    std::vector<std::string> PipelineLines() const {
        std::vector<std::string> out;
        for (const auto& l : log.lines)
            if (l.message.rfind("Push ", 0) == 0 || l.message.rfind("AnalyticMockEvent ", 0) == 0)
                out.push_back(l.message.substr(0, l.message.find(':')));
        return out;
    }

    std::shared_ptr<svctest::HeldFirebase> firebase = std::make_shared<svctest::HeldFirebase>();
    std::shared_ptr<svctest::HeldFacebook> facebook = std::make_shared<svctest::HeldFacebook>();
    std::shared_ptr<svctest::HeldAdjust> adjust = std::make_shared<svctest::HeldAdjust>();
};

// One platform with what it should produce for the "ad_impression" row of SheetConfig. The
// expectations hold for that row, not for events in general.
struct PlatformCase {
    const char* name;
    engine::RuntimePlatform platform;
    bool firebaseGetsIt;
    std::string appToken;
    bool withRevenue;
};

class HubAnalyticsPlatform : public HubAnalytics, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(HubAnalyticsPlatform, EveryModuleHearsThePushInOrderWithTheSheetsSettingsForThePlatform) {
    const PlatformCase& c = GetParam();
    // Set before Start, so the modules already see this platform when they choose their app token.
    rt.application().platform = c.platform;
    ServicesController& services = Start(SheetConfig());
    SdksComeUp();
    // Drops the lines written during start-up, which would otherwise break the exact comparison
    // below.
    log.Clear();
    services.PushEvent("ad_impression", 0.5f);

    // The expected order is log, Facebook, Firebase, Adjust. This event reaches Firebase on iOS
    // alone, so Android and desktop give three lines and iOS gives four.
    std::vector<std::string> expected = {"AnalyticMockEvent ad_impression", "Push Facebook Event"};
    if (c.firebaseGetsIt) expected.push_back("Push Firebase Event");
    expected.push_back("Push Adjust Event");
    EXPECT_EQ(PipelineLines(), expected);
    EXPECT_EQ(facebook->events.size(), 1u);
    EXPECT_EQ(firebase->events.size(), c.firebaseGetsIt ? 1u : 0u);
    ASSERT_EQ(adjust->configs.size(), 1u);
    EXPECT_EQ(adjust->configs[0].appToken, c.appToken);
    ASSERT_EQ(adjust->events.size(), 1u);
    // The Android token serves every platform.
    EXPECT_EQ(adjust->events[0].token, "tok_imp");
    // Unlike the event token, revenue follows the platform: on iOS the event goes out with
    // "tok_imp" but without revenue, because the iOS entry has other flags.
    EXPECT_EQ(adjust->events[0].revenue.has_value(), c.withRevenue);
}

// The last argument names each case after its platform. GoogleTest requires these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Platforms, HubAnalyticsPlatform,
    ::testing::Values(PlatformCase{"Android", engine::RuntimePlatform::Android, false, "and-app", true},
                      PlatformCase{"Desktop", engine::RuntimePlatform::Desktop, false, "and-app", true},
                      PlatformCase{"iOS", engine::RuntimePlatform::IPhonePlayer, true, "ios-app", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubAnalytics, OnlyFirebaseGetsANameWithSpacesAndHyphensRewritten) {
    auto config = SheetConfig();
    // The name holds both a hyphen and a space. Adjust finds its token by the name as pushed, so
    // rewriting it ahead of the Firebase module would lose "tok_end".
    config->adjustEventConfig->listData.push_back(Row("level-end 3", {"tok_end", true, false}, {}));
    ServicesController& services = Start(config);
    SdksComeUp();
    log.Clear();
    services.PushEvent("level-end 3", 1.0f);
    ASSERT_EQ(firebase->events.size(), 1u);
    EXPECT_EQ(firebase->events[0].name, "level_end_3");
    ASSERT_EQ(facebook->events.size(), 1u);
    EXPECT_EQ(facebook->events[0].name, "level-end 3");
    ASSERT_EQ(adjust->events.size(), 1u);
    EXPECT_EQ(adjust->events[0].token, "tok_end");
    EXPECT_EQ(PipelineLines().front(), "AnalyticMockEvent level-end 3");
}

TEST_F(HubAnalytics, EventsPushedBeforeTheSdksReportReachThemInPushOrderWhenTheyDo) {
    // Start returns before either SDK has answered, so the three events below have to wait in the
    // modules' caches.
    ServicesController& services = Start(MakeConfig());
    for (const char* name : {"a", "b", "c"}) services.PushEvent(name, 1.0f);
    EXPECT_TRUE(firebase->events.empty());
    EXPECT_TRUE(facebook->events.empty());
    SdksComeUp();
    auto names = [](const std::vector<svctest::HeldEvent>& events) {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.name);
        return out;
    };
    const std::vector<std::string> abc = {"a", "b", "c"};
    EXPECT_EQ(names(firebase->events), abc);
    EXPECT_EQ(names(facebook->events), abc);
    // Pushed once the SDKs are up. It must land behind the cached events, not among them.
    services.PushEvent("d", 1.0f);
    EXPECT_EQ(names(firebase->events).back(), "d");
    // Cached with the parameters they had when pushed.
    EXPECT_EQ(firebase->events[1].params[2], (std::pair<std::string, svctest::HeldValue>{"count", int64_t{1}}));
}

// Hears the time event and reads the day counts at that moment.
class DayCountProbe : public _BaseBehaviour, public IController, public IEventListener {
public:
    ServicesController* hub = nullptr;
    std::vector<std::pair<int, int>> heard;
    bool IsActive() const override { return gameObject()->activeSelf(); }
    void LocateController() override {}
    void OnEventRaise(std::string_view gameEvent, const EventParam&) override {
        // The counts are read inside the event itself. Reading them after the frame would pass
        // even if the update came after the event.
        if (gameEvent == EventList::Service::UPDATE_TIME_SERVER)
            heard.emplace_back(hub->Retention().GetCountDate(), hub->Retention().GetCountDay());
    }
};

TEST_F(HubAnalytics, TheTimeCallbackUpdatesTheDayCountsBeforeItRaisesTheTimeEvent) {
    const engine::DateTime noon = *engine::DateTime::FromCalendar(2024, 3, 12, 12, 0, 0, engine::DateTimeKind::Utc);
    // The clock must be in place before the next line, because DateTime::Now reads it. Noon keeps
    // the small frame steps well away from a change of date.
    engine::ScopedWallClock wall(std::make_shared<engine::FrameWallClock>(rt.clock(), noon, 0));
    const std::string twoDaysAgo = std::to_string(engine::DateTime::Now().AddDays(-2).ticks());
    // Both keys hold 10 March as ticks in text form, and they are written before the scene loads
    // so that the retention module finds them when it starts.
    engine::PlayerPrefs::Instance().SetString(RetentionModule::FIRST_TIME_KEY, twoDaysAgo);
    engine::PlayerPrefs::Instance().SetString(RetentionModule::LAST_TIME_KEY, twoDaysAgo);
    DayCountProbe* probe = nullptr;
    rt.LoadScene("s", [&](engine::Scene& s) {
        engine::GameObject& controllers = AddStaticServices(s, MakeConfig());
        probe = &controllers.AddChild("Probe").AddComponent<DayCountProbe>();
        // Set while the scene loads, because the probe uses the pointer unchecked as soon as the
        // time event arrives.
        probe->hub = hub;
        s.CreateRoot("EventController").AddComponent<EventController>();
    });
    // Pushed before the first frame, so the time callback has not run and the event still carries
    // Dx 1 and Dy 1.
    hub->PushEvent("before", 1.0f);
    rt.Step(0.02f);
    ASSERT_EQ(probe->heard.size(), 1u);
    // The player was first seen on 10 March and returns on 12 March: the second date with a visit,
    // and the third day when 10, 11 and 12 are all counted. The event pushed afterwards carries
    // the same pair as Dx and Dy.
    EXPECT_EQ(probe->heard[0], std::make_pair(2, 3));
    hub->PushEvent("after", 1.0f);
    EXPECT_EQ(log.Count(engine::LogType::Log,
                        R"(AnalyticMockEvent before: {"count":1,"Dx":1,"Dy":1,"cumulative_revenue":0.0})"),
              1);
    EXPECT_EQ(log.Count(engine::LogType::Log,
                        R"(AnalyticMockEvent after: {"count":1,"Dx":2,"Dy":3,"cumulative_revenue":0.0})"),
              1);
}

TEST_F(HubAnalytics, TheRemoteSwitchTurnsFirebaseOffOnlyWhenTheRemoteValueIsFalse) {
    auto config = MakeConfig();
    config->remoteCustomEventFirebase = std::make_shared<RemoteConfigData>(RemoteConfigData{"custom_fb", "", "", ""});
    ServicesController& services = Start(config);
    SdksComeUp();
    struct Step {
        std::optional<bool> remote;
        size_t firebaseEvents;
    };
    // The counts are running totals over one hub. With no remote value the event goes out (1),
    // false holds it back (still 1), and true lets it through again (2). Facebook, checked after
    // the loop, gets all three.
    const Step steps[] = {{std::nullopt, 1}, {false, 1}, {true, 2}};
    for (const Step& s : steps) {
        if (s.remote) services.DataNormal().SetBool("custom_fb", *s.remote);
        services.SetPushCustomEventFirebase();
        services.PushEvent("play_level", 1.0f);
        EXPECT_EQ(firebase->events.size(), s.firebaseEvents);
    }
    EXPECT_EQ(facebook->events.size(), 3u);
}

TEST_F(HubAnalytics, WithoutARemoteEntryTheSwitchChangesNothing) {
    ServicesController& services = Start(MakeConfig());
    SdksComeUp();
    // Stores the same false that turned Firebase off above. Here the config names no remote entry,
    // so the value must have no effect.
    services.DataNormal().SetBool("custom_fb", false);
    services.SetPushCustomEventFirebase();
    services.PushEvent("play_level", 1.0f);
    EXPECT_EQ(firebase->events.size(), 1u);
}

TEST_F(HubAnalytics, TheDesktopStandInsWriteEachServicesLinesUnderTheDataFolder) {
    support::TempFolder folder;
    ASSERT_TRUE(engine::DataPaths::Setup(folder.path));
    rt.LoadScene("s", [&](engine::Scene& s) {
        AddStaticServices(s, SheetConfig());
        s.CreateRoot("EventController").AddComponent<EventController>();
    });
    rt.Step(0.02f);
    ParamMap param;
    param.Set("level", int32_t{4});
    hub->PushEvent("play_level", {}, 1.0f, &param);
    hub->SetUserProperty("Level", "4");
    // Past every stand-in's readiness: Firebase gets what it cached then.
    rt.StepSeconds(1.5, 0.1f);
    hub->PushEvent("play_level", 1.0f);
    rt.Step(0.02f);

    auto events = [&](const char* service) {
        // Keeps the lines of kind "event", so other kinds of line in the same file do not disturb
        // the counts.
        return sdktest::OfKind(sdktest::ReadLines(folder / ("analytics/" + std::string(service) + ".jsonl")), "event");
    };
    const auto logEvents = events("log");
    ASSERT_EQ(logEvents.size(), 2u);
    // The caller's parameter comes first and the hub's own follow. The text comparison also pins
    // this order.
    EXPECT_EQ(logEvents[0]["params"].dump(), R"({"level":4,"count":1,"Dx":1,"Dy":1,"cumulative_revenue":0.0})");
    const auto firebaseEvents = events("firebase");
    ASSERT_EQ(firebaseEvents.size(), 2u);
    // The caller's level of 4 reaches Firebase under "value", while the log line keeps the name
    // "level".
    EXPECT_EQ(firebaseEvents[0]["params"]["value"], 4);
    // The second push of the same name has count 2, which shows that the cached first push was
    // counted when it was made. The user property set before readiness is attached as well.
    EXPECT_EQ(firebaseEvents[1]["params"]["count"], 2);
    EXPECT_EQ(firebaseEvents[1]["user_properties"]["Level"], "4");
    EXPECT_EQ(events("facebook").size(), 2u);
    const auto adjustEvents = events("adjust");
    ASSERT_EQ(adjustEvents.size(), 2u);
    // The desktop uses the Android token. The iOS entry for this event is empty.
    EXPECT_EQ(adjustEvents[0]["token"], "tok_play");
}

}  // namespace
