#pragma once
// Events about one level: its start, the buttons around it and its result. Every one carries the
// number of the level being played ("level"), which stays that level's even after a win has moved
// the player on.
#include <cstdint>

#include "gameplay/tracking/GameEvent.h"

namespace Zorvo::TrackingEvent {

class Level : public Game {
public:
    std::string_view Name() const override { return "LEVEL"; }
    ParamMap GetParams() const override;

protected:
    // Whole seconds from the level's start to its end.
    int32_t PlayTimeSeconds() const;
    // Taps of the current level; 0, with a warning, while no level play is registered.
    int32_t MoveCount() const;
    // Whether the level was won; false, with a warning, while no level play is registered.
    bool IsWin() const;
};

class PlayLevel : public Level {
public:
    std::string_view Name() const override { return "play_level"; }
};

class PlayLevelFirstTime : public Level {
public:
    std::string_view Name() const override { return "play_level_first_time"; }
};

class ClickBtnNext : public Level {
public:
    std::string_view Name() const override { return "click_btn_next"; }
};

class ClickBtnReplay : public Level {
public:
    std::string_view Name() const override { return "click_btn_replay"; }
};

class ClickBtnRetry : public Level {
public:
    std::string_view Name() const override { return "click_btn_retry"; }
};

class ResultLevel : public Level {
public:
    std::string_view Name() const override { return "RESULT_LEVEL"; }
    // Adds "time", "session_count".
    ParamMap GetParams() const override;
};

class GameOver : public ResultLevel {
public:
    std::string_view Name() const override { return "game_over"; }
    // Adds "result" (won: true).
    ParamMap GetParams() const override;
};

}  // namespace Zorvo::TrackingEvent
