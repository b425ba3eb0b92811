#pragma once
// Turns the authored game config asset (assets/game_config.json) into a GameConfig, checking what
// the game relies on: every level key has a row, every row can be wound onto its board, and both
// material lists cover every colour a level uses. Problems are log lines naming the file and field;
// a config with any error is not handed out.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/config/GameConfig.h"

namespace Zorvo {

struct GameConfigLoadResult {
    // Null when the asset had errors.
    std::shared_ptr<GameConfig> config;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

    bool ok() const { return config != nullptr; }
};

// A board template as the boards asset provides it.
struct BoardTemplate {
    engine::Ref<engine::GameObject> root;
    int32_t rollCount = 0;
};
// Finds a board template by the name a level row gives ("board_07"); nullopt when there is none.
using BoardResolver = std::function<std::optional<BoardTemplate>(const std::string& board)>;

constexpr const char* GAME_CONFIG_FILE = "game_config.json";

// `path` names the file in every message.
GameConfigLoadResult LoadGameConfigFile(const std::string& path);
GameConfigLoadResult LoadGameConfigText(std::string_view text, const std::string& sourceName);

// Fills each row's templateBracket from `resolver` and checks the row against the board's real roll
// count. A row whose board is missing or cannot take its layers keeps an empty slot, so that level
// is refused at build time instead of being wound wrongly. Returns the errors (each also logged);
// a roll count that differs from the row's intended one is only a warning.
std::vector<std::string> ResolveLevelBoards(LevelConfig& levels, const BoardResolver& resolver,
                                            const std::string& sourceName = GAME_CONFIG_FILE);

}  // namespace Zorvo
