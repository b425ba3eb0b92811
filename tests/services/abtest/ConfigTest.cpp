// The authored tests: read from the services config, each problem named by file and field; the
// config's platform filter and version selection; the numbers a test's names carry.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Random.h"
#include "services/abtest/ABTestDate.h"
#include "services/hub/ServicesConfig.h"
#include "services/hub/ServicesConfigLoader.h"
#include "support/LogCapture.h"
#include "support/ShippedAssets.h"
#include "tests/services/abtest/ABTestTestSupport.h"

using namespace Zorvo;
using abtest::MakeTest;

namespace {

// The list is pasted in as raw JSON, so a case may pass an object or null instead of a list. The
// source name "cfg.json" is what the expected messages below begin with.
ServicesConfigLoadResult LoadTests(const std::string& abTestConfigs) {
    return LoadServicesConfigText(
        R"({"IsNoAds": false, "IsEditorAdsLoaded": false, "abTestConfigs": )" + abTestConfigs + "}", "cfg.json");
}

// One test object, with `extra` members added after the required ones.
std::string TestJson(const std::string& key, const std::string& variants, const std::string& weights,
                     const std::string& extra = "") {
    // variants and weights are JSON text too, and extra has to bring its own leading comma because
    // it follows the last required member directly.
    return R"({"KeyName": ")" + key + R"(", "IsActive": true, "ListEventsAB": )" + variants +
           R"(, "ListRandomRatio": )" + weights + extra + "}";
}

const std::string TWO = R"(["AB_20220414_v1", "AB_20220414_v2"])";

}  // namespace

TEST(ABTestAsset, TheShippedConfigHoldsTheInterstitialDelayTestAfterTheOneItReplaces) {
    support::LogCapture log;
    auto r = LoadServicesConfigFile(support::AssetPath(SERVICES_CONFIG_FILE));
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.warnings.empty());
    const auto& tests = r.config->abTestConfigs;
    // Stops here on a different count, since the lines below index both entries. The values are
    // pinned to the shipped file, so a change to its tests has to be made here as well.
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[0]->KeyName, "AB_20240328");
    EXPECT_FALSE(tests[0]->IsActive);
    const ABTestConfig& live = *tests[1];
    EXPECT_EQ(live.KeyName, "AB_20261220");
    EXPECT_TRUE(live.IsActive);
    EXPECT_FALSE(live.IsOnlyNewInstall);
    EXPECT_EQ(live.ListEventsAB, (std::vector<std::string>{"AB_20261220_v1", "AB_20261220_v2"}));
    EXPECT_EQ(live.ListRandomRatio, (std::vector<int32_t>{1, 1}));
    // The version entry must name the live test's key, because SetActiveAbByVersion switches off
    // tests not named there once selection by version is on.
    EXPECT_EQ(r.config->GetPlatformVersion().abTest, "AB_20261220");
}

