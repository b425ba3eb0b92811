// Every event of the catalogue: its name, its value and its parameters, keys in order and values of
// the exact kind the analytics services receive.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/tracking/CheatEvents.h"
#include "gameplay/tracking/LevelDetailEvents.h"
#include "platform/engine/Log.h"
#include "tests/gameplay/tracking/TrackingFixture.h"

namespace TE = Zorvo::TrackingEvent;
using Zorvo::ParamMap;
using Zorvo::ParamValue;

namespace {

// Sets the entries one by one in the order written, so each row below also states the order its
// keys are expected in.
ParamMap Map(std::initializer_list<std::pair<std::string, ParamValue>> entries) {
    ParamMap m;
    for (const auto& [k, v] : entries) m.Set(k, v);
    return m;
}

// Returns a factory instead of an event, so each row's event is built inside the loop and not
// while the table is. The optional fill sets an event's own fields right after construction; it is
// copied into the factory, so a temporary lambda is fine. With no fill, if constexpr drops the
// call, since a null pointer cannot be called and would not compile.
template <class E, class Fill = std::nullptr_t>
std::function<std::unique_ptr<TE::AnalyticEvent>()> Make(Fill fill = nullptr) {
    return [fill] {
        auto e = std::make_unique<E>();
        if constexpr (!std::is_same_v<Fill, std::nullptr_t>) fill(*e);
        return std::unique_ptr<TE::AnalyticEvent>(std::move(e));
    };
}

struct Row {
    std::function<std::unique_ptr<TE::AnalyticEvent>()> make;
    std::string name;
    ParamMap params;
};

using TrackingEvents = trackingtest::TrackingFixture;

// Checks each event twice: directly through its getters, and as the hub receives it from
// PushEvent. The levels, times and counts in the table come from the state the fixture sets up; a
// row fills in just the fields an event owns, such as result or btnName.
TEST_F(TrackingEvents, EveryEventHasItsNameValueOneAndItsParametersInOrder) {
    const std::string lv = "level", type = "level_type";
    // The types are spelled out because the kind of a value counts as well as its content: the
    // level must arrive as an int32_t, and std::string keeps the text from being taken for some
    // other kind.
    const ParamValue seven = int32_t(7), normal = std::string("normal");
    const Row rows[] = {
        {Make<TE::AnalyticEvent>(), "EVENT", {}},
        {Make<TE::OpenCheat>(), "open_cheat", {}},
        {Make<TE::UnlockCheat>(), "unlock_cheat", {}},
        {Make<TE::Game>(), "GAME", {}},
        {Make<TE::Level>(), "LEVEL", Map({{lv, seven}})},
        {Make<TE::PlayLevel>(), "play_level", Map({{lv, seven}})},
        {Make<TE::PlayLevelFirstTime>(), "play_level_first_time", Map({{lv, seven}})},
        {Make<TE::ClickBtnNext>(), "click_btn_next", Map({{lv, seven}})},
        {Make<TE::ClickBtnReplay>(), "click_btn_replay", Map({{lv, seven}})},
        {Make<TE::ClickBtnRetry>(), "click_btn_retry", Map({{lv, seven}})},
        {Make<TE::ResultLevel>(), "RESULT_LEVEL",
         Map({{lv, seven}, {"time", int32_t(83)}, {"session_count", int32_t(2)}})},
        {Make<TE::GameOver>(), "game_over",
         Map({{lv, seven}, {"time", int32_t(83)}, {"session_count", int32_t(2)}, {"result", false}})},
        {Make<TE::LevelDetail>(), "level_detail", Map({{lv, seven}, {type, normal}})},
        {Make<TE::PrmPlayLevelDetail>([](TE::PrmPlayLevelDetail& e) { e.result = "lose"; }), "prm_play_level_detail",
         Map({{lv, seven},
              {type, normal},
              {"time", int32_t(83)},
              {"result", std::string("lose")},
              {"move_count", int32_t(12)}})},
        {Make<TE::PrmClickBtn>([](TE::PrmClickBtn& e) { e.btnName = "undo"; }), "prm_click_btn",
         Map({{lv, seven}, {type, normal}, {"btn_name", std::string("undo")}})},
        {Make<TE::PrmSRA>([](TE::PrmSRA& e) { e.position = "shuffle"; }), "prm_sra",
         Map({{lv, seven}, {type, normal}, {"position", std::string("shuffle")}})},
        {Make<TE::PrmSFA>([](TE::PrmSFA& e) { e.position = "next_endgame"; }), "prm_sfa",
         Map({{lv, seven}, {type, normal}, {"position", std::string("next_endgame")}})},
        {Make<TE::PrmBuySuccess>([](TE::PrmBuySuccess& e) { e.id = "pack_1"; }), "prm_buy_success",
         Map({{lv, seven}, {type, normal}, {"id", std::string("pack_1")}})},
        {Make<TE::PrmUseItem>([](TE::PrmUseItem& e) {
             e.itemType = "add_slot";
             e.currency = "reward_ads";
         }),
         "prm_use_item",
         Map({{lv, seven},
              {type, normal},
              {"item_type", std::string("add_slot")},
              {"currency", std::string("reward_ads")}})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        hub.events.clear();
        const std::unique_ptr<TE::AnalyticEvent> evt = row.make();
        EXPECT_EQ(evt->Name(), row.name);
        EXPECT_EQ(evt->GetValue(), 1.0f);
        EXPECT_EQ(evt->GetParams(), row.params);

        TE::PushEvent(*evt);
        const support::PushedEvent& pushed = Only();
        EXPECT_EQ(pushed.name, row.name);
        EXPECT_EQ(pushed.position, "");
        EXPECT_EQ(pushed.value, 1.0f);
        // An event without parameters, such as open_cheat, still hands the hub an empty map. An
        // event pushed by name hands over none.
        EXPECT_TRUE(pushed.hadParams);
        EXPECT_EQ(pushed.params, row.params);
    }
}

TEST_F(TrackingEvents, ParametersAreReadWhenTheEventIsPushedNotWhenItIsMade) {
    TE::PrmPlayLevelDetail evt;
    evt.result = "win";
    player->levelTracking = 9;
    play->moveCount = 30;
    // An end at 10:02:00 yields 120 s, so the fixture's level start is 10:00:00. All three values
    // change after the event was made, so a copy taken at construction would fail.
    game->timeEndLevel = Zorvo::DateTime::FromLocal(2026, 3, 1, 10, 2, 0);
    evt.Push();
    const ParamMap& p = Only().params;
    EXPECT_EQ(*p.Find("level"), ParamValue(int32_t(9)));
    EXPECT_EQ(*p.Find("time"), ParamValue(int32_t(120)));
    EXPECT_EQ(*p.Find("move_count"), ParamValue(int32_t(30)));
}

TEST_F(TrackingEvents, AWonLevelStillReportsTheLevelItWasPlayedAs) {
    // The game flow has already moved the player on when the result events go out.
    player->AddLevel();
    // Guards the test: AddLevel takes level to 8 but leaves levelTracking, the field the events
    // report, at 7. Had level stayed at 7, the check below would prove nothing.
    ASSERT_EQ(player->level, 8);
    TE::PrmPlayLevelDetail detail;
    detail.result = "win";
    detail.Push();
    TE::GameOver().Push();
    ASSERT_EQ(hub.events.size(), 2u);
    for (const auto& e : hub.events) EXPECT_EQ(*e.params.Find("level"), ParamValue(int32_t(7))) << e.name;
}

TEST_F(TrackingEvents, SessionCountIsOneInTheFirstSessionAndGrowsWithEachLaterOne) {
    // The count is session minus sessionStartLevel plus one: equal values give 1, and raising
    // session by one each round gives 2 and 3.
    player->sessionStartLevel = player->session;
    for (int32_t expected : {1, 2, 3}) {
        hub.events.clear();
        TE::GameOver().Push();
        EXPECT_EQ(*Only().params.Find("session_count"), ParamValue(expected));
        player->session += 1;
    }
}

TEST_F(TrackingEvents, GivenStateWinsOverTheRegisteredRecords) {
    auto otherPlayer = std::make_shared<Zorvo::PlayerSecret>();
    otherPlayer->levelTracking = 42;
    auto otherGame = std::make_shared<Zorvo::Game>();  // no level times: "time" 0
    // Adding a second level play does not take over the registration: once it is destroyed, the
    // event finds the fixture's play again.
    Zorvo::GamePlayGroup& otherPlay = rt.activeScene().CreateRoot("OtherPlay").AddComponent<Zorvo::GamePlayGroup>();
    otherPlay.moveCount = 3;

    TE::PrmPlayLevelDetail evt;
    evt.SetDataPlayer(otherPlayer);
    evt.SetDataGame(otherGame);
    evt.SetDataGamePlay(&otherPlay);
    EXPECT_EQ(evt.DataPlayer(), otherPlayer.get());
    EXPECT_EQ(evt.DataGamePlay(), &otherPlay);
    const ParamMap p = evt.GetParams();
    EXPECT_EQ(*p.Find("level"), ParamValue(int32_t(42)));
    EXPECT_EQ(*p.Find("time"), ParamValue(int32_t(0)));
    EXPECT_EQ(*p.Find("move_count"), ParamValue(int32_t(3)));

    // A given level play that is gone falls back to the registered one.
    rt.DestroyImmediate(otherPlay.gameObject());
    // The event was given a plain pointer, so it has to notice that the object is gone instead of
    // returning it.
    EXPECT_EQ(evt.DataGamePlay(), play);
}

TEST_F(TrackingEvents, WithoutALevelPlayTheResultEventsStillGoOutWithAWarning) {
    rt.DestroyImmediate(play->gameObject());
    ASSERT_EQ(Zorvo::Pool::Get<Zorvo::GamePlayGroup>(), nullptr);
    std::vector<std::string> warnings;
    const int token = engine::Log::Subscribe([&](const std::string& m, const std::string&, engine::LogType t) {
        if (t == engine::LogType::Warning) warnings.push_back(m);
    });
    TE::PrmPlayLevelDetail detail;
    detail.result = "lose";
    detail.Push();
    TE::GameOver().Push();
    // Unsubscribes before the ASSERT, which returns from the test when it fails; the listener
    // writes to the local warnings and must not outlive it.
    engine::Log::Unsubscribe(token);

    ASSERT_EQ(hub.events.size(), 2u);
    EXPECT_EQ(*hub.events[0].params.Find("move_count"), ParamValue(int32_t(0)));
    EXPECT_EQ(*hub.events[1].params.Find("result"), ParamValue(false));
    // Comparing the whole list also fixes the number and order: one warning per event, and none
    // about the other fields.
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "Tracking event prm_play_level_detail: no level play is registered, \"move_count\" sent as 0",
                  "Tracking event game_over: no level play is registered, \"result\" sent as false"}));
}

}  // namespace
