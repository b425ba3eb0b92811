/*
 * Feeds the services config loader the shipped asset, broken texts, odd but usable texts and
 * unreadable paths, and checks both the returned result and the log. Errors make the result not
 * ok, while warnings leave it ok with a usable config. The tests that capture the log also check
 * that a returned line was logged once, word for word. A LogCapture therefore has to be created
 * before the load it watches.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/hub/ServicesConfigLoader.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Zorvo;

TEST(ServicesConfigLoader, ShippedConfigShowsAdsAndHasTheMockAdsLoaded) {
    support::LogCapture log;
    auto r = LoadServicesConfigFile(svctest::AssetPath(SERVICES_CONFIG_FILE));
    // Fatal on purpose: r.config is dereferenced below, which needs a successful load.
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.errors.empty());
    EXPECT_TRUE(r.warnings.empty());
    // Ads are on, so the end-of-level interstitial rule applies; the stand-in ads load.
    EXPECT_FALSE(r.config->IsNoAds);
    EXPECT_TRUE(r.config->IsEditorAdsLoaded);
    EXPECT_EQ(r.config->name, "ServicesConfig");
    EXPECT_NE(r.config->adjustEventConfig, nullptr);  // its content: tests/services/revenue
}

TEST(ServicesConfigLoader, BrokenAssetsAreRefusedWithTheFileAndFieldNamed) {
    struct Case {
        const char* text;
        const char* expected;  // part of the one error line
    };
    // Each text breaks one thing, so one error is expected. The expected part holds the file name,
    // then the path to the field with list positions from zero, then the reason. A missing Ecpm in
    // the first EcpmAds entry, for example, is reported at EcpmAds[0].Ecpm.
    const Case cases[] = {
        {"{ not json", "services.json: (root): not valid JSON"},
        {"[]", "services.json: (root): expected an object"},
        {R"({"IsEditorAdsLoaded": true})", "services.json: IsNoAds: missing"},
        {R"({"IsNoAds": false, "IsEditorAdsLoaded": "yes"})",
         "services.json: IsEditorAdsLoaded: expected true or false"},
        {R"({"IsNoAds": false, "IsEditorAdsLoaded": true, "EcpmAds": [{"Config": {}}]})",
         "services.json: EcpmAds[0].Ecpm: missing"},
        {R"({"IsNoAds": false, "IsEditorAdsLoaded": true, "ApplovinConfig": {"android": {"appID": 5}}})",
         "services.json: ApplovinConfig.android.appID: expected a text"},
        {R"({"IsNoAds": false, "IsEditorAdsLoaded": true, "adjustEventConfig": {"listData": [{"android": {}}]}})",
         "services.json: adjustEventConfig.listData[0].gameEvent: missing"},
        {R"({"IsNoAds": false, "IsEditorAdsLoaded": true, "EcpmAds": [{"Config": {}, "Ecpm": -2}]})",
         "services.json: EcpmAds[0].Ecpm: must not be negative"},
        {R"({"IsNoAds": false, "IsEditorAdsLoaded": true, "bundleVersion": -1})",
         "services.json: bundleVersion: must not be negative"},
        // Which of the two would the game show? Neither is taken silently.
        {R"({"IsNoAds": false, "IsEditorAdsLoaded": true, "IsNoAds": true})", "services.json: IsNoAds: given twice"},
    };
    for (const Case& c : cases) {
        // A new capture for each case starts the counts at zero, so a line logged for an earlier
        // case cannot satisfy this one.
        support::LogCapture log;
        auto r = LoadServicesConfigText(c.text, "assets/services.json");
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.errors.size(), 1u) << c.text;
        // The size check above doesn't stop the test, so this skip keeps errors[0] from being read
        // out of range and lets the remaining cases run.
        if (r.errors.size() != 1) continue;
        // A search, not an equality: the load was given "assets/services.json" while the expected
        // part starts at "services.json", so whatever stands before it is left open.
        EXPECT_NE(r.errors[0].find(c.expected), std::string::npos) << r.errors[0];
        EXPECT_EQ(log.Count(engine::LogType::Error, r.errors[0]), 1);
    }
}

TEST(ServicesConfigLoader, UnknownFieldOnlyWarnsAndNestedRecordsAreRead) {
    auto r = LoadServicesConfigText(R"({
        "IsNoAds": false, "IsEditorAdsLoaded": false, "IsNoAd": true, "platform": "iOS",
        "versionIOS": {"version": "2.0.0", "abTest": "AB_X"},
        "EcpmAds": [{"Config": {}, "Ecpm": 1.5}, {"Config": {}, "Ecpm": 3}, {"Config": {}, "Ecpm": 2}],
        "adjustEventConfig": {"listData": [{"gameEvent": "rev_inter_5", "android": {"adjustEventId": "t1", "isAdjustRev": true}}]},
        "remoteCustomEventFirebase": {"keyName": "custom_firebase"},
        "remoteConfigs": [{"keyName": "other"}, {"keyName": "custom_firebase"}]
    })",
                                    "cfg.json");
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("cfg.json: IsNoAd: unknown field"), std::string::npos);
    ServicesConfig& c = *r.config;
    // The config's name comes from the file name without its extension: "cfg.json" gives "cfg".
    EXPECT_EQ(c.name, "cfg");
    // Without an argument the lookup lands on the versionIOS record, in line with the authored
    // platform "iOS". The next check names android, for which the text holds no record, so the
    // default version "1.0.0" is expected.
    EXPECT_EQ(c.GetPlatformVersion().abTest, "AB_X");
    EXPECT_EQ(c.GetPlatformVersion("android").version, "1.0.0");
    const auto& waterfall = c.GetEcpmAdsWaterfall();
    ASSERT_EQ(waterfall.size(), 3u);
    // The waterfall is sorted from the highest Ecpm down: authored as 1.5, 3, 2 it comes back as
    // 3, 2, 1.5. These values are exact in binary, so comparing them with equality holds.
    EXPECT_EQ(waterfall[0].Ecpm, 3);
    EXPECT_EQ(waterfall[1].Ecpm, 2);
    EXPECT_EQ(waterfall[2].Ecpm, 1.5);
    ASSERT_NE(c.adjustEventConfig, nullptr);
    EXPECT_EQ(c.adjustEventConfig->listData[0].android.adjustEventId, "t1");
    EXPECT_TRUE(c.adjustEventConfig->listData[0].android.isAdjustRev);
    // The list entry naming the switch's key is the switch itself: it is not added a second time.
    EXPECT_EQ(c.GetRemoteConfigs().size(), 2u);
    // Compares identity, not content: the second entry has to be the same object as the switch, so
    // a change through one is seen through the other.
    EXPECT_EQ(c.GetRemoteConfigs()[1], c.remoteCustomEventFirebase);
}

TEST(ServicesConfigLoader, AuthoredFieldsWithoutTheirModuleAreWarnedAsNotReadYet) {
    support::LogCapture log;
    auto r = LoadServicesConfigText(R"({
        "IsNoAds": false, "IsEditorAdsLoaded": false,
        "dailyMissionConfigs": [], "IapConfig": {"products": []},
        "ApplovinConfig": {"android": {"appId": "typo"}}
    })",
                                    "cfg.json");
    ASSERT_TRUE(r.ok());
    // Comparing the whole list fixes the number, the wording and the order of the warnings. The
    // last one turns on case alone: appId is unknown, where the loader knows appID.
    EXPECT_EQ(r.warnings,
              (std::vector<std::string>{
                  "cfg.json: dailyMissionConfigs: not read yet (daily missions are not built); ignored",
                  "cfg.json: IapConfig: not read yet (the purchase service is a mock that sells no products); "
                  "ignored",
                  "cfg.json: ApplovinConfig.android.appId: unknown field, ignored",
              }));
    for (const std::string& w : r.warnings) EXPECT_EQ(log.Count(engine::LogType::Warning, w), 1) << w;
}

TEST(ServicesConfigLoader, AFileThatCannotBeReadIsAnErrorNamingIt) {
    // A folder exists but can't be read as a file, which gives the second reason below.
    const std::string folder = UNWIND_ASSETS_DIR;
    // The first path is wrapped in std::string so that both pairs deduce the same type; a braced
    // list in a range-for needs one element type.
    for (auto [path, why] : {std::pair{std::string("/nonexistent/services_config.json"), "no such file or directory"},
                             std::pair{folder, "is a directory"}}) {
        support::LogCapture log;
        auto r = LoadServicesConfigFile(path);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.errors, std::vector<std::string>{path + ": cannot read (" + why + ")"});
        EXPECT_EQ(log.Count(engine::LogType::Error, r.errors[0]), 1);
    }
}
