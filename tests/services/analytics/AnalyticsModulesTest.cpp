// The Firebase, Facebook and Adjust modules against SDKs that record what they are handed: names,
// values, parameters and their order, caching while not ready, user properties, tokens and settings.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "services/analytics/AdjustAnalyticModule.h"
#include "services/analytics/FBAnalyticEvent.h"
#include "services/analytics/FirebaseAnalyticModule.h"
#include "support/LogCapture.h"
#include "tests/services/HeldSdks.h"

using namespace Zorvo;
using svctest::HeldAdjust;
using svctest::HeldFacebook;
using svctest::HeldFirebase;
using svctest::HeldParams;
using svctest::HeldValue;

namespace {

// The Firebase set-up service, ready when the test says.
class SwitchedSetUp final : public ISetUpSdkService {
public:
    // The callback is dropped: a module under test can learn of readiness only by asking, which
    // lets a test switch `ready` between two calls.
    void Init(Callback) override {}
    SdkState GetState() const override { return ready ? SdkState::Initialized : SdkState::Initializing; }
    bool IsReady() const override { return ready; }
    bool ready = false;
};

ParamMap Level(int32_t level) {
    ParamMap m;
    m.Set("level", level);
    return m;
}

std::vector<std::string> Names(const std::vector<svctest::HeldEvent>& events) {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
}

// Holds one recording SDK for each service, and a log capture. Each test builds the module it
// needs itself, after choosing whether the set-up or the SDK is ready.
class Modules : public ::testing::Test {
protected:
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& l : log.lines) out.push_back(l.message);
        return out;
    }

    engine::Runtime rt;
    support::LogCapture log;
    SwitchedSetUp setUp;
    std::shared_ptr<HeldFirebase> firebaseSdk = std::make_shared<HeldFirebase>();
    std::shared_ptr<HeldFacebook> facebookSdk = std::make_shared<HeldFacebook>();
    std::shared_ptr<HeldAdjust> adjustSdk = std::make_shared<HeldAdjust>();
};

TEST_F(Modules, FirebaseGetsUnderscoresTheLevelAsValueAndValueAndCurrencyFirst) {
    setUp.ready = true;
    FirebaseAnalyticModule firebase(setUp, firebaseSdk, {});
    ParamMap param;
    // One parameter of each type the map takes, with `level` not in first place, so that the
    // conversions, the order and the lookup of the level are all tested by a single event.
    param.Set("score", int64_t{5});
    param.Set("level", int32_t{12});
    param.Set("ratio", 0.5f);
    param.Set("big", 2.5);
    param.Set("who", std::string("x"));
    param.Set("won", true);
    param.Set("lost", false);
    firebase.PushEvent("level-end 3", 1.0f, param);

    ASSERT_EQ(firebaseSdk->events.size(), 1u);
    EXPECT_EQ(firebaseSdk->events[0].name, "level_end_3");
    // The value is the level, 12, and not the pushed 1.0. It and the currency come before the
    // caller's parameters, which keep their order; integers are widened to 64 bits, floats to
    // double, and bools become 1 or 0.
    const HeldParams expected = {{"value", 12.0},
                                 {"currency", std::string("USD")},
                                 {"score", int64_t{5}},
                                 {"level", int64_t{12}},
                                 {"ratio", 0.5},
                                 {"big", 2.5},
                                 {"who", std::string("x")},
                                 {"won", int64_t{1}},
                                 {"lost", int64_t{0}}};
    EXPECT_EQ(firebaseSdk->events[0].params, expected);
    // One line per parameter naming its type before conversion, then the event under its original
    // name, "level-end 3", with the value already replaced by 12.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"int64", "int32", "float", "double", "string", "bool", "bool",
                                                    "Push Firebase Event: level-end 3, 12"}));
}

