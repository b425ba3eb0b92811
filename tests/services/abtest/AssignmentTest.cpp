// Who gets which variant: drawn once by weight from the engine's random source, stored, kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/storage/JsonModule.h"
#include "core/data/storage/PrefsModule.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "services/abtest/AnalyticABTestModule.h"
#include "support/LogCapture.h"
#include "support/MemoryStore.h"
#include "support/TempFolder.h"
#include "tests/services/abtest/ABTestTestSupport.h"

using namespace Zorvo;
using abtest::MakeTest;

namespace {

// The draw as the rule states it, on the engine's source seeded with `seed`: r uniform in
// [0, total], the first positive weight whose running sum reaches r.
int DrawnBy(int seed, const std::vector<int32_t>& weights) {
    // Seeds the stream and takes exactly one number from it. The test seeds again with the same
    // value just before SetUpTest, so both draws see the same r; another draw in between on either
    // side would break the match.
    engine::Random::InitState(seed);
    float total = 0;
    for (int32_t w : weights) total += static_cast<float>(w);
    const float r = engine::Random::Range(0.0f, total);
    float running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Without this skip a leading weight of 0 could win: for {0, 5} and r = 0 the running sum
        // is 0, and 0 <= 0 would pick index 0 instead of 1.
        if (weights[i] <= 0) continue;
        running += static_cast<float>(weights[i]);
        // For {1, 0, 3} the total is 4: r = 1.0 still gives index 0 because the upper bound
        // counts, and r = 1.5 passes over index 1 and gives 2 once the sum reaches 4.
        if (r <= running) return static_cast<int>(i);
    }
    return -1;
}

// One start of the game over the preferences file in `folder`: its own runtime and store.
struct GameStart {
    explicit GameStart(const support::TempFolder& folder) {
        auto file = std::make_unique<engine::PlayerPrefs>();
        EXPECT_TRUE(file->OpenFile(folder / engine::PlayerPrefs::FILE_NAME));
        engine::PlayerPrefs::SetInstance(std::move(file));
    }
    // Writes the values out before the members go away, so the next GameStart on the same folder
    // can read them. One start must therefore end before the next begins.
    ~GameStart() { data.Save(); }

    // data is built from json, so json has to stay declared before it.
    engine::Runtime rt;
    JsonModule json;
    PrefsModule data{json};
};

// The callback from Log holds a pointer to this object, so the object must outlive the callback
// and stay where it is.
struct Reported {
    std::vector<std::string> variants;
    IAnalyticABTestService::ActionLog Log() {
        return [this](std::string_view v) { variants.emplace_back(v); };
    }
};

}  // namespace

// Each pair of weight list and seed gets a folder of its own, 30 in all. The first run has to
// store the index DrawnBy predicts; two later runs over the same folder have to return it without
// another report.
TEST(Assignment, DrawnOnceByWeightAndKeptAcrossRestartsWhateverTheWeightsBecome) {
    const std::vector<std::vector<int32_t>> weightLists = {{1, 1}, {1, 0, 3}, {0, 5}, {2, 7, 1}, {3, 0}};
    for (const auto& weights : weightLists) {
        for (int seed : {1, 2, 3, 17, 99, 2024}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(weights.size()) + " weights");
            const int expected = DrawnBy(seed, weights);
            ASSERT_GE(expected, 0);
            ASSERT_GT(weights[static_cast<size_t>(expected)], 0) << "a weight of 0 is never drawn";
            support::TempFolder folder;
            auto test = MakeTest("AB_20220414", weights);
            {
                GameStart run(folder);
                AnalyticABTestModule ab(run.data, {test});
                Reported reported;
                engine::Random::InitState(seed);
                ab.SetUpTest(*test, true, reported.Log());
                EXPECT_EQ(run.data.GetInt("AB_20220414", -1), expected);
                EXPECT_EQ(run.data.GetInt("VerAB_20220414", 0), 1);
                EXPECT_EQ(reported.variants, std::vector<std::string>{test->ListEventsAB[expected]});
            }
            // Later runs: every weight on another variant and another stream draw nothing new.
            test->ListRandomRatio.assign(weights.size(), 0);
            // Puts all the weight on the variant after the drawn one, wrapping at the end. With
            // three weights and expected = 2 that is (2 + 1) % 3 = 0, giving {1, 0, 0}, so a
            // second draw could not land on 2 and would show up.
            test->ListRandomRatio[(static_cast<size_t>(expected) + 1) % weights.size()] = 1;
            for (int later : {seed + 1, seed + 2}) {
                GameStart run(folder);
                AnalyticABTestModule ab(run.data, {test});
                Reported reported;
                engine::Random::InitState(later);
                ab.SetUpTest(*test, false, reported.Log());
                EXPECT_TRUE(reported.variants.empty());
                EXPECT_EQ(ab.GetValue("AB_20220414", -1), expected);
            }
        }
    }
}

