/*
 * Builds the parameter maps of level events in layers: each GetParams starts from its base's map
 * and adds its own keys, so a GameOver map holds level, time, session_count and result. The values
 * are read from the records and the level play during the call.
 */
#include "gameplay/tracking/LevelEvents.h"

#include <string>

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "gameplay/play/GamePlayGroup.h"
#include "platform/engine/Log.h"

namespace Zorvo::TrackingEvent {

namespace {
void WarnNoLevelPlay(std::string_view eventName, std::string_view what) {
    engine::Log::Warning("Tracking event " + std::string(eventName) + ": no level play is registered, " +
                         std::string(what));
}
}  // namespace

ParamMap Level::GetParams() const {
    ParamMap p = Game::GetParams();
    p.Set("level", DataPlayer()->levelTracking);
    return p;
}

int32_t Level::PlayTimeSeconds() const { return DataGame()->TimeFinishLevel(); }

int32_t Level::MoveCount() const {
    // Without a level play the event can still go out with 0; the warning tells that apart from a
    // real count of zero.
    if (const GamePlayGroup* play = DataGamePlay()) return play->moveCount;
    WarnNoLevelPlay(Name(), "\"move_count\" sent as 0");
    return 0;
}

bool Level::IsWin() const {
    if (const GamePlayGroup* play = DataGamePlay()) return play->IsWin();
    WarnNoLevelPlay(Name(), "\"result\" sent as false");
    return false;
}

ParamMap ResultLevel::GetParams() const {
    ParamMap p = Level::GetParams();
    p.Set("time", PlayTimeSeconds());
    p.Set("session_count", DataPlayer()->LevelSessionCount());
    return p;
}

ParamMap GameOver::GetParams() const {
    ParamMap p = ResultLevel::GetParams();
    p.Set("result", IsWin());
    return p;
}

}  // namespace Zorvo::TrackingEvent
