/*
 * Plays whole levels through the real event flow and checks what a result leaves behind: the
 * player record in memory, its copy on disk, the tracking calls and the tutorial. Start() builds
 * the scene, NewGame() begins a level from the player's current number, and Win() or Lose() taps a
 * small fixed board to its end. The fixture's log takes both raised events and tracking calls, so
 * their relative order can be compared directly. Tests that change the player record do so before
 * NewGame(), since a level start is what picks the change up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/data/Game.h"
#include "core/data/storage/JsonModule.h"
#include "core/data/storage/JsonRecords.h"
#include "core/data/storage/SecurePrefsModule.h"
#include "core/event/EventList.h"
#include "gameplay/play/ILevelTracking.h"
#include "platform/engine/Application.h"
#include "tests/gameplay/play/PlayFixture.h"

namespace Zorvo::playtest {
namespace {

using Log = std::vector<std::string>;

// Every tracking call, in order, into the fixture's shared log.
class RecordingTracking : public ILevelTracking {
public:
    // Registers itself as the current tracker for as long as it lives. The tests create it and
    // fill its lists before Start(), because the first level start already reports. It keeps a
    // reference to the log, which must outlive it.
    explicit RecordingTracking(Log& log) : m_log(log) { SetCurrent(this); }
    ~RecordingTracking() override { SetCurrent(nullptr); }

    // False means no lists are configured and leaves out untouched.
    bool GetMilestoneLists(LevelMilestoneLists& out) override {
        if (!hasLists) return false;
        out = lists;
        return true;
    }
    // The level is read from the player record at the moment of the call, so each logged line
    // shows which level the record named just then.
    void OnLevelFirstTime() override { m_log.push_back("play_level_first_time " + Level()); }
    void OnLevelStart() override { m_log.push_back("play_level " + Level()); }
    void OnNamedEvent(std::string_view name) override { m_log.push_back(std::string(name)); }
    void OnLevelProperty(int32_t level) override { m_log.push_back("property Level=" + std::to_string(level)); }
    void OnLevelResult(std::string_view result) override {
        m_log.push_back("prm_play_level_detail " + std::string(result) + " " + Level());
    }
    void OnGameOver() override { m_log.push_back("game_over " + Level()); }

    bool hasLists = false;
    LevelMilestoneLists lists;

private:
    // What the catalogue reports as "level": the level being played.
    static std::string Level() { return std::to_string(Pool::Get<PlayerSecret>()->levelTracking); }
    Log& m_log;
};

class GameFlowTest : public PlayFixture {
protected:
    // The scene starts: the first level is built from the player's saved level.
    void Start() {
        StartScene(true);
        Frame();
        // One frame must be enough to finish building; the tests tap or raise events straight
        // after.
        ASSERT_FALSE(play->isBuilding());
    }
    PlayerSecret& Player() { return *Pool::Get<PlayerSecret>(); }
    void NewGame() {
        EventController::RaiseEvent(EventList::GamePlay::NEW_GAME);
        Frame();
    }
    // Log lines that are tracking calls, from `from` on.
    Log Tracking(size_t from = 0) const {
        // Keeps order and drops the lines starting with "event:", which come from raised events.
        // Passing an earlier log.size() as from limits the result to what was logged since.
        Log out;
        for (size_t i = from; i < log.size(); ++i)
            if (log[i].rfind("event:", 0) != 0) out.push_back(log[i]);
        return out;
    }
    // The player record as the file on disk holds it, read through a second connection.
    PlayerSecret SavedPlayer() {
        // The live preferences are swapped out for a second connection to the same file, so the
        // record comes from disk and not from what the game holds in memory.
        auto second = std::make_unique<engine::PlayerPrefs>();
        EXPECT_TRUE(second->OpenFile(second->path().empty() ? folder.path + "/" + engine::PlayerPrefs::FILE_NAME
                                                            : second->path()));
        // SetInstance hands back the previous instance. It is kept here and must be put back
        // before returning, or the game would go on with the second connection.
        auto live = engine::PlayerPrefs::SetInstance(std::move(second));
        JsonModule json;
        SecurePrefsModule secure(json, support::ShippedParams());
        // Checked separately because GetObject is given a default record to return, which could
        // otherwise pass for a saved one.
        EXPECT_TRUE(secure.HasKey(DataController::PLAYER_DATA_KEY));
        PlayerSecret saved = secure.GetObject<PlayerSecret>(DataController::PLAYER_DATA_KEY, PlayerSecret{});
        engine::PlayerPrefs::SetInstance(std::move(live));
        return saved;
    }
    // Plays the board out to a triple that clears it, or to a full tray.
    void Win() {
        // Roll 0 carries two layers of colour 0 and roll 1 a third. Three taps form one triple and
        // leave the board empty.
        SetBoard({{0, 0}, {0}});
        TapAll({0, 0});
        Tap(1);
    }
    void Lose() {
        // Six taps bring six different colours into the six open slots, so no triple can form. The
        // seventh layer, colour 6, stays behind so that the board is not cleared. With the extra
        // slot unlocked, this fills the tray only up to its last place.
        SetBoard({{0, 1, 2}, {3, 4, 5}, {6}});
        TapAll({0, 0, 0, 1, 1});
        Tap(1);
    }
};

TEST_F(GameFlowTest, AWonLevelAdvancesLocksTheExtraSlotAgainAndIsOnDiskAfterTheFrame) {
    RecordingScreens screens;
    Start();
    EXPECT_FALSE(engine::Application::Get().multiTouchEnabled);
    EXPECT_EQ(play->gameScreen(), PlayScreen::InGame);
    Player().isAddedSlot = true;  // bought for this level
    NewGame();
    ASSERT_FALSE(tray->slot(tray->slotCount() - 1)->isLocked);
    // Taken after NewGame(), so that only saves made from here on are counted.
    const int saveCountBefore = hub->saves;

    Win();
    RunUntil([&] { return play->isLevelOver(); });
    const double check = Now();
    // The level is already over here, but the number moves on only with the LEVEL_WIN event, which
    // follows after DELAY_LEVEL_WIN.
    EXPECT_EQ(Player().level, 1);
    RunUntil([&] { return recorder->Count(EventList::GamePlay::LEVEL_WIN) > 0; });
    ASSERT_EQ(recorder->Count(EventList::GamePlay::LEVEL_WIN), 1);
    EXPECT_NEAR(recorder->Last(EventList::GamePlay::LEVEL_WIN)->time - check, GamePlayGroup::DELAY_LEVEL_WIN, 0.015);
    EXPECT_TRUE(play->listSteps.empty());
    EXPECT_TRUE(play->IsWin());
    EXPECT_EQ(Player().level, 2);
    // levelTracking still names the level just played and catches up at the next level start,
    // checked at the end.
    EXPECT_EQ(Player().levelTracking, 1);
    EXPECT_FALSE(Player().isAddedSlot);
    EXPECT_EQ(screens.confetti, 1);
    // Saved by the end of the frame that raised the result, and by then only.
    EXPECT_EQ(hub->saves, saveCountBefore + 1);
    // The win takes back the bought slot, and that must reach the disk too, not only the record in
    // memory.
    const PlayerSecret saved = SavedPlayer();
    EXPECT_EQ(saved.level, 2);
    EXPECT_FALSE(saved.isAddedSlot);
    EXPECT_GE(Pool::Get<Zorvo::Game>()->TimeFinishLevel(), 0);

    // The next level starts with the extra slot locked again.
    NewGame();
    EXPECT_EQ(play->gameScreen(), PlayScreen::InGame);
    EXPECT_TRUE(tray->slot(tray->slotCount() - 1)->isLocked);
    EXPECT_EQ(Player().levelTracking, 2);
}

TEST_F(GameFlowTest, ALostLevelKeepsTheLevelAndTheBoughtSlot) {
    Start();
    Player().isAddedSlot = true;
    NewGame();
    Lose();
    // The usable row is one slot longer now.
    Advance(1.0f);
    ASSERT_FALSE(play->isLevelOver());
    // Replaces the board while the tray keeps its six colours. Colour 7 matches none of them, so
    // this tap fills the seventh slot and loses the level.
    SetBoard({{7}});
    Tap(0);
    RunUntil([&] { return play->isLevelOver(); });
    ASSERT_EQ(recorder->Count(EventList::GamePlay::LEVEL_LOSE), 1);
    // A loss is raised at the moment the level is over, without the delay a win has.
    EXPECT_EQ(recorder->Last(EventList::GamePlay::LEVEL_LOSE)->time, Now());
    EXPECT_FALSE(play->IsWin());
    EXPECT_EQ(Player().level, 1);
    EXPECT_TRUE(Player().isAddedSlot);
    Frame();
    EXPECT_EQ(SavedPlayer().level, 1);
    // Unlike a win, a loss leaves the bought slot in the saved record.
    EXPECT_TRUE(SavedPlayer().isAddedSlot);

    NewGame();  // the retry: the bought slot stays
    EXPECT_FALSE(tray->slot(tray->slotCount() - 1)->isLocked);
}

TEST_F(GameFlowTest, LevelStartsPushFirstTimeOnceAndMilestonesByTheRules) {
    RecordingTracking tracking(log);
    tracking.hasLists = true;
    // The lists are chosen to separate the rules. 12 is only in playLevel, and 7 only in
    // playLevelFirstTime.
    tracking.lists.playLevel = {12};
    tracking.lists.playLevelFirstTime = {1, 7};
    tracking.lists.inter = {3};
    Start();
    // Level 1 is not in playLevel and still gets play_level_1. The numbered first-time event comes
    // from the playLevelFirstTime list, which holds 1.
    EXPECT_EQ(Tracking(), (Log{"play_level_first_time 1", "play_level_first_time_1", "property Level=1", "play_level 1",
                               "play_level_1"}));
    EXPECT_EQ(Player().countPlayLevel, 1);
    EXPECT_EQ(Player().sessionStartLevel, Player().session);

    struct Case {
        int32_t level;
        int starts;
        Log lastStart;
    };
    // 12 gets its numbered event from the list. 7, 20 and 300 are not in playLevel but get theirs
    // as one digit followed by zeros or nothing. 13 fits neither rule and gets none.
    const Case cases[] = {
        {7, 4, {"play_level 7", "play_level_7"}},  // replays never push the first-time events
        {12, 1, {"play_level_first_time 12", "property Level=12", "play_level 12", "play_level_12"}},
        {13, 1, {"play_level_first_time 13", "property Level=13", "play_level 13"}},
        {20, 1, {"play_level_first_time 20", "property Level=20", "play_level 20", "play_level_20"}},
        {300, 1, {"play_level_first_time 300", "property Level=300", "play_level 300", "play_level_300"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Player().level = c.level;
        size_t mark = 0;
        for (int i = 0; i < c.starts; ++i) {
            // Moved before each start, so only the last one is compared. For level 7 that is the
            // fourth start, a replay.
            mark = log.size();
            NewGame();
        }
        EXPECT_EQ(Tracking(mark), c.lastStart);
        // The count belongs to the current level: 4 after the four starts of level 7, then 1 again
        // on level 12.
        EXPECT_EQ(Player().countPlayLevel, c.starts);
        EXPECT_EQ(Player().levelFirstTime, c.level);
        EXPECT_EQ(Player().levelTracking, c.level);
    }
}

TEST_F(GameFlowTest, ALevelEndReportsItsResultSavesThenPushesGameOver) {
    RecordingTracking tracking(log);
    Start();
    Player().level = 7;
    NewGame();
    // Taken after NewGame(), so the level start's own calls stay out of the comparison.
    size_t mark = log.size();
    Win();
    RunUntil([&] { return recorder->Count(EventList::GamePlay::LEVEL_WIN) > 0; });
    // The level has moved on, the reports still name the level played.
    const Log tail(log.begin() + static_cast<long>(mark), log.end());
    // The whole log is compared, events included, because the order matters: the result is
    // reported before the save, and game_over comes after it.
    EXPECT_EQ(tail, (Log{"event:GamePlay.LEVEL_WIN", "prm_play_level_detail win 7", "event:SAVE_DATA", "game_over 7"}));
    EXPECT_EQ(Player().level, 8);

    NewGame();
    mark = log.size();
    Lose();
    RunUntil([&] { return play->isLevelOver(); });
    // The level after the win was 8, and a loss leaves it there, so both reports and the record
    // agree.
    EXPECT_EQ(Tracking(mark), (Log{"prm_play_level_detail lose 8", "game_over 8"}));
    EXPECT_EQ(Player().level, 8);
}

TEST_F(GameFlowTest, InterstitialCountsPushTheirEventOnlyWhenConfigured) {
    RecordingTracking tracking(log);
    tracking.hasLists = true;
    tracking.lists.inter = {3, 5};
    Start();
    struct Case {
        std::any count;
        Log pushed;
    };
    // The count must arrive as int64_t. std::any matches the exact type only, so an int32_t 5
    // pushes nothing although 5 is listed. An empty value is ignored as well.
    const Case cases[] = {{int64_t(5), {"inter_5"}}, {int64_t(4), {}}, {int32_t(5), {}}, {std::any{}, {}}};
    for (const Case& c : cases) {
        const size_t mark = log.size();
        EventController::RaiseEvent(EventList::Service::PUSH_SHOW_INTER, EventParam({}, c.count));
        // Checked without running a frame: the push happens while the event is being raised.
        EXPECT_EQ(Tracking(mark), c.pushed);
    }
}

TEST_F(GameFlowTest, WithoutAnAttributionConfigOnlyThePowerOfTenMilestonesGo) {
    RecordingTracking tracking(log);
    // hasLists stays false, so the game starts without any milestone lists.
    Start();
    EXPECT_TRUE(game->listLevelAdjust().empty());
    EXPECT_TRUE(game->ListEventInterAdjust.empty());
    EXPECT_EQ(Tracking(), (Log{"play_level_first_time 1", "property Level=1", "play_level 1", "play_level_1"}));
    Player().level = 12;
    size_t mark = log.size();
    NewGame();
    // 12 got a numbered event when it was listed. Without lists it gets none, while level 1 above
    // still does.
    EXPECT_EQ(Tracking(mark), (Log{"play_level_first_time 12", "property Level=12", "play_level 12"}));
    mark = log.size();
    EventController::RaiseEvent(EventList::Service::PUSH_SHOW_INTER, EventParam({}, int64_t(3)));
    EXPECT_EQ(Tracking(mark), Log{});
}

TEST_F(GameFlowTest, SkippingFinishesTheLevelAsWon) {
    Start();
    EventController::RaiseEvent(EventList::GamePlay::LEVEL_SKIP);
    // Nothing runs between the two lines: a skip raises the win at once, without the delay of a
    // played win.
    EXPECT_EQ(recorder->Count(EventList::GamePlay::LEVEL_WIN), 1);
    EXPECT_TRUE(play->IsLockClick());
    EXPECT_EQ(Player().level, 2);
}

TEST_F(GameFlowTest, TheFirstLevelsTutorialWaitsForItsTwoEventsInTurn) {
    Start();
    EXPECT_EQ(tutorial->runningTutorials(), 1);
    EXPECT_TRUE(tutorial->IsWaitingFor(TutorialController::GAME_EVENT_1));
    // Out of turn: nothing waits on the second yet.
    EventController::RaiseEvent(TutorialController::GAME_EVENT_2);
    Frame();
    // The early second event is dropped rather than remembered, so the tutorial needs it again
    // after the first.
    EXPECT_TRUE(tutorial->IsWaitingFor(TutorialController::GAME_EVENT_1));

    EventController::RaiseEvent(TutorialController::GAME_EVENT_1);
    // The wait ends as soon as the event is raised, but the routine moves on only in the next
    // frame. An event raised in between would find nothing waiting.
    EXPECT_FALSE(tutorial->IsWaitingFor(TutorialController::GAME_EVENT_1));
    Frame();  // released on the routine's next step
    EXPECT_TRUE(tutorial->IsWaitingFor(TutorialController::GAME_EVENT_2));
    EventController::RaiseEvent(TutorialController::GAME_EVENT_2);
    Frame();
    EXPECT_EQ(tutorial->runningTutorials(), 0);

    // Each new game on level 1 starts one more; none from level 2 on.
    NewGame();
    NewGame();
    // A new game does not stop a tutorial already running, so two starts leave two waiting. The
    // start on level 2 below neither adds one nor ends them.
    EXPECT_EQ(tutorial->runningTutorials(), 2);
    Player().level = 2;
    NewGame();
    EXPECT_EQ(tutorial->runningTutorials(), 2);
}

}  // namespace
}  // namespace Zorvo::playtest
