#pragma once
// Base of the events that report game state. The state comes from the registered records and the
// level play unless an event was given its own; nothing in the game gives any, so the values are
// those of the moment of the push.
#include <memory>

#include "gameplay/tracking/AnalyticEvent.h"
#include "platform/engine/Object.h"

namespace Zorvo {
class Game;
class PlayerSecret;
class GamePlayGroup;
class GameConfig;
}  // namespace Zorvo

namespace Zorvo::TrackingEvent {

// Not the Game record: inside this namespace the record is Zorvo::Game.
class Game : public AnalyticEvent {
public:
    std::string_view Name() const override { return "GAME"; }

    void SetDataGame(std::shared_ptr<Zorvo::Game> data) { m_DataGame = std::move(data); }
    void SetDataPlayer(std::shared_ptr<PlayerSecret> data) { m_DataPlayer = std::move(data); }
    void SetDataGamePlay(GamePlayGroup* data);
    void SetDataConfig(std::shared_ptr<GameConfig> data) { m_DataConfig = std::move(data); }

    // The given object, else the registered one. The records always exist; the level play is null
    // while none is registered.
    Zorvo::Game* DataGame() const;
    PlayerSecret* DataPlayer() const;
    GamePlayGroup* DataGamePlay() const;
    GameConfig* DataConfig() const;

private:
    std::shared_ptr<Zorvo::Game> m_DataGame;
    std::shared_ptr<PlayerSecret> m_DataPlayer;
    engine::Ref<GamePlayGroup> m_DataGamePlay;
    std::shared_ptr<GameConfig> m_DataConfig;
};

}  // namespace Zorvo::TrackingEvent
