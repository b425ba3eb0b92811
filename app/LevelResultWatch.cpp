#include "app/LevelResultWatch.h"

#include "core/base/Pool.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventList.h"
#include "gameplay/play/GamePlayGroup.h"

namespace Zorvo::App {

void LevelResultWatch::BehaviourAwake() {
    if (onAwake) onAwake();
}

void LevelResultWatch::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    const bool win = gameEvent == EventList::GamePlay::LEVEL_WIN;
    if (!win && gameEvent != EventList::GamePlay::LEVEL_LOSE) return;
    if (!onLevelEnd) return;
    // The game flow has already moved the saved level on after a win: the one played is the tracked one.
    const PlayerSecret* player = Pool::Get<PlayerSecret>();
    const GamePlayGroup* play = Pool::Get<GamePlayGroup>();
    onLevelEnd({player ? player->levelTracking : 0, win, play ? play->moveCount : 0});
}

}  // namespace Zorvo::App
