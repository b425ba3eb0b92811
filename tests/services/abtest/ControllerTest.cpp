// Which test a start applies and what applying does: the Game record, the player's test version,
// the dated override decision, "GamePlay.APPLY_AB_TEST", the developer menu's pickers.
#include <gtest/gtest.h>

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/data/storage/SecurePrefsModule.h"
#include "core/event/EventList.h"
#include "services/abtest/ABTestController.h"
#include "services/abtest/IAnalyticABTestService.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/services/abtest/ABTestTestSupport.h"

using namespace Zorvo;
using abtest::MakeTest;

namespace {

class ApplyTest : public svctest::HubTest {
protected:
    // What an earlier run left: a plain value, a protected text, and not a new install any more.
    void Stored(const std::string& key, int32_t value) { engine::PlayerPrefs::Instance().SetInt(key, value); }
    void StoredSecure(const std::string& key, const std::string& text) {
        JsonModule json;
        SecurePrefsModule(json, svctest::ShippedParams()).SetString(key, text);
    }
    void LaterRun() { Stored("ServiceFirstTime", 0); }

    // StaticObjects/Controllers/{Services, ABTest, Probe}, EventController; then the first frame,
    // whose start stages apply the test.
    void Start(std::vector<std::shared_ptr<ABTestConfig>> tests) {
        auto config = MakeConfig();
        config->abTestConfigs = std::move(tests);
        rt.LoadScene("s", [&](engine::Scene& s) {
            engine::GameObject& controllers = AddStaticServices(s, config);
            controller = &controllers.AddChild("ABTest").AddComponent<ABTestController>();
            probe = &controllers.AddChild("Probe").AddComponent<svctest::EventProbe>();
            s.CreateRoot("EventController").AddComponent<EventController>();
        });
        rt.Step(0.02f);
    }

    Zorvo::Game& GameRecord() { return *Pool::Get<Zorvo::Game>(); }
    const std::map<std::string, std::string>& UserVersions() { return Pool::Get<PlayerSecret>()->dictUserVersion; }
    int Applied() { return probe->Count(EventList::GamePlay::APPLY_AB_TEST); }
    // The override event's line as the analytics mock writes it holds each of `fragments`.
    bool OverrideEventHolds(const std::vector<std::string>& fragments) {
        for (const support::LogLine& l : log.lines) {
            if (l.message.find("Override_AB_20240328") == std::string::npos) continue;
            bool all = true;
            for (const std::string& f : fragments) all &= l.message.find(f) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    static const std::string& AppVersion() { return engine::Application::Get().version; }

    ABTestController* controller = nullptr;
};

// The shipped pair: the test the build once ran, then the interstitial delay test.
std::vector<std::shared_ptr<ABTestConfig>> ShippedLike() {
    return {MakeTest("AB_20240328", {1, 1}, false), MakeTest("AB_20261220", {1, 1})};
}

}  // namespace

class EachVariant : public ApplyTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(EachVariant, TheNewestAssignedTestSetsTheGameRecordOfThisRun) {
    const int32_t variant = GetParam();
    Stored("AB_20261220", variant);
    auto* before = &GameRecord();
    Start(ShippedLike());
    Zorvo::Game& game = GameRecord();
    EXPECT_NE(&game, before);
    EXPECT_EQ(game.timeDelayFullAds, variant == 0 ? 30.0f : 45.0f);
    EXPECT_EQ(game.abVersion, variant + 1);
    EXPECT_EQ(Applied(), 1);
    EXPECT_EQ(UserVersions().at(AppVersion()), "AB_20261220_v" + std::to_string(variant + 1));
    EXPECT_EQ(log.Count(engine::LogType::Error, "No AB Test, Use Latest AB Test"), 0);
}

INSTANTIATE_TEST_SUITE_P(ABTest, EachVariant, ::testing::Values(0, 1));

TEST_F(ApplyTest, AForcedTestWinsOverThePlayersOwnAndAnUnknownOneChangesNothing) {
    LaterRun();
    auto older = MakeTest("AB_20230101", {1, 1}, false);
    older->ListEventsAB = {"AB_20230101_v7", "AB_20230101_v8"};
    Stored("AB_20230101", 1);
    Stored("AB_20261220", 1);
    StoredSecure("ForceSetAB", "AB_20230101");
    Start({older, MakeTest("AB_20261220", {1, 1})});
    EXPECT_EQ(GameRecord().abVersion, 8);
    EXPECT_EQ(GameRecord().timeDelayFullAds, 30.0f);  // the older test's update action changes nothing
    EXPECT_EQ(controller->testPicker().selection, 0);
    // The player's test is not the newest: the newest test's first variant is noted.
    EXPECT_EQ(UserVersions().at(AppVersion()), "AB_20261220_v1");
}

TEST_F(ApplyTest, AForcedNameThatIsNoTestLeavesThePlayersOwn) {
    Stored("AB_20261220", 1);
    StoredSecure("ForceSetAB", "AB_19990101");
    Start(ShippedLike());
    EXPECT_EQ(GameRecord().abVersion, 2);
    EXPECT_EQ(GameRecord().timeDelayFullAds, 45.0f);
}

// A player with no test at all (this one is for new installations only, and this is a later run)
// is put into the newest active test at once.
TEST_F(ApplyTest, WithoutAnyTestThePlayerJoinsTheNewestActiveOne) {
    LaterRun();
    auto tests = ShippedLike();
    tests[1]->IsOnlyNewInstall = true;
    tests[1]->IsForceValue = true;
    tests[1]->ForceValue = 1;
    Start(tests);
    EXPECT_EQ(log.Count(engine::LogType::Error, "No AB Test, Use Latest AB Test"), 1);
    EXPECT_TRUE(hub->ABTest().HasValue("AB_20261220"));
    EXPECT_EQ(hub->GetEventCount("AB_20261220"), 1);
    EXPECT_EQ(GameRecord().timeDelayFullAds, 45.0f);
    EXPECT_EQ(Applied(), 1);
}

TEST_F(ApplyTest, WithNoActiveTestEitherOnlyTheGameRecordIsRebuilt) {
    Start({MakeTest("AB_20240328", {1, 1}, false)});
    EXPECT_EQ(log.Count(engine::LogType::Error, "No AB Test, Use Latest AB Test"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "ApplyAbTest found no AB test"), 1);
    EXPECT_EQ(GameRecord().timeDelayFullAds, 30.0f);
    EXPECT_EQ(GameRecord().abVersion, 0);
    EXPECT_EQ(Applied(), 0);
    EXPECT_EQ(controller->testPicker().selection, -1);
}

struct SemiOverrideCase {
    float percentOverride;
    bool ownTestIsNewest;
    int32_t decision;
    std::string newVersion, oldVersion;
};

class SemiOverride : public ApplyTest, public ::testing::WithParamInterface<SemiOverrideCase> {};

// The newest test is the one of the override date 20240328: the move onto it is decided once per
// player, also for a player of that test, and told to analytics once.
TEST_P(SemiOverride, IsDecidedOnceAndToldOnce) {
    const SemiOverrideCase& c = GetParam();
    auto older = MakeTest("AB_20230101", {1, 1}, false);
    auto newest = MakeTest("AB_20240328", {1, 1});
    newest->ListEventsAB = {"AB_20240328_v0", "AB_20240328_v1"};
    newest->isSemiOverride = true;
    newest->percentOverride = c.percentOverride;
    LaterRun();
    if (c.ownTestIsNewest) {
        Stored("AB_20240328", 1);
    } else {
        newest->IsOnlyNewInstall = true;  // a player from before it, not put into it
        Stored("AB_20230101", 1);
    }
    Pool::Get<PlayerSecret>()->level = 12;
    Start({older, newest});
    EXPECT_EQ(engine::PlayerPrefs::Instance().GetInt("Override.20240328", -1), c.decision);
    EXPECT_EQ(hub->GetEventCount("Override_AB_20240328"), 1);
    EXPECT_TRUE(OverrideEventHolds({R"("new_version":")" + c.newVersion + "\"",
                                    R"("old_version":")" + c.oldVersion + "\"", R"("levelUpdate":12)"}));
    EXPECT_EQ(UserVersions().at(AppVersion()), c.newVersion);
    // Applied again (the developer menu does): decided already, nothing new is told.
    controller->ApplyAbTest(hub->ABTest().GetConfig(c.ownTestIsNewest ? "AB_20240328" : "AB_20230101"));
    EXPECT_EQ(hub->GetEventCount("Override_AB_20240328"), 1);
    EXPECT_EQ(Applied(), 2);
}