TEST_F(Modules, FirebaseKeepsThePushedValueWhenLevelIsNoInt32) {
    setUp.ready = true;
    FirebaseAnalyticModule firebase(setUp, firebaseSdk, {});
    ParamMap param;
    // Text is not parsed as a number, even when it looks like one: the pushed 3.0 stays the value
    // and a single warning is logged.
    param.Set("level", std::string("12"));
    firebase.PushEvent("play_level", 3.0f, param);
    ASSERT_EQ(firebaseSdk->events.size(), 1u);
    EXPECT_EQ(firebaseSdk->events[0].params.front(), (std::pair<std::string, HeldValue>{"value", 3.0}));
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(Modules, FirebaseSendsWhatItCachedInPushOrderBeforeTheNextEvent) {
    FirebaseAnalyticModule firebase(setUp, firebaseSdk, {});
    for (const char* name : {"a", "b", "c"}) firebase.PushEvent(name, 1.0f, Level(1));
    EXPECT_EQ(log.Count(engine::LogType::Log, "Push Firebase Event Failed: b"), 1);
    // A flush that finds it still not ready keeps them, in order.
    firebase.PushCachedEvents();
    EXPECT_TRUE(firebaseSdk->events.empty());
    EXPECT_EQ(firebase.cachedEvents().size(), 3u);

    setUp.ready = true;
    log.Clear();
    // The module does not have to flush by itself in PushEvent. The order a, b, c, d rests on the
    // caller flushing first, as the pipeline does.
    firebase.PushCachedEvents();  // what the pipeline does before every push
    firebase.PushEvent("d", 1.0f, Level(1));
    EXPECT_EQ(Names(firebaseSdk->events), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(log.Count(engine::LogType::Log, "Push Firebase Cached Events: 3"), 1);
    EXPECT_TRUE(firebase.cachedEvents().empty());
}

TEST_F(Modules, FirebaseSendsOnlyTheLastValueOfAPropertySetBeforeItWasReady) {
    FirebaseAnalyticModule firebase(setUp, firebaseSdk, {});
    firebase.SetUserProperty("Level", "3");
    firebase.SetUserProperty("AB_Version", "B");
    firebase.SetUserProperty("Level", "4");
    EXPECT_TRUE(firebaseSdk->properties.empty());
    setUp.ready = true;
    firebase.PushCachedEvents();
    using Properties = std::vector<std::pair<std::string, std::string>>;
    // The second "Level" replaces the value but keeps the place of the first, so it is still sent
    // before "AB_Version". The log counts two properties, not three calls.
    EXPECT_EQ(firebaseSdk->properties, (Properties{{"Level", "4"}, {"AB_Version", "B"}}));
    EXPECT_EQ(log.Count(engine::LogType::Log, "Set Firebase Cached Property: 2"), 1);
    // With the SDK ready, a property goes out at once, without waiting for a flush.
    firebase.SetUserProperty("Level", "5");
    EXPECT_EQ(firebaseSdk->properties.back(), (std::pair<std::string, std::string>{"Level", "5"}));
}

TEST_F(Modules, FirebaseDropsIgnoredEventsSilentlyAndADisabledModuleKeepsItsCache) {
    FirebaseAnalyticModule firebase(setUp, firebaseSdk, {"ad_impression"});
    firebase.PushEvent("kept", 1.0f, {});
    // While disabled, new events and properties are dropped, not cached, and a flush sends nothing
    // even though the SDK is ready. What was cached earlier stays, so one event is left and no
    // property.
    firebase.SetDisable(true);
    firebase.PushEvent("dropped", 1.0f, {});
    firebase.SetUserProperty("Level", "3");
    setUp.ready = true;
    firebase.PushCachedEvents();
    EXPECT_TRUE(firebaseSdk->events.empty());
    EXPECT_EQ(firebase.cachedEvents().size(), 1u);
    EXPECT_TRUE(firebase.cachedProperties().empty());

    firebase.SetDisable(false);
    log.Clear();
    firebase.PushEvent("ad_impression", 1.0f, {});
    // An ignored event leaves no log line at all, unlike one that fails because the SDK is not
    // ready.
    EXPECT_TRUE(log.lines.empty());
    firebase.PushCachedEvents();
    // Enabled again, the flush delivers the event cached before the module was disabled. Neither
    // "dropped" nor the ignored event turns up late.
    EXPECT_EQ(Names(firebaseSdk->events), std::vector<std::string>{"kept"});
}

TEST_F(Modules, FacebookCachesUntilInitializedAndSendsTheNameAndValueAsPushed) {
    FBAnalyticEvent facebook(facebookSdk);
    facebook.PushEvent("level end", 1.0f, Level(12));
    facebook.PushEvent("b", 2.0f, {});
    EXPECT_EQ(log.Count(engine::LogType::Log, "Push Facebook Event Failed: level end"), 1);
    // Not initialized yet, so this flush must keep both events for later rather than lose them.
    facebook.PushCachedEvents();
    EXPECT_EQ(facebook.cachedEvents().size(), 2u);

    facebookSdk->initialized = true;
    log.Clear();
    facebook.PushCachedEvents();
    facebook.PushEvent("c", 0.5f, {});
    // "level end" keeps its space: the underscores are applied for Firebase only.
    EXPECT_EQ(Names(facebookSdk->events), (std::vector<std::string>{"level end", "b", "c"}));
    // The level is no value for Facebook.
    EXPECT_EQ(facebookSdk->events[0].value, std::optional<float>(1.0f));
    // The level is handed on as an int32, without the widening that Firebase's parameters get.
    EXPECT_EQ(facebookSdk->events[0].params, (HeldParams{{"level", int32_t{12}}}));
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Push Facebook CachedEvents: 2", "Push Facebook Event: level end, 1",
                                        "Push Facebook Event: b, 2", "Push Facebook Event: c, 0.5"}));
    // A user property has no effect on Facebook's events: nothing is sent in its place.
    facebook.SetUserProperty("Level", "3");
    EXPECT_EQ(facebookSdk->events.size(), 3u);
}

