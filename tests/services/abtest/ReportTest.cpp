// A new assignment reaches analytics: the test's event with the variant's version, and AB_Version.
#include <gtest/gtest.h>

#include "core/data/storage/IDataService.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/abtest/ABTestReport.h"
#include "services/abtest/IAnalyticABTestService.h"
#include "support/FakeHub.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/services/abtest/ABTestTestSupport.h"

using namespace Zorvo;
using abtest::MakeTest;

// Each case runs on its own runtime and fake hub and calls the static reporter directly, so no
// scene, configuration or saved assignment is involved. The expected numbers agree with taking the
// third underscore-separated part and dropping its first character: x3 gives 3 although v2 follows
// it, vx leaves x, which is no number, and a bare v leaves nothing.
TEST(ABTestReport, TheEventCarriesTheVersionReadFromTheVariantsName) {
    struct Case {
        const char* variant;
        float value;
        bool isNumber;
    };
    for (const Case& c :
         {Case{"AB_20220414_v2", 2, true}, Case{"AB_20220414_v13", 13, true}, Case{"AB_20220414_x3_v2", 3, true},
          Case{"AB_20220414_vx_v2", 1, false}, Case{"AB_20220414", 1, false}, Case{"AB_20220414_v", 1, false}}) {
        SCOPED_TRACE(c.variant);
        engine::Runtime rt;
        support::LogCapture log;
        support::FakeHub hub;
        ABTestReport::ReportAssignment(hub, "AB_20220414", c.variant);
        ASSERT_EQ(hub.events.size(), 1u);
        const support::PushedEvent& e = hub.events[0];
        EXPECT_EQ(e.name, "AB_20220414");
        // A name that yields no number still sends its event, with the value 1, so an unreadable
        // version is not lost from the counts.
        EXPECT_EQ(e.value, c.value);
        EXPECT_EQ(e.Keys(), std::vector<std::string>{"version"});
        // A missing key turns into an empty string here, which then fails the comparison instead
        // of dereferencing null. The parameter holds the variant's full name as text; the number
        // travels separately as the event's value.
        EXPECT_EQ(e.params.Find("version") ? std::get<std::string>(*e.params.Find("version")) : "", c.variant);
        EXPECT_EQ(hub.userProperties,
                  (std::vector<std::pair<std::string, std::string>>{{"AB_Version", std::string(c.variant)}}));
        EXPECT_EQ(log.Count(engine::LogType::Log, std::string("AB Test event:") + c.variant), 1);
        // The cast matches the whole number in the log line: 13 is printed, where std::to_string
        // of the float would give 13.000000.
        EXPECT_EQ(log.Count(engine::LogType::Warning, "AbTest event value:" + std::to_string(int(c.value))), 1);
        EXPECT_EQ(log.Count(engine::LogType::Error, "Version Ab is not a number"), c.isNumber ? 0 : 1);
    }
}

namespace {

using HubAbTest = svctest::HubTest;

}  // namespace

// Every test is set up at the hub's awake stage with the run's new-install flag; each new assignment
// is pushed once, under the test's key, and kept by the next run.
TEST_F(HubAbTest, EveryTestIsAssignedAtStartUpAndEachNewAssignmentReportedOnce) {
    auto config = MakeConfig();
    auto plain = MakeTest("AB_20220414", {1, 1});
    auto newOnly = MakeTest("AB_20230101", {1, 1});
    newOnly->IsOnlyNewInstall = true;
    auto inactive = MakeTest("AB_20230505", {1, 1}, false);
    config->abTestConfigs = {plain, newOnly, inactive};
    BuildScene(config);
    // The rest depends on this being a first run: on a later one the test for new installations
    // would get no value, so a wrong flag stops the test here.
    ASSERT_TRUE(hub->IsNewInstall());
    IAnalyticABTestService& ab = hub->ABTest();
    EXPECT_TRUE(ab.HasValue("AB_20220414"));
    EXPECT_TRUE(ab.HasValue("AB_20230101"));
    EXPECT_FALSE(ab.HasValue("AB_20230505"));
    EXPECT_EQ(hub->GetEventCount("AB_20220414"), 1);
    EXPECT_EQ(hub->GetEventCount("AB_20230101"), 1);
    EXPECT_EQ(hub->GetEventCount("AB_20230505"), 0);
    // Asked for again, the hub hands out the same service; a test set up again reports nothing.
    EXPECT_EQ(&hub->ABTest(), &ab);
    // The first set-up already stored a value for this key, so the second finds it and the count
    // stays at 1 instead of rising to 2.
    hub->SetUpAbTest(*plain);
    EXPECT_EQ(hub->GetEventCount("AB_20220414"), 1);
}

TEST_F(HubAbTest, ALaterRunAssignsNoTestForNewInstallationsOnly) {
    // The flag has to be in the preferences before the scene is built, because the hub decides
    // during its awake stage whether this is a new installation.
    engine::PlayerPrefs::Instance().SetInt("ServiceFirstTime", 0);
    auto config = MakeConfig();
    auto newOnly = MakeTest("AB_20230101", {1, 1});
    newOnly->IsOnlyNewInstall = true;
    config->abTestConfigs = {MakeTest("AB_20220414", {1, 1}), newOnly};
    BuildScene(config);
    ASSERT_FALSE(hub->IsNewInstall());
    // The ordinary test still gets its value on this run, which shows that the refusal below comes
    // from IsOnlyNewInstall and not from a hub that assigns nothing.
    EXPECT_TRUE(hub->ABTest().HasValue("AB_20220414"));
    EXPECT_FALSE(hub->ABTest().HasValue("AB_20230101"));
    EXPECT_EQ(hub->GetEventCount("AB_20230101"), 0);
}

// Selected by platform, exactly the test the platform's version entry names is active.
TEST(HubAbTestByPlatform, TheVersionEntryOfThePlatformDecidesWhichTestIsActive) {
    // Both spellings of ios must select the iOS entry, so the match may not depend on upper or
    // lower case.
    for (const char* platform : {"ios", "IOS", "android"}) {
        SCOPED_TRACE(platform);
        engine::Runtime rt;
        auto config = std::make_shared<ServicesConfig>();
        config->isVersionByPlatform = true;
        config->platform = platform;
        config->versionAndroid.abTest = "AB_20220414";
        config->versionIOS.abTest = "AB_20230101";
        // The starting flags suit iOS. For android both must be flipped, and for the two iOS
        // spellings both must stay as they are, so the loop covers switching a test on as well as
        // off.
        auto android = MakeTest("AB_20220414", {1, 1}, false);
        auto ios = MakeTest("AB_20230101", {1, 1}, true);
        config->abTestConfigs = {android, ios};
        auto& hub = rt.activeScene().CreateRoot("Services").AddComponent<ServicesController>();
        hub.config = config;
        hub.secureStoreParams = svctest::ShippedParams();
        // Awake is called by hand once the configuration and store parameters are in place, since
        // it is the step that reads them and rewrites IsActive in the shared test objects.
        hub.BehaviourAwake();
        // The string_view makes this a comparison of text; two plain character pointers would be
        // compared by address.
        const bool isIos = std::string_view(platform) != "android";
        EXPECT_EQ(android->IsActive, !isIos);
        EXPECT_EQ(ios->IsActive, isIos);
        EXPECT_EQ(hub.ABTest().HasValue("AB_20220414"), !isIos);
        EXPECT_EQ(hub.ABTest().HasValue("AB_20230101"), isIos);
    }
}
