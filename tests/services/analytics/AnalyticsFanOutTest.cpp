// The pipeline of every analytics push: the flush first, the caller's map enriched in place, the count
// kept across a restart, the order the modules hear things in, the milestone hook after shown ads (and
// a milestone event pushed from it), and the purchase report every tenth ad.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data/storage/JsonModule.h"
#include "core/data/storage/PrefsModule.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "services/analytics/IAnalyticEvent.h"
#include "services/hub/AnalyticsFanOut.h"
#include "services/revenue/ServiceData.h"
#include "services/time/ITimeServer.h"
#include "support/TempFolder.h"
#include "tests/services/HeldSdks.h"

using namespace Zorvo;

namespace {

// Writes down every call it gets, as "push name" / "flush" / "property name", into a shared list.
class RecordingModule final : public IAnalyticEvent {
public:
    RecordingModule(std::string tag, std::vector<std::string>& calls) : m_Tag(std::move(tag)), m_Calls(calls) {}
    void Init() override { m_Calls.push_back(m_Tag + " init"); }
    void PushCachedEvents() override { m_Calls.push_back(m_Tag + " flush"); }
    void PushEvent(std::string_view eventName, float, const ParamMap& param) override {
        m_Calls.push_back(m_Tag + " push " + std::string(eventName));
        // A copy per push, because the caller's map is enriched in place and may be changed again
        // by a later push.
        params.push_back(param);
    }
    void SetUserProperty(std::string_view name, std::string_view) override {
        m_Calls.push_back(m_Tag + " property " + std::string(name));
    }
    std::vector<ParamMap> params;

private:
    std::string m_Tag;
    std::vector<std::string>& m_Calls;
};

// Never claims to have server time. The pushes in these tests therefore expect both day counts, Dx
// and Dy, to stand at 1.
class NoServerClock final : public ITimeServer {
public:
    void SetCheckType(TimeCheckType) override {}
    void RequestTimeAuto(float, Callback) override {}
    void RequestTimeNow(Callback) override {}
    bool IsHaveTimeNow() const override { return false; }
    engine::DateTime GetTimeNowToLocal() const override { return engine::DateTime::Now(); }
    engine::DateTime GetTimeNow() const override { return engine::DateTime::Now(); }
    void SetServerURL(std::string) override {}
};

class FanOut : public ::testing::Test {
protected:
    FanOut() {
        auto a = std::make_unique<RecordingModule>("A", calls);
        auto b = std::make_unique<RecordingModule>("B", calls);
        // The raw pointer is taken before the move, since the fan-out owns the module afterwards.
        // It stays valid as long as `fanOut` keeps the module.
        first = a.get();
        fanOut.Add(std::move(a));
        fanOut.Add(std::move(b));
        fanOut.SetFacebookSdk(facebook);
    }

    // Without a map the pipeline has to make its own, and an empty position means none was given.
    // The float is the event value, the same for each push.
    void Push(std::string_view name, ParamMap* param = nullptr, std::string_view position = {}) {
        fanOut.Push(name, position, 1.0f, param, serviceData);
    }

