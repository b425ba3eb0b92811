#pragma once
// Everything a board is built from, loaded together from an assets folder: the game config, the roll
// template and the board templates, with each level row's templateBracket pointed at its board.
// Every problem is a log line naming the file and the field. `ok()` when the three assets loaded;
// a row whose board is missing or cannot take its layers is only a row error: that row's levels are
// refused when built, every other level still builds.
//
// Needs a running engine (board templates are put together with Runtime::Instantiate). The boards
// refer to the roll template and the rows to the boards, so keep this object for as long as levels
// are built from it.
#include <memory>
#include <string>
#include <vector>

#include "gameplay/config/GameConfigLoader.h"
#include "gameplay/level/BoardsLoader.h"
#include "gameplay/roll/RollTemplateLoader.h"

namespace Zorvo {

struct LevelContent {
    std::shared_ptr<GameConfig> config;
    RollTemplateLoadResult roll;
    BoardsLoadResult boards;
    std::vector<std::string> errors;
    std::vector<std::string> rowErrors;
    std::vector<std::string> warnings;

    bool ok() const { return errors.empty() && config && roll.ok(); }
};

LevelContent LoadLevelContent(const std::string& assetsDir);

// The most layers one roll of `row` can end with on a board of `rollCount` rolls (the row must be
// buildable there, see CheckLevelRow).
int32_t LargestRollLayers(const LevelData& row, int32_t rollCount);

}  // namespace Zorvo
