// Events pushed by name: the numbered names, the power-of-ten milestone rule and the push itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/Pool.h"
#include "gameplay/tracking/LevelEvents.h"
#include "gameplay/tracking/NamedEvents.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "support/FakeHub.h"

namespace TE = Zorvo::TrackingEvent;

namespace {

TEST(TrackingNamedEvents, NumberedNamesAppendTheNumberInDecimal) {
    EXPECT_EQ(TE::PlayLevelEventName(20), "play_level_20");
    EXPECT_EQ(TE::PlayLevelFirstTimeEventName(12), "play_level_first_time_12");
    EXPECT_EQ(TE::InterEventName(5), "inter_5");
}

// A milestone is one digit from 1 to 9 followed by nothing but zeros: 20 is 2 times 10, while 110
// comes down to 11 and fails. The list of configured levels is empty, so this rule alone decides.
TEST(TrackingNamedEvents, PlayLevelMilestonesAreTheLeadingDigitNumbers) {
    const std::vector<int32_t> none;
    struct Case {
        int32_t level;
        bool milestone;
    };
    // The large values probe the int32_t range: 2000000000 is the biggest milestone that fits and
    // 2147483647 the biggest value, where scaling a power of ten up once more would overflow. Zero
    // and negative levels are no milestones.
    const Case cases[] = {
        {1, true},          {5, true},           {9, true},    {10, true},   {11, false},   {12, false},  {19, false},
        {20, true},         {90, true},          {99, false},  {100, true},  {101, false},  {110, false}, {200, true},
        {300, true},        {900, true},         {999, false}, {1000, true}, {1010, false}, {7000, true}, {10000, true},
        {2000000000, true}, {2147483647, false}, {0, false},   {-10, false},
    };
    for (const Case& c : cases) EXPECT_EQ(TE::IsPlayLevelMilestone(c.level, none), c.milestone) << c.level;
}

TEST(TrackingNamedEvents, ConfiguredLevelsAreMilestonesToo) {
    const std::vector<int32_t> configured{12, 35};
    EXPECT_TRUE(TE::IsPlayLevelMilestone(12, configured));
    EXPECT_TRUE(TE::IsPlayLevelMilestone(35, configured));
    // 20 is not listed and still passes, so the list adds to the digit rule and does not replace
    // it.
    EXPECT_TRUE(TE::IsPlayLevelMilestone(20, configured));
    EXPECT_FALSE(TE::IsPlayLevelMilestone(13, configured));
}

TEST(TrackingNamedEvents, ANamedEventGoesOutWithValueOneAndNoParameters) {
    // The runtime comes before the hub, which registers in it and has to be gone first.
    engine::Runtime rt;
    support::FakeHub hub;
    TE::PushNamed("inter_5");
    ASSERT_EQ(hub.events.size(), 1u);
    EXPECT_EQ(hub.events[0].name, "inter_5");
    EXPECT_EQ(hub.events[0].position, "");
    EXPECT_EQ(hub.events[0].value, 1.0f);
    EXPECT_FALSE(hub.events[0].hadParams);
}

TEST(TrackingNamedEvents, WithoutAHubEventsAreLoggedAndDropped) {
    engine::Runtime rt;  // no hub registered in it
    std::vector<std::string> warnings;
    const int token = engine::Log::Subscribe([&](const std::string& m, const std::string&, engine::LogType t) {
        if (t == engine::LogType::Warning) warnings.push_back(m);
    });
    TE::PushNamed("play_level_1");
    // A typed event takes the same way out as a named one: with no hub it is logged by name and
    // dropped.
    TE::PlayLevel().Push();
    // Ends the subscription while warnings still exists; the listener holds a reference to it.
    engine::Log::Unsubscribe(token);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Tracking event play_level_1 dropped: no services hub is running",
                                                  "Tracking event play_level dropped: no services hub is running"}));
}

}  // namespace