    engine::Runtime rt;
    JsonModule json;
    PrefsModule data{json};
    NoServerClock clock;
    ServiceData serviceData;
    AnalyticsFanOut fanOut{data, clock};
    std::vector<std::string> calls;
    RecordingModule* first = nullptr;
    std::shared_ptr<svctest::HeldFacebook> facebook = std::make_shared<svctest::HeldFacebook>();
};

TEST_F(FanOut, EveryPushFlushesFirstThenReachesTheModulesInTheirOrder) {
    fanOut.InitAll();
    Push("play_level");
    fanOut.SetUserProperty("Level", "2");
    // All modules flush before any of them gets the event, rather than each flushing and pushing
    // in turn. Setting a property goes straight through, with no flush before it.
    EXPECT_EQ(calls, (std::vector<std::string>{"A init", "B init", "A flush", "B flush", "A push play_level",
                                               "B push play_level", "A property Level", "B property Level"}));
}

TEST_F(FanOut, TheCallersMapGetsTheStandardParametersInPlaceAndKeepsItsOwnPosition) {
    serviceData.revTotalAd = 0.25f;
    ParamMap param;
    param.Set("level", int32_t{3});
    // The 9s, 77 and 5.0 are stale values, as if the map had been used before. The push must
    // overwrite them with Dy 1, count 1, revenue 0.25 and Dx 1, and leave `level`, which is not a
    // standard parameter, alone.
    param.Set("Dy", int32_t{9});
    param.Set("position", std::string("own"));
    param.Set("count", int32_t{77});
    param.Set("cumulative_revenue", 5.0f);
    param.Set("Dx", int32_t{9});
    Push("play_level", &param);

    ParamMap expected;
    expected.Set("level", int32_t{3});
    expected.Set("Dy", int32_t{1});
    expected.Set("position", std::string("own"));
    expected.Set("count", int32_t{1});
    expected.Set("cumulative_revenue", 0.25f);
    expected.Set("Dx", int32_t{1});
    EXPECT_EQ(param, expected);
    EXPECT_EQ(first->params.back(), expected);

    // The same map again, now with a position passed to the push: it replaces "own", which had
    // survived the first push only because that one's position was empty. The count moves from 1
    // to 2.
    Push("play_level", &param, "end_level");
    expected.Set("position", std::string("end_level"));
    expected.Set("count", int32_t{2});
    EXPECT_EQ(param, expected);
}

TEST_F(FanOut, CustomParametersOfTheEventReplaceTheStandardOnes) {
    serviceData.SetDictEventParam("play_level", [] {
        ParamMap m;
        m.Set("count", int32_t{100});
        m.Set("ab", std::string("B"));
        return m;
    });
    Push("play_level");
    Push("other");
    // The computed count would be 1; the custom 100 wins, so custom parameters are applied after
    // the standard ones. They are tied to the event name: "other" gets no "ab".
    EXPECT_EQ(*first->params[0].Find("count"), ParamValue(int32_t{100}));
    EXPECT_EQ(*first->params[0].Find("ab"), ParamValue(std::string("B")));
    EXPECT_EQ(first->params[1].Find("ab"), nullptr);
}

TEST(FanOutCount, CountsStartAtOneGoUpPerExactNameAndSurviveARestart) {
    support::TempFolder folder;
    NoServerClock clock;
    ServiceData serviceData;
    // Each call plays one run of the app: a new runtime, storage and fan-out over the same folder,
    // all gone when it returns. Only what was saved in the folder can reach the next call.
    auto countsOf = [&](std::vector<std::string> names) {
        engine::Runtime rt;
        engine::PlayerPrefs::Open(folder.path);
        JsonModule json;
        PrefsModule data(json);
        AnalyticsFanOut fanOut(data, clock);
        std::vector<int32_t> counts;
        for (const std::string& name : names) {
            // A new map for each push, so the count read back can only come from the fan-out and
            // not from an earlier push.
            ParamMap param;
            fanOut.Push(name, {}, 1.0f, &param, serviceData);
            counts.push_back(std::get<int32_t>(*param.Find("count")));
        }
        // Saved before the runtime goes, so that the next call can go on counting from 2 to 3.
        engine::PlayerPrefs::Instance().Save();
        return counts;
    };
    // "play level" with a space starts at 1 although "play_level" already stands at 2: names are
    // counted as pushed, without treating spaces and underscores as equal.
    EXPECT_EQ(countsOf({"play_level", "play_level", "play level"}), (std::vector<int32_t>{1, 2, 1}));
    EXPECT_EQ(countsOf({"play_level"}), std::vector<int32_t>{3});
}

TEST_F(FanOut, AShownAdRunsTheMilestoneCheckForItsKindAndForBothAndAMilestoneEventRunsThePipeline) {
    std::vector<std::pair<RevAdType, int32_t>> checks;
    fanOut.pushEventMilestoneAd = [&](RevAdType type, int32_t count) {
        checks.emplace_back(type, count);
        calls.push_back("milestone");
        // Pushes from inside the hook, so the pipeline is entered a second time before the outer
        // push has returned. The condition holds once only, and the event pushed is no shown ad,
        // so it brings no further checks.
        if (type == RevAdType::INTER_N_REWARD && count == 3) Push("ad_count_3");
    };
    Push("show_full_ad");
    Push("show_reward_ad");
    // Clears the calls but not the checks: the checks below cover all three ads, the calls only
    // what follows from here.
    calls.clear();
    Push("show_full_ad");
    Push("play_level");
    using Checks = std::vector<std::pair<RevAdType, int32_t>>;
    // Each ad checks its own kind first, then both together with the sum of the two counts. The
    // second full ad gives INTER 2 and, with the one reward ad, INTER_N_REWARD 3. The later
    // play_level adds no check.
    EXPECT_EQ(checks, (Checks{{RevAdType::INTER, 1},
                              {RevAdType::INTER_N_REWARD, 1},
                              {RevAdType::REWARD, 1},
                              {RevAdType::INTER_N_REWARD, 2},
                              {RevAdType::INTER, 2},
                              {RevAdType::INTER_N_REWARD, 3}}));
    // The milestone event, pushed from inside the push, is flushed before, counted and fanned out.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"A flush", "B flush", "A push show_full_ad", "B push show_full_ad", "milestone",
                                        "milestone", "A flush", "B flush", "A push ad_count_3", "B push ad_count_3",
                                        "A flush", "B flush", "A push play_level", "B push play_level"}));
    EXPECT_EQ(fanOut.GetCount("ad_count_3"), 1);
}

