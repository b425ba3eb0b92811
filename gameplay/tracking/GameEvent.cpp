/*
 * Finds the objects an event reads: one given to the event wins, otherwise the pool is asked again
 * on each call, so no pool result is cached.
 */
#include "gameplay/tracking/GameEvent.h"

#include "core/base/Pool.h"
#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "gameplay/config/GameConfig.h"
#include "gameplay/play/GamePlayGroup.h"

namespace Zorvo::TrackingEvent {

// Held through an engine Ref, not a shared pointer, so the event does not keep the level play
// alive.
void Game::SetDataGamePlay(GamePlayGroup* data) { m_DataGamePlay = data; }

Zorvo::Game* Game::DataGame() const { return m_DataGame ? m_DataGame.get() : Pool::Get<Zorvo::Game>(); }

PlayerSecret* Game::DataPlayer() const { return m_DataPlayer ? m_DataPlayer.get() : Pool::Get<PlayerSecret>(); }

GamePlayGroup* Game::DataGamePlay() const {
    // A given level play that has since been destroyed counts as not given.
    if (GamePlayGroup* given = m_DataGamePlay.get()) return given;
    return Pool::Get<GamePlayGroup>();
}

GameConfig* Game::DataConfig() const { return m_DataConfig ? m_DataConfig.get() : Pool::Get<GameConfig>(); }

}  // namespace Zorvo::TrackingEvent
