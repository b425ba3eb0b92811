#pragma once
// Turns the authored game config asset (assets/game_config.json) into a GameConfig, checking what
// the game relies on: every level key has exactly one row, every row stays within LevelData's limits
// and can be wound onto its board, both material lists cover every colour a level uses, and the
// animation timings are there. Problems are log lines naming the file and field (a row by its
// position and index); a config with any error is not handed out.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/config/GameConfig.h"
#include "platform/engine/AssetReport.h"

namespace Zorvo {

struct GameConfigLoadResult : engine::AssetReport {
    // Null when the asset had errors.
    std::shared_ptr<GameConfig> config;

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

// How messages name a level row: "levelConfig.listLevelDatas[3] (index 4)".
std::string LevelRowPath(size_t position, int32_t index);

// Fills each row's templateBracket from `resolver` and checks the row against the board's real roll
// count. A row whose board is missing or cannot take its layers keeps an empty slot, so that level
// is refused at build time instead of being wound wrongly. Returns the errors (each also logged);
// a roll count that differs from the row's intended one is only a warning.
std::vector<std::string> ResolveLevelBoards(LevelConfig& levels, const BoardResolver& resolver,
                                            const std::string& sourceName = GAME_CONFIG_FILE);

}  // namespace Zorvo