TEST_F(FanOut, EveryTenthAdReportsThePurchaseAndAGapWithoutFacebookIsCoveredByTheNext) {
    float revenue = 0;
    float reported = 0;
    int asked = 0;
    // Asking has an effect: it returns the revenue gained since the last time it was asked and
    // marks that as reported. Asking without reporting would lose the amount.
    fanOut.getValueToSum = [&] {
        ++asked;
        const float amount = revenue - reported;
        reported = revenue;
        return amount;
    };
    facebook->initialized = true;
    for (int i = 1; i <= 10; ++i) {
        revenue += 0.01f;
        // Ads 3, 6 and 9 are reward ads, the rest full ones, so the ten is counted over both
        // kinds. The play_level pushes in between must not count towards it.
        Push(i % 3 ? "show_full_ad" : "show_reward_ad");
        Push("play_level");
        EXPECT_EQ(facebook->purchases.size(), i == 10 ? 1u : 0u) << "after ad " << i;
    }
    EXPECT_NEAR(facebook->purchases[0].first, 0.10f, 1e-5);
    EXPECT_EQ(facebook->purchases[0].second, "USD");

    // Ad 20 is due for a report but finds Facebook not initialized. The amount must not be asked
    // for then, so `asked` stays at 1 and the revenue remains open.
    facebook->initialized = false;
    for (int i = 11; i <= 20; ++i) {
        revenue += 0.01f;
        Push("show_reward_ad");
    }
    EXPECT_EQ(facebook->purchases.size(), 1u);
    EXPECT_EQ(asked, 1) << "the amount is taken only when it is reported";
    facebook->initialized = true;
    for (int i = 21; i <= 30; ++i) {
        revenue += 0.01f;
        Push("show_full_ad");
    }
    ASSERT_EQ(facebook->purchases.size(), 2u);
    // At ad 30 the revenue is 0.30, of which 0.10 was reported at ad 10. The remaining 0.20 covers
    // the ten ads without Facebook as well as the last ten.
    EXPECT_NEAR(facebook->purchases[1].first, 0.20f, 1e-5);
}

TEST_F(FanOut, WithoutTheRevenueHooksNoMilestoneIsCheckedAndNoPurchaseReported) {
    facebook->initialized = true;
    // Ten ads would make a report due and Facebook is ready, so only the unset hooks can explain
    // the missing purchase. The ads are still counted.
    for (int i = 0; i < 10; ++i) Push("show_full_ad");
    EXPECT_TRUE(facebook->purchases.empty());
    EXPECT_EQ(fanOut.GetCount("show_full_ad"), 10);
}

}  // namespace
