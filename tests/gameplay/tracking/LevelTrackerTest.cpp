// The level tracker behind the game flow: what a level's start and end push, and in which order,
// when the game controller drives it. No board is built here (the level play has no generator), so
// the log's build errors are kept off stderr.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Controllers.h"
#include "core/base/Pool.h"
#include "core/data/DateTime.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventList.h"
#include "gameplay/flow/GameController.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/tracking/LevelTracker.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "support/FakeHub.h"

namespace {

using Names = std::vector<std::string>;
using Zorvo::ParamValue;
using GP = Zorvo::EventList::GamePlay;

// Puts a controller, a player record and a level play together and feeds events straight into the
// controller, then reads what reached the fake hub. The order of the members matters: the hub and
// the tracker register themselves in the runtime, so they are declared after it and destroyed
// before it, and now comes first because the clock source reads it.
class TrackingLevelFlow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        // The lambda reads the member on each call, so moving now is all it takes to change the
        // time the game sees; no frames have to run.
        Zorvo::DateTime::SetNowSource([this] { return now; });
        play = &rt.activeScene().CreateRoot("GamePlay").AddComponent<Zorvo::GamePlayGroup>();
        play->LocateGroup();
        controller = &rt.activeScene().CreateRoot("Game").AddComponent<Zorvo::GameController>();
        player = Zorvo::Pool::Get<Zorvo::PlayerSecret>();
        // Not 1, so the session_count of 1 expected later has to come from the distance to the
        // session the level started in: 3 - 3 + 1.
        player->session = 3;
    }
    // The switch outlives a test, so it is turned back on for the tests that follow.
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    void Raise(std::string_view name, const Zorvo::EventParam& param = {}) { controller->OnEventRaise(name, param); }
    void PlayFor(int seconds) { now.ticks += seconds * Zorvo::DateTime::TICKS_PER_SECOND; }
    // The names pushed since the last call.
    Names Take() {
        Names names = hub.Names();
        hub.events.clear();
        return names;
    }

    Zorvo::DateTime now = Zorvo::DateTime::FromLocal(2026, 5, 4, 9, 0, 0);
    engine::Runtime rt;  // registries, hub link and clock source of this test alone
    support::FakeHub hub;
    Zorvo::LevelTracker tracker;
    Zorvo::GamePlayGroup* play = nullptr;
    Zorvo::GameController* controller = nullptr;
    Zorvo::PlayerSecret* player = nullptr;
};

TEST_F(TrackingLevelFlow, FirstStartOfLevelOnePushesFirstTimeThenPlayLevelThenItsMilestone) {
    Raise(GP::NEW_GAME);
    EXPECT_EQ(hub.Names(), (Names{"play_level_first_time", "play_level", "play_level_1"}));
    for (const auto& e : hub.events) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.value, 1.0f);
        EXPECT_EQ(e.position, "");
    }
    EXPECT_EQ(hub.events[0].Keys(), (Names{"level"}));
    EXPECT_EQ(*hub.events[1].params.Find("level"), ParamValue(int32_t(1)));
    // The two typed events carry a parameter map; the numbered milestone event carries none, its
    // level being part of the name.
    EXPECT_FALSE(hub.events[2].hadParams);
    EXPECT_EQ(hub.userProperties, (std::vector<std::pair<std::string, std::string>>{{"Level", "1"}}));
    EXPECT_EQ(player->countPlayLevel, 1);
}

TEST_F(TrackingLevelFlow, ThreeLossesOfLevelSevenReplayItWithoutAnotherFirstTime) {
    player->level = 7;
    // Level 6 is the last one whose first start was recorded, so level 7 counts as new. That start
    // raises the field to 7, and the replays below find nothing new.
    player->levelFirstTime = 6;
    Raise(GP::NEW_GAME);
    EXPECT_EQ(Take(), (Names{"play_level_first_time", "play_level", "play_level_7"}));
    for (int loss = 1; loss <= 3; ++loss) {
        SCOPED_TRACE(loss);
        // Gives 41, 42 and 43 seconds. Each NEW_GAME has to restart the level time: without that
        // the second loss would report 83 s and not 42.
        PlayFor(40 + loss);
        play->moveCount = 10 + loss;
        Raise(GP::LEVEL_LOSE);
        ASSERT_EQ(hub.events.size(), 2u);
        const auto& detail = hub.events[0];
        EXPECT_EQ(detail.name, "prm_play_level_detail");
        EXPECT_EQ(detail.Keys(), (Names{"level", "level_type", "time", "result", "move_count"}));
        EXPECT_EQ(*detail.params.Find("level"), ParamValue(int32_t(7)));
        EXPECT_EQ(*detail.params.Find("level_type"), ParamValue(std::string("normal")));
        EXPECT_EQ(*detail.params.Find("time"), ParamValue(int32_t(40 + loss)));
        EXPECT_EQ(*detail.params.Find("result"), ParamValue(std::string("lose")));
        EXPECT_EQ(*detail.params.Find("move_count"), ParamValue(int32_t(10 + loss)));
        const auto& over = hub.events[1];
        EXPECT_EQ(over.name, "game_over");
        EXPECT_EQ(over.Keys(), (Names{"level", "time", "session_count", "result"}));
        EXPECT_EQ(*over.params.Find("result"), ParamValue(false));
        EXPECT_EQ(*over.params.Find("session_count"), ParamValue(int32_t(1)));
        hub.events.clear();

        Raise(GP::NEW_GAME);
        EXPECT_EQ(Take(), (Names{"play_level", "play_level_7"}));
        EXPECT_EQ(player->countPlayLevel, 1 + loss);
    }
    EXPECT_EQ(player->countPlayLevel, 4);
    EXPECT_EQ(player->levelFirstTime, 7);
    EXPECT_EQ(player->level, 7);
    EXPECT_EQ(hub.userProperties.size(), 1u);  // "Level" only at the first start
}