TEST(ABTestAsset, EveryFieldIsReadInto) {
    auto r = LoadTests("[" +
                       TestJson("AB_20220414", TWO, "[2, 0]",
                                R"(, "IsOnlyNewInstall": true, "IsOverride": true, "DefaultValue": 1,
                                "IsForceValue": true, "ForceValue": 1, "platform": "iOS",
                                "customResultAction": "ResultAbX", "customUpdateAction": "UpdateAbX",
                                "isSemiOverride": true, "percentOverride": 12.5)") +
                       "]");
    ASSERT_TRUE(r.ok());
    // A weight of 0 is a warning and the load still succeeds. The line starts with the file and
    // the list position, followed by the same text SetUpTest logs.
    EXPECT_EQ(r.warnings, std::vector<std::string>{
                              "cfg.json: abTestConfigs[0]: AB ratio = 0: AB_20220414,AB_20220414_v2 (warning)"});
    const ABTestConfig& t = *r.config->abTestConfigs.at(0);
    EXPECT_TRUE(t.IsActive && t.IsOnlyNewInstall && t.IsOverride && t.IsForceValue && t.isSemiOverride);
    EXPECT_EQ(t.ListRandomRatio, (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(t.DefaultValue, 1);
    EXPECT_EQ(t.ForceValue, 1);
    EXPECT_EQ(t.platform, "iOS");
    EXPECT_EQ(t.GetResultAbTestAction(), "ResultAbX");
    EXPECT_EQ(t.GetUpdateAbTestAction(), "UpdateAbX");
    EXPECT_EQ(t.percentOverride, 12.5f);
}

TEST(ABTestAsset, BadInputIsRefusedWithALineNamingTheFileAndTheField) {
    struct Case {
        std::string list;
        std::string error;
        // Left out by rows that expect an error; an empty error in turn marks a row that loads
        // with one warning.
        std::string warning = {};
    };
    const std::string ok = TestJson("AB_20220414", TWO, "[1, 1]");
    // Each refused list breaks a single rule, as the loop expects exactly one error. "AB_X", for
    // example, has no date, but its variant "AB_X_v1" still ends in a valid version, so the key
    // alone is reported.
    const std::vector<Case> cases = {
        {R"({"KeyName": "AB_20220414"})", "cfg.json: abTestConfigs: expected a list, got object"},
        {"[3]", "cfg.json: abTestConfigs[0]: expected an object, got number"},
        {"[" + TestJson("AB_X", R"(["AB_X_v1"])", "[1]") + "]",
         R"(cfg.json: abTestConfigs[0].KeyName: must end in "_" and the test's date, like "AB_20220414", got "AB_X")"},
        {R"([{"KeyName": "AB_20220414", "ListEventsAB": )" + TWO + R"(, "ListRandomRatio": [1, 1]}])",
         "cfg.json: abTestConfigs[0].IsActive: missing"},
        {"[" + TestJson("AB_20220414", R"(["AB_20220414_v1", "AB_20220414_two"])", "[1, 1]") + "]",
         R"(cfg.json: abTestConfigs[0].ListEventsAB[1]: must end in "v" and the variant's version, like "AB_20220414_v1", got "AB_20220414_two")"},
        {"[" + TestJson("AB_20220414", R"(["AB_20220414_v1", 2])", "[1, 1]") + "]",
         "cfg.json: abTestConfigs[0].ListEventsAB[1]: expected a text, got number"},
        {"[" + TestJson("AB_20220414", TWO, "[1, -1]") + "]",
         "cfg.json: abTestConfigs[0].ListRandomRatio[1]: expected a whole number that is not negative, got -1"},
        {"[" + TestJson("AB_20220414", TWO, "[1, 0.5]") + "]",
         "cfg.json: abTestConfigs[0].ListRandomRatio[1]: expected a whole number that is not negative, got 0.5"},
        {"[" + TestJson("AB_20220414", TWO, "[1, 1]", R"(, "IsForceValue": true, "ForceValue": 2)") + "]",
         "cfg.json: abTestConfigs[0].ForceValue: must be the index of one of the test's 2 variants, got 2"},
        {"[" + TestJson("AB_20220414", TWO, "[1, 1]", R"(, "percentOverride": 150)") + "]",
         "cfg.json: abTestConfigs[0].percentOverride: must be from 0 to 100, got 150"},
        {"[" + TestJson("AB_20220414", TWO, "[1]") + "]",
         "cfg.json: abTestConfigs[0]: AB Event array and ratio array are not same size:AB_20220414"},
        // Warnings only.
        {"[" + TestJson("AB_20220414", TWO, "[1, 1]", R"(, "Typo": 1)") + "]", "",
         "cfg.json: abTestConfigs[0].Typo: unknown field, ignored"},
        {"[" + TestJson("AB_20220414", R"(["AB_20220414_v1", "AB_20220414_vx_v2"])", "[1, 1]") + "]", "",
         R"(cfg.json: abTestConfigs[0].ListEventsAB[1]: "AB_20220414_vx_v2" is reported to analytics as version 1; name it like "AB_20220414_v1")"},
        {"[" + ok + ", " + ok + "]",
         R"(cfg.json: abTestConfigs[1].KeyName: "AB_20220414" is the key of abTestConfigs[0] too; keys must be unique)"},
        {"[" + ok + ", " + TestJson("XY_20220414", R"(["XY_20220414_v1"])", "[1]") + "]",
         "cfg.json: abTestConfigs[1].KeyName: date 20220414 is the date of abTestConfigs[0] too; test dates must be "
         "unique"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        support::LogCapture log;
        auto r = LoadTests(c.list);
        if (c.error.empty()) {
            EXPECT_TRUE(r.ok());
            EXPECT_EQ(r.warnings, std::vector<std::string>{c.warning});
            continue;
        }
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.errors, std::vector<std::string>{c.error});
        // The line has to reach the log as well as the result. The capture is created anew for
        // each case, so the count starts at 0.
        EXPECT_EQ(log.Count(engine::LogType::Error, c.error), 1);
    }
    // null in place of the list is accepted, while the object in the first row is refused.
    EXPECT_TRUE(LoadTests("null").ok());
}

TEST(ABTestConfigList, ByPlatformOnlyThisPlatformsTestsAndThoseForEveryPlatform) {
    ServicesConfig config;
    auto any = MakeTest("AB_20220101", {1});
    auto android = MakeTest("AB_20220202", {1});
    android->platform = "Android";
    auto ios = MakeTest("AB_20220303", {1});
    ios->platform = "ios";
    config.abTestConfigs = {any, android, ios};
    using List = std::vector<std::shared_ptr<ABTestConfig>>;
    EXPECT_EQ(config.GetListAbTestConfig(), (List{any, android, ios}));
    config.isVersionByPlatform = true;
    // Matching ignores case: "android" finds the test marked "Android", and "IOS" below finds
    // "ios". The result keeps the order of the config.
    config.platform = "android";
    EXPECT_EQ(config.GetListAbTestConfig(), (List{any, android}));
    config.platform = "IOS";
    EXPECT_EQ(config.GetListAbTestConfig(), (List{any, ios}));
    // Selecting by version leaves the tests alone until it is switched on.
    config.isVersionByPlatform = false;
    // config.platform is still "IOS" from above, so versionIOS is the entry that counts once the
    // switch is on.
    config.versionIOS.abTest = "AB_20220303";
    config.SetActiveAbByVersion();
    EXPECT_TRUE(any->IsActive && android->IsActive && ios->IsActive);
    config.isVersionByPlatform = true;
    config.SetActiveAbByVersion();
    // SetActiveAbByVersion writes IsActive on the shared test objects, which is why these pointers
    // see it. It switches off even the test for every platform, although that one passes the
    // platform filter: what stays active is the key the version names.
    EXPECT_FALSE(any->IsActive || android->IsActive);
    EXPECT_TRUE(ios->IsActive);
}

TEST(ABTestNamesAndDates, NumbersComeFromTheNamesAndTheDateRulesPickTheActions) {
    auto test = MakeTest("AB_20220414", {1, 1, 1});
    test->ListEventsAB = {"AB_20220414_v2", "AB_20220414_v5", "AB_20220414_vx"};
    EXPECT_EQ(test->Date(), 20220414);
    EXPECT_EQ(test->GetVersion(1), 5);
    EXPECT_EQ(test->GetVersion(2), 0);   // no number
    EXPECT_EQ(test->GetVersion(-1), 0);  // no variant
    EXPECT_EQ(test->GetAbTestDate(0).FullVersion(), "AB_20220414_v2");
    EXPECT_EQ(test->GetUpdateAbTestAction(), "UpdateAb20220414");
    // "UpdateAb" selects the update action; the other text tried here gives the result action.
    EXPECT_EQ(test->GetAbTestAction("UpdateAb"), "UpdateAb20220414");
    EXPECT_EQ(test->GetAbTestAction("anything"), "ResultAb20220414");
    test->customResultAction = "  ";  // blank: the default name
    EXPECT_EQ(test->GetResultAbTestAction(), "ResultAb20220414");
    EXPECT_TRUE(test->IsPlatform("ANDROID"));
    test->platform = "android";
    // An empty platform matches from either side: a test without one fits "ANDROID", and a test
    // for android fits a question about "".
    EXPECT_TRUE(test->IsPlatform("Android") && test->IsPlatform(""));
    EXPECT_FALSE(test->IsPlatform("ios"));
    // The number of variants is kept but they are renamed: v2, v5 and vx become v2, v3 and v4,
    // with a weight of 1 each.
    test->SetDefaultRatioAndAB();
    EXPECT_EQ(test->ListEventsAB, (std::vector<std::string>{"AB_20220414_v2", "AB_20220414_v3", "AB_20220414_v4"}));
    EXPECT_EQ(test->ListRandomRatio, (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(test->GetLastAbName(), "AB_20220414_v4");

    // Result actions: of older tests, or of every test up to an override date.
    const ABTestDate cur{nullptr, 20230101, 2};
    // -1 means that no override is in force. Then a test has to be strictly older to apply its
    // result: 20220101 is before 20230101, while the equal date is refused.
    EXPECT_TRUE((ABTestDate{nullptr, 20220101, 0}.IsApplyResult(cur, -1)));
    EXPECT_FALSE((ABTestDate{nullptr, 20230101, 0}.IsApplyResult(cur, -1)));
    // An override date becomes the limit instead of the player's own date, and it includes itself.
    // So 20240328 applies although it is later than 20230101, and 20250101 lies beyond it.
    EXPECT_TRUE((ABTestDate{nullptr, 20240328, 0}.IsApplyResult(cur, 20240328)));
    EXPECT_FALSE((ABTestDate{nullptr, 20250101, 0}.IsApplyResult(cur, 20240328)));
    // The player's test keeps its update action without an override or with one of its own date.
    // An override of a later date, 20240328 against 20230101, takes that away.
    EXPECT_TRUE(cur.IsApplyUpdate(-1));
    EXPECT_TRUE(cur.IsApplyUpdate(20230101));
    EXPECT_FALSE(cur.IsApplyUpdate(20240328));
}

// The share of players a move onto the newest test takes follows its percentage.
TEST(ABTestOverrides, TheMoveDrawTakesThePercentageOfPlayers) {
    auto test = MakeTest("AB_20240328", {1});
    // 30 percent of 400 is 120, and the bounds leave 30 either way. The rows for 0 and 100 have no
    // slack: not one player may be moved at 0 or left out at 100.
    for (auto [percent, low, high] :
         {std::tuple{0.0f, 0, 0}, std::tuple{30.0f, 90, 150}, std::tuple{100.0f, 400, 400}}) {
        test->percentOverride = percent;
        int moved = 0;
        for (int player = 0; player < 400; ++player) {
            engine::Random::InitState(5000 + player);
            moved += test->CheckSemiOverride();
        }
        EXPECT_GE(moved, low) << percent;
        EXPECT_LE(moved, high) << percent;
    }
}

TEST(ABTestOverrides, TheNewestDateInForceBetweenThePlayersTestAndTheNewestThatAppliesAndExemptsNobody) {
    const ABTestOverrideDate::Exemption exemptV2 = [](int32_t, int32_t version) { return version == 2; };
    const ABTestOverrideDate dates[] = {{20250101, nullptr}, {20240328, exemptV2}, {20230601, nullptr}};
    // The active test's date is the upper limit, so 20250101 is not chosen in any row, although
    // the map named all marks it as applying.
    const ABTestDate active{nullptr, 20240328, 0};
    struct Case {
        ABTestDate player;
        // A date missing from the map counts as not applying, which the row with an empty map
        // shows.
        std::map<int32_t, bool> applies;
        int32_t overrideDate;
    };
    const std::map<int32_t, bool> all = {{20250101, true}, {20240328, true}, {20230601, true}};
    // Traced for the second row: 20250101 is later than the active test, 20240328 exempts version
    // 2, and 20230601 is later than the player's 20230101, so it is taken. In the fourth row
    // 20230601 is older than the player's 20230701, which leaves -1.
    for (const Case& c : {
             Case{{nullptr, 20230101, 1}, all, 20240328},                                    // newest in range
             Case{{nullptr, 20230101, 2}, all, 20230601},                                    // exempt from 20240328
             Case{{nullptr, 20230101, 1}, {{20240328, false}, {20230601, true}}, 20230601},  // not drawn for it
             Case{{nullptr, 20230701, 1}, {{20240328, false}, {20230601, true}}, -1},        // own test is newer
             Case{{nullptr, 20240328, 1}, all, 20240328},                                    // the date's own test
             Case{{nullptr, 20230101, 1}, {}, -1},                                           // none applies
         }) {
        // 99 is neither one of the dates nor -1, so the check below fails unless the call writes
        // its result, even when it finds no override.
        int32_t overrideDate = 99;
        EXPECT_EQ(c.player.IsOverrideResult(active, dates, c.applies, overrideDate), c.overrideDate >= 0);
        EXPECT_EQ(overrideDate, c.overrideDate) << c.player.date << " v" << c.player.version;
    }
}