// Over many players the shares follow the weights; a weight of 0 gets nobody.
TEST(Assignment, SharesOfManyPlayersFollowTheWeights) {
    engine::Runtime rt;
    struct Case {
        std::vector<int32_t> weights;
        std::vector<int> minimum, maximum;  // of 400 players
    };
    // Weights 1 and 3 over 400 players should give about 100 and 300, and the bounds allow 30
    // either way. The weight of 0 has both bounds at 0, so a single player there fails the test.
    for (const Case& c : {Case{{1, 3}, {70, 270}, {130, 330}}, Case{{1, 0, 3}, {70, 0, 270}, {130, 0, 330}},
                          Case{{1, 1}, {170, 170}, {230, 230}}}) {
        auto test = MakeTest("AB_20220414", c.weights);
        std::vector<int> count(c.weights.size());
        for (int player = 0; player < 400; ++player) {
            support::MemoryStore data;
            AnalyticABTestModule ab(data, {test});
            // Seeds 1000 to 1399 are fixed, so the counts repeat from run to run and do not cross
            // the bounds by chance.
            engine::Random::InitState(1000 + player);
            ab.SetUpTest(*test, true, nullptr);
            ++count[static_cast<size_t>(data.GetInt("AB_20220414", -1))];
        }
        for (size_t i = 0; i < count.size(); ++i) {
            EXPECT_GE(count[i], c.minimum[i]) << "variant " << i;
            EXPECT_LE(count[i], c.maximum[i]) << "variant " << i;
        }
    }
}

// An assignment shows in three places: the report, the VerAB_ key and the log line. A skipped test
// must leave none of them.
TEST(Assignment, SkippedWhenInactiveNewInstallOnlyOnALaterRunOrAlreadyAssigned) {
    engine::Runtime rt;
    support::LogCapture log;
    struct Case {
        const char* what;
        bool isActive, isOnlyNewInstall, isNewInstall, alreadyAssigned;
        bool assigned;
    };
    for (const Case& c :
         {Case{"inactive", false, false, true, false, false},
          Case{"new installs only, later run", true, true, false, false, false},
          Case{"new installs only, first run", true, true, true, false, true},
          Case{"already assigned", true, false, true, true, false}, Case{"any run", true, false, false, false, true}}) {
        SCOPED_TRACE(c.what);
        log.Clear();
        support::MemoryStore data;
        auto test = MakeTest("AB_20220414", {1, 1}, c.isActive);
        test->IsOnlyNewInstall = c.isOnlyNewInstall;
        // Writes the index without the VerAB_ key. If that key exists afterwards, SetUpTest has
        // assigned again.
        if (c.alreadyAssigned) data.SetInt("AB_20220414", 1);
        AnalyticABTestModule ab(data, {test});
        Reported reported;
        ab.SetUpTest(*test, c.isNewInstall, reported.Log());
        EXPECT_EQ(reported.variants.size(), c.assigned ? 1u : 0u);
        EXPECT_EQ(data.HasKey("VerAB_20220414"), c.assigned);
        EXPECT_EQ(log.Count(engine::LogType::Log, "AB Test: AB_20220414"), c.assigned ? 1 : 0);
        if (c.alreadyAssigned) {
            EXPECT_EQ(data.GetInt("AB_20220414", -1), 1);
        }
        EXPECT_EQ(ab.IsActive("AB_20220414"), c.isActive);
    }
}

// With weights {5, 0, 0} a draw could give index 0 and nothing else, so a stored 2 has to come
// from ForceValue.
TEST(Assignment, AForcedTestGivesEveryoneItsForcedVariantWhateverIsStored) {
    engine::Runtime rt;
    support::LogCapture log;
    auto test = MakeTest("AB_20220414", {5, 0, 0});
    test->IsForceValue = true;
    test->ForceValue = 2;
    for (int seed : {1, 2, 3}) {
        support::MemoryStore data;
        AnalyticABTestModule ab(data, {test});
        Reported reported;
        engine::Random::InitState(seed);
        ab.SetUpTest(*test, true, reported.Log());
        EXPECT_EQ(data.GetInt("AB_20220414", -1), 2);
        EXPECT_EQ(reported.variants, std::vector<std::string>{"AB_20220414_v3"});
        // The log is not cleared between rounds, so the seeds 1, 2, 3 double as the number of
        // lines expected so far.
        EXPECT_EQ(log.Count(engine::LogType::Log, "AB Value: 2"), seed);
        // Overwrites the stored index to show that reading prefers the forced value as well.
        data.SetInt("AB_20220414", 0);
        EXPECT_EQ(ab.GetValue("AB_20220414", 0), 2);
    }
    // A forced index that is no variant is refused rather than stored and reported.
    test->ForceValue = 3;
    support::MemoryStore data;
    AnalyticABTestModule ab(data, {test});
    Reported reported;
    ab.SetUpTest(*test, true, reported.Log());
    EXPECT_FALSE(data.HasKey("AB_20220414"));
    EXPECT_TRUE(reported.variants.empty());
    EXPECT_EQ(log.Count(engine::LogType::Error, "AB Force value 3 is no variant of AB_20220414; nobody is assigned"),
              1);
}

