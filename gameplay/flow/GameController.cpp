/*
 * Routes bus events to the player's progress, the tracking interface and the level play. Starting
 * up raises NEW_GAME itself, so the first level takes the same path as later ones: set the screen,
 * stamp the start time, update the play counters, then build the level. A win or loss sets the
 * screen, stamps the end time, updates the player and asks for a save. The level play is looked up
 * for each handled event and may be missing; progress is then still recorded, but no level is
 * built.
 */
#include "gameplay/flow/GameController.h"

#include <algorithm>
#include <any>
#include <string>

#include "core/base/Controllers.h"
#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/play/ILevelTracking.h"
#include "gameplay/play/IPlayScreens.h"
#include "gameplay/tracking/NamedEvents.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Zorvo {

namespace {

// The elements widen to 64 bits for the comparison, so a count beyond the 32-bit range simply
// finds no match instead of wrapping onto a listed one.
bool Holds(const std::vector<int32_t>& list, int64_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

constexpr std::string_view RESULT_WIN = "win";
constexpr std::string_view RESULT_LOSE = "lose";

}  // namespace

void GameController::LocateController() { Controllers::Add<GameController>(this); }

bool GameController::IsActive() const { return gameObject() && gameObject()->activeSelf(); }

void GameController::BehaviourAwake() { engine::Application::Get().multiTouchEnabled = false; }

void GameController::BehaviourStart() {
    LevelMilestoneLists lists;
    // The lists must be in place before the event below, because PushPlayLevelEvent reads them for
    // the first level. When this returns false they keep what they already hold.
    if (ILevelTracking::Current().GetMilestoneLists(lists)) {
        m_ListLevelAdjust = std::move(lists.playLevel);
        m_ListLevelFirstTimeAdjust = std::move(lists.playLevelFirstTime);
        ListEventInterAdjust = std::move(lists.inter);
    }
    EventController::RaiseEvent(EventList::GamePlay::NEW_GAME);
}

void GameController::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
    if (gameEvent.empty() || gameEvent == EventList::GamePlay::APPLY_AB_TEST) return;
    GamePlayGroup* play = GamePlay();
    if (gameEvent == EventList::GamePlay::NEW_GAME) {
        if (play) play->SetGameState(PlayScreen::InGame);
        OnNewGame();
    } else if (gameEvent == EventList::GamePlay::LEVEL_WIN) {
        if (play) play->SetGameState(PlayScreen::LevelWin);
        OnGameOver(true);
        IPlayScreens::Current().ShowConfetti();
    } else if (gameEvent == EventList::GamePlay::LEVEL_LOSE) {
        if (play) play->SetGameState(PlayScreen::LevelLose);
        OnGameOver(false);
    } else if (gameEvent == EventList::GamePlay::LEVEL_SKIP) {
        if (play)
            play->SetFinishPlay();
        else
            engine::Log::Error("GameController: no level play registered; the level cannot be skipped");
    } else if (gameEvent == EventList::Service::PUSH_SHOW_INTER) {
        OnPushShowInter(param);
    }
}

void GameController::OnNewGame() {
    Game()->SetTimeStartLevel();
    PushPlayLevelEvent();
    const int32_t level = PlayerData()->level;
    if (GamePlayGroup* play = GamePlay())
        play->StartCreateLevel(level);
    else
        engine::Log::Error("GameController: no level play registered; level " + std::to_string(level) +
                           " is not built");
}

void GameController::PushPlayLevelEvent() {
    PlayerSecret& player = *PlayerData();
    ILevelTracking& tracking = ILevelTracking::Current();
    // Counts the attempts at one level. The third start of level 5 raises it from 2 to 3; the
    // first start of level 6 then resets it to 1 below.
    player.countPlayLevel += 1;
    player.levelTracking = player.level;
    const int32_t n = player.levelTracking;
    // Any change counts as a first time, a move to a lower level included, since only the last
    // level seen is remembered.
    if (n != player.levelFirstTime) {
        player.levelFirstTime = n;
        player.countPlayLevel = 1;
        player.sessionStartLevel = player.session;
        tracking.OnLevelFirstTime();
        if (Holds(m_ListLevelFirstTimeAdjust, n)) tracking.OnNamedEvent(TrackingEvent::PlayLevelFirstTimeEventName(n));
        tracking.OnLevelProperty(n);
    }
    tracking.OnLevelStart();
    // Tested on every start, replays included, unlike the first-time event above.
    if (TrackingEvent::IsPlayLevelMilestone(n, m_ListLevelAdjust))
        tracking.OnNamedEvent(TrackingEvent::PlayLevelEventName(n));
    EventController::RaiseEvent(EventList::SAVE_DATA);
}

void GameController::OnGameOver(bool isWin) {
    Game()->SetTimeEndLevel();
    PlayerSecret& player = *PlayerData();
    if (isWin) {
        player.AddLevel();
        // The extra tray slot was bought for the level just won.
        player.isAddedSlot = false;
    }
    ILevelTracking& tracking = ILevelTracking::Current();
    // On a win the player's level has already advanced here, so a tracker that reads it sees the
    // next level, not the one just won.
    tracking.OnLevelResult(isWin ? RESULT_WIN : RESULT_LOSE);
    EventController::RaiseEvent(EventList::SAVE_DATA);
    tracking.OnGameOver();
}

void GameController::OnPushShowInter(const EventParam& param) {
    // The pointer form of any_cast needs the exact type and gives null instead of throwing: a
    // plain 32-bit 5 in p0 is ignored with a warning, while int64_t{5} is accepted.
    const int64_t* count = std::any_cast<int64_t>(&param.p0);
    if (!count) {
        engine::Log::Warning("GameController: \"Service.PUSH_SHOW_INTER\" without a 64-bit count in p0; ignored");
        return;
    }
    if (Holds(ListEventInterAdjust, *count))
        ILevelTracking::Current().OnNamedEvent(TrackingEvent::InterEventName(*count));
}

}  // namespace Zorvo
