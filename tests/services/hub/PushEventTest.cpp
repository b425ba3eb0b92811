/*
 * Pushes analytics events through the hub and compares the line the mock logs as exact text, so
 * the order of the parameters is checked along with their values. A push raises the stored count
 * of the event's name, then joins the count, Dx, Dy and the ad revenue so far with the caller's
 * parameters and those registered for that event. The last test drives the counter alone, over a
 * store of its own.
 */
#include <gtest/gtest.h>

#include "gameplay/tracking/AnalyticEvent.h"
#include "services/analytics/EventCountModule.h"
#include "services/revenue/ServiceData.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Zorvo;

namespace {

using PushEvent = svctest::HubTest;

struct SampleEvent : TrackingEvent::AnalyticEvent {
    std::string_view Name() const override { return "prm_click_btn"; }
    ParamMap GetParams() const override {
        ParamMap m;
        m.Set("btn_name", std::string("next"));
        return m;
    }
};

}  // namespace

TEST_F(PushEvent, EventsAreCountedEnrichedAndLoggedInMapOrder) {
    auto& services = BuildScene(MakeConfig());
    services.GetServiceData().revTotalAd = 0.5f;
    ParamMap param;
    // Setting a key again keeps its place in the map: the caller's count of 77 becomes 1 but stays
    // second, while the standard keys it did not give go to the end. The position argument of this
    // push is empty, so the caller's own "position" survives.
    param.Set("level", int32_t{12});
    param.Set("count", int32_t{77});  // replaced by the real count
    param.Set("position", std::string("own"));
    services.PushEvent("play_level", {}, 1.0f, &param);
    EXPECT_EQ(log.Count(engine::LogType::Log,
                        "AnalyticMockEvent play_level: "
                        R"({"level":12,"count":1,"position":"own","Dx":1,"Dy":1,"cumulative_revenue":0.5})"),
              1);
    // Without a caller's map the standard parameters come first and the position argument is added
    // last. The count is 2 because it belongs to the name, whatever the parameters.
    services.PushEvent("play_level", "end_level", 1.0f, nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Log,
                        "AnalyticMockEvent play_level: "
                        R"({"count":2,"Dx":1,"Dy":1,"cumulative_revenue":0.5,"position":"end_level"})"),
              1);
    services.PushEvent(SampleEvent{});
    EXPECT_EQ(log.Count(engine::LogType::Log,
                        "AnalyticMockEvent prm_click_btn: "
                        R"({"btn_name":"next","count":1,"Dx":1,"Dy":1,"cumulative_revenue":0.5})"),
              1);
    // The tracking events' own way out reaches the same hub.
    SampleEvent{}.Push();
    // One count came from the hub's own overload and one from the event's Push.
    EXPECT_EQ(services.GetEventCount("prm_click_btn"), 2);
    EXPECT_EQ(services.DataNormal().GetInt(EventCountModule::GetSaveKey("play_level"), 0), 2);

    services.SetUserProperty("Level", "3");
    EXPECT_EQ(log.Count(engine::LogType::Log, "AnalyticMock SetUserProperty: Level; 3"), 1);
}

TEST_F(PushEvent, CustomParametersOfAnEventReplaceTheStandardOnes) {
    auto& services = BuildScene(MakeConfig());
    // The function is registered under the event name and its result is merged at the push: Dx
    // changes from 1 to 5 in its place, and "ab", which is new, is added at the end.
    services.GetServiceData().SetDictEventParam("show_full_ad", [] {
        ParamMap m;
        m.Set("Dx", int32_t{5});
        m.Set("ab", std::string("B"));
        return m;
    });
    // A null function is not stored, so a later push of that name finds no entry instead of an
    // empty function to call.
    services.GetServiceData().SetDictEventParam("ignored", nullptr);
    EXPECT_EQ(services.GetServiceData().dictCustomParams.count("ignored"), 0u);
    services.PushEvent("show_full_ad", 1.0f);
    EXPECT_EQ(log.Count(engine::LogType::Log,
                        "AnalyticMockEvent show_full_ad: "
                        R"({"count":1,"Dx":5,"Dy":1,"cumulative_revenue":0.0,"ab":"B"})"),
              1);
}

TEST(EventCount, CountsPerExactNameAndResets) {
    // Declared first so that it is destroyed last, after the store and the counter that work on
    // its preferences.
    engine::Runtime rt;  // its own game store
    JsonModule json;
    PrefsModule data(json);
    EventCountModule count(data);
    EXPECT_EQ(count.GetCount("a"), 0);
    EXPECT_EQ(count.IncreaseCount("a"), 1);
    EXPECT_EQ(count.IncreaseCount("a"), 2);
    // Names are neither split nor trimmed, so "a b" starts at 1 although "a" already stands at 2.
    EXPECT_EQ(count.IncreaseCount("a b"), 1);
    EXPECT_EQ(engine::PlayerPrefs::Instance().GetInt("EventCount.a"), 2);
    count.ResetCount("a");
    EXPECT_EQ(count.GetCount("a"), 0);
    // This is the largest 32-bit signed value. The counter stays there, because adding one would
    // overflow, which is undefined for a signed integer.
    engine::PlayerPrefs::Instance().SetInt("EventCount.max", 2147483647);
    EXPECT_EQ(count.IncreaseCount("max"), 2147483647);
}