TEST_F(TrackingLevelFlow, AWinReportsTheLevelJustPlayedAndTheNextStartIsAFirstTime) {
    player->level = 7;
    Raise(GP::NEW_GAME);
    hub.events.clear();
    PlayFor(61);
    play->moveCount = 24;
    Raise(GP::LEVEL_WIN);
    EXPECT_EQ(player->level, 8);
    ASSERT_EQ(hub.Names(), (Names{"prm_play_level_detail", "game_over"}));
    const auto& detail = hub.events[0].params;
    EXPECT_EQ(*detail.Find("level"), ParamValue(int32_t(7)));
    EXPECT_EQ(*detail.Find("result"), ParamValue(std::string("win")));
    EXPECT_EQ(*detail.Find("time"), ParamValue(int32_t(61)));
    EXPECT_EQ(*detail.Find("move_count"), ParamValue(int32_t(24)));
    const auto& over = hub.events[1].params;
    EXPECT_EQ(*over.Find("level"), ParamValue(int32_t(7)));
    EXPECT_EQ(*over.Find("result"), ParamValue(true));
    hub.events.clear();

    player->session += 1;  // the next level starts in a later session
    Raise(GP::NEW_GAME);
    EXPECT_EQ(Take(), (Names{"play_level_first_time", "play_level", "play_level_8"}));
    // A first start records the current session again, here 3 + 1 = 4, so the new level's session
    // count begins at 1.
    EXPECT_EQ(player->sessionStartLevel, player->session);
}

TEST_F(TrackingLevelFlow, ConfiguredMilestonesAddTheirNamedEvents) {
    // The lists must be set before BehaviourStart, which reads them. The third one holds
    // interstitial numbers; the first two both hold 12, so a numbered level event would be missing
    // if its list were ignored.
    tracker.SetMilestoneLists(Zorvo::LevelMilestoneLists{{12}, {12}, {3}});
    controller->BehaviourStart();  // takes the lists; no bus here, so its NEW_GAME goes nowhere
    player->level = 12;
    Raise(GP::NEW_GAME);
    EXPECT_EQ(Take(), (Names{"play_level_first_time", "play_level_first_time_12", "play_level", "play_level_12"}));
    Raise(Zorvo::EventList::Service::PUSH_SHOW_INTER, Zorvo::EventParam({}, int64_t(3)));
    // 4 is not in the list, so just inter_3 comes out.
    Raise(Zorvo::EventList::Service::PUSH_SHOW_INTER, Zorvo::EventParam({}, int64_t(4)));
    EXPECT_EQ(Take(), (Names{"inter_3"}));
}

TEST_F(TrackingLevelFlow, WithoutAConfigurationOnlyThePowerOfTenMilestonesArePushed) {
    controller->BehaviourStart();
    player->level = 12;
    Raise(GP::NEW_GAME);
    EXPECT_EQ(Take(), (Names{"play_level_first_time", "play_level"}));
    // 20 is 2 times 10 and passes the built-in rule, but that rule covers play_level alone: the
    // first-time event gets no numbered partner, and the interstitial below pushes nothing either.
    player->level = 20;
    Raise(GP::NEW_GAME);
    EXPECT_EQ(Take(), (Names{"play_level_first_time", "play_level", "play_level_20"}));
    Raise(Zorvo::EventList::Service::PUSH_SHOW_INTER, Zorvo::EventParam({}, int64_t(3)));
    EXPECT_TRUE(hub.events.empty());
}

TEST(TrackingLevelTracker, ATrackerIsRegisteredWhileItLivesAndNeverClearsANewerOne) {
    engine::Runtime rt;
    EXPECT_FALSE(Zorvo::ILevelTracking::IsRegistered());
    {
        Zorvo::LevelTracker first;
        EXPECT_EQ(&Zorvo::ILevelTracking::Current(), &first);
        // On the heap so that it can be destroyed while first is still alive, which plain locals
        // in one scope would not allow in this order.
        auto second = std::make_unique<Zorvo::LevelTracker>();
        EXPECT_EQ(&Zorvo::ILevelTracking::Current(), second.get());
        Zorvo::LevelTracker* newer = second.get();
        {
            // A tracker that is no longer the registered one leaves the registration alone.
            Zorvo::LevelTracker third;
            // Construction made third the registered tracker. Handing the registration back to
            // newer sets up the case: third's destructor, at the next brace, must not clear what
            // is no longer its own.
            Zorvo::ILevelTracking::SetCurrent(newer);
        }
        EXPECT_EQ(&Zorvo::ILevelTracking::Current(), newer);
        second.reset();
        // The registration does not fall back to first, although that tracker is still alive.
        EXPECT_FALSE(Zorvo::ILevelTracking::IsRegistered());
    }
    EXPECT_FALSE(Zorvo::ILevelTracking::IsRegistered());
}

}  // namespace