TEST_F(Modules, AdjustStartsWithThePlatformsTokenAndTheSandboxSwitch) {
    struct Case {
        engine::RuntimePlatform platform;
        std::optional<int> sandBox;
        std::string token;
        sdk::AdjustEnvironment environment;
        std::string line;
    };
    // Only a stored 1 selects the sandbox; 0, 2 and no entry all give production. Desktop takes
    // the Android token, the iPhone the second one. A blank token is passed on as it is, and only
    // the log shows it as "null".
    const Case cases[] = {
        {engine::RuntimePlatform::Android, 1, "and-tok", sdk::AdjustEnvironment::Sandbox, "Adjust AppID: and-tok"},
        {engine::RuntimePlatform::Desktop, std::nullopt, "and-tok", sdk::AdjustEnvironment::Production,
         "Adjust AppID: and-tok"},
        {engine::RuntimePlatform::IPhonePlayer, 0, "  ", sdk::AdjustEnvironment::Production, "Adjust AppID: null"},
        {engine::RuntimePlatform::Android, 2, "and-tok", sdk::AdjustEnvironment::Production, "Adjust AppID: and-tok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " " + std::to_string(c.sandBox.value_or(-1)));
        // Platform and preference are set before the module is built, because its constructor
        // already starts the SDK: the configuration is there without any Init call.
        engine::Runtime own;
        support::LogCapture lines;
        own.application().platform = c.platform;
        if (c.sandBox) engine::PlayerPrefs::Instance().SetInt("ADJUST_SAND_BOX", *c.sandBox);
        auto held = std::make_shared<HeldAdjust>();
        AdjustAnalyticModule adjust("and-tok", "  ", held);
        // Stops the test here if the SDK was not started exactly once, before the reference below
        // reads the first element.
        ASSERT_EQ(held->configs.size(), 1u);
        const sdk::AdjustConfig& config = held->configs[0];
        EXPECT_EQ(config.appToken, c.token);
        EXPECT_EQ(config.environment, c.environment);
        EXPECT_TRUE(config.allowSuppressLogLevel);
        EXPECT_TRUE(config.preinstallTracking);
        EXPECT_EQ(config.logLevel, sdk::AdjustLogLevel::Suppress);
        EXPECT_FALSE(config.sendInBackground);
        EXPECT_FALSE(config.eventBuffering);
        EXPECT_FALSE(config.launchDeferredDeeplink);
        EXPECT_EQ(held->sharing, std::vector<bool>{true});
        // The start-up lines are logged as warnings, and the exact comparison means that any
        // further warning fails the case.
        EXPECT_EQ(lines.warnings,
                  (std::vector<std::string>{c.line, "Adjust enable third party sharing", "Adjust Version:4.38.0"}));
    }
}

TEST_F(Modules, AdjustSendsTheTokenOfAnEventAndItsValueAsRevenueForTheRevenueEvents) {
    AdjustAnalyticModule adjust("and-tok", "ios-tok", adjustSdk);
    // With no token table set there is no token to send, so the event goes nowhere; it is not
    // cached either, since it does not appear among the events counted later.
    adjust.PushEvent("play_level", 1.0f, {});
    EXPECT_TRUE(adjustSdk->events.empty());
    adjust.SetDictEvent(AdjustAnalyticModule::EventTokens{{"play_level", "tok_play"}, {"ad_impression", "tok_imp"}});
    adjust.SetListEventRev({"ad_impression"});
    log.Clear();
    adjust.PushEvent("no_token", 1.0f, {});
    // An event without a token is skipped in silence, so a missing table entry cannot be noticed
    // from the log.
    EXPECT_TRUE(log.lines.empty());
    adjust.PushEvent("play_level", 3.0f, Level(3));
    adjust.PushEvent("ad_impression", 0.5f, {});
    ASSERT_EQ(adjustSdk->events.size(), 2u);
    EXPECT_EQ(adjustSdk->events[0].token, "tok_play");
    // The pushed 3.0 is not sent, because play_level is not on the revenue list. For
    // ad_impression, which is, the 0.5 becomes revenue in USD and is added to the log line.
    EXPECT_FALSE(adjustSdk->events[0].revenue);
    EXPECT_EQ(adjustSdk->events[1].token, "tok_imp");
    EXPECT_EQ(adjustSdk->events[1].revenue, std::optional<double>(0.5));
    EXPECT_EQ(adjustSdk->events[1].currency, "USD");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Push Adjust Event:play_level__tok_play",
                                                    "Push Adjust Event:ad_impression__tok_imp__Rev:0.5"}));
    adjust.SetDisable(true);
    adjust.PushEvent("play_level", 1.0f, {});
    EXPECT_EQ(adjustSdk->events.size(), 2u);
}

}  // namespace