INSTANTIATE_TEST_SUITE_P(ABTest, SemiOverride,
                         ::testing::Values(SemiOverrideCase{0, true, 0, "AB_20240328_v0", "AB_20240328_v1"},
                                           SemiOverrideCase{0, false, 0, "AB_20240328_v0", "AB_20230101_v2"},
                                           SemiOverrideCase{100, false, 1, "AB_20240328_v1", "AB_20230101_v2"}));

TEST_F(ApplyTest, ThePickersForceATestOrAVariantAndApplyAgain) {
    Stored("AB_20261220", 0);
    Start(ShippedLike());
    ASSERT_EQ(GameRecord().timeDelayFullAds, 30.0f);
    ABTestDropdown versions = controller->versionPicker();
    EXPECT_EQ(versions.title, "AB Test Version");
    EXPECT_EQ(versions.options, (std::vector<std::string>{"AB_20261220_v1", "AB_20261220_v2"}));
    EXPECT_EQ(versions.selection, 0);
    versions.onPick(1);
    EXPECT_EQ(engine::PlayerPrefs::Instance().GetInt("AB_20261220", -1), 1);
    EXPECT_EQ(GameRecord().timeDelayFullAds, 45.0f);
    EXPECT_EQ(controller->versionPicker().selection, 1);
    EXPECT_EQ(Applied(), 2);

    ABTestDropdown tests = controller->testPicker();
    EXPECT_EQ(tests.title, "AB Test Config");
    EXPECT_EQ(tests.options, (std::vector<std::string>{"AB_20240328", "AB_20261220"}));
    EXPECT_EQ(tests.selection, 1);
    tests.onPick(0);
    JsonModule json;
    EXPECT_EQ(SecurePrefsModule(json, svctest::ShippedParams()).GetString("ForceSetAB", ""), "AB_20240328");
    EXPECT_EQ(GameRecord().abVersion, 1);
    EXPECT_EQ(GameRecord().timeDelayFullAds, 30.0f);
    EXPECT_EQ(Applied(), 3);
    tests.onPick(5);
    EXPECT_EQ(log.Count(engine::LogType::Error, "ABTestController: there is no A/B test 5 to force"), 1);
}