TEST(Assignment, TheStoredIndexIsReadWrappedIntoTheVariants) {
    engine::Runtime rt;
    support::MemoryStore data;
    auto test = MakeTest("AB_20220414", {1, 1, 1});
    test->DefaultValue = 4;
    AnalyticABTestModule ab(data, {test});
    EXPECT_FALSE(ab.HasValue("AB_20220414"));
    // DefaultValue is 4 and there are three variants, so 4 % 3 = 1. It wins over the 0 passed in
    // while nothing is stored.
    EXPECT_EQ(ab.GetValue("AB_20220414", 0), 1);  // the test's default, wrapped
    // Each pair is the stored number and what is read back: 5 % 3 = 2 and 3 % 3 = 0. A stored -1
    // stays -1, which is also what % gives in C++.
    for (auto [stored, read] : {std::pair{5, 2}, std::pair{-1, -1}, std::pair{2, 2}, std::pair{3, 0}}) {
        ab.SetValue("AB_20220414", stored);
        EXPECT_TRUE(ab.HasValue("AB_20220414"));
        EXPECT_EQ(ab.GetValue("AB_20220414", 0), read) << "stored " << stored;
    }
    // A test without variants has nothing to wrap into.
    auto empty = MakeTest("AB_20230101", {});
    AnalyticABTestModule withEmpty(data, {empty});
    withEmpty.SetValue("AB_20230101", 3);
    // The number comes back unchanged; taking it modulo a count of 0 would be undefined.
    EXPECT_EQ(withEmpty.GetValue("AB_20230101", 0), 3);
    // A key that is no test is a plain stored number.
    EXPECT_EQ(ab.GetValue("Other", 7), 7);
    ab.SetValue("Other", 12);
    EXPECT_EQ(ab.GetValue("Other", 7), 12);
    EXPECT_EQ(ab.GetConfig("AB_20220414"), test);
    EXPECT_EQ(ab.GetConfig("Other"), nullptr);
    EXPECT_FALSE(ab.IsActive("Other"));
}

TEST(Assignment, EachFaultIsLoggedNobodyIsAssignedAndOutsideTheEditorTheGameStops) {
    struct Case {
        const char* what;
        void (*edit)(ABTestConfig&);
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    };
    const std::string zero1 = "AB ratio = 0: AB_20220414,AB_20220414_v1 (warning)";
    const std::string zero2 = "AB ratio = 0: AB_20220414,AB_20220414_v2 (warning)";
    const std::vector<Case> cases = {
        {"blank key", [](ABTestConfig& t) { t.KeyName = "  "; }, {"AB Key name is empty"}, {}},
        {"empty variant", [](ABTestConfig& t) { t.ListEventsAB[1] = ""; }, {"AB event name is empty:AB_20220414"}, {}},
        {"repeated variant",
         [](ABTestConfig& t) { t.ListEventsAB[1] = t.ListEventsAB[0]; },
         {"AB Duplicate event name:AB_20220414"},
         {}},
        {"weights short",
         [](ABTestConfig& t) { t.ListRandomRatio = {1}; },
         {"AB Event array and ratio array are not same size:AB_20220414"},
         {}},
        {"weights sum to 0",
         [](ABTestConfig& t) {
             // Both warnings are expected next to the error: zero weights are listed one by one,
             // and their sum is refused on top.
             t.ListRandomRatio = {0, 0};
         },
         {"AB Sum ratio = 0:AB_20220414"},
         {zero1, zero2}},
        {"one weight 0",
         [](ABTestConfig& t) {
             // A single 0 is allowed. The player is still assigned, and the empty errors list
             // marks the row as not faulty.
             t.ListRandomRatio = {0, 2};
         },
         {},
         {zero1}},
    };
    for (const Case& c : cases) {
        for (bool isEditor : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (isEditor ? " in the editor" : " on a device"));
            // A new runtime for each combination keeps a quit requested in one from being seen in
            // the next.
            engine::Runtime rt;
            rt.application().isEditor = isEditor;
            support::LogCapture log;
            support::MemoryStore data;
            auto test = MakeTest("AB_20220414", {1, 1});
            c.edit(*test);
            AnalyticABTestModule ab(data, {test});
            Reported reported;
            ab.SetUpTest(*test, true, reported.Log());
            for (const std::string& e : c.errors) EXPECT_EQ(log.Count(engine::LogType::Error, e), 1) << e;
            EXPECT_EQ(log.warnings, c.warnings);
            const bool faulty = !c.errors.empty();
            EXPECT_EQ(data.HasKey(test->KeyName), !faulty);
            EXPECT_EQ(reported.variants.size(), faulty ? 0u : 1u);
            EXPECT_EQ(rt.application().quitRequested(), faulty && !isEditor);
            // Nothing but the faults (and, on a device, the line saying the game stops).
            EXPECT_EQ(log.errors.size(), c.errors.size() + (faulty && !isEditor ? 1u : 0u));
        }
    }
}
