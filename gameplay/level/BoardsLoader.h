#pragma once
// Builds the board templates from assets/boards.json. Each board is a list of roll positions in
// board order; for each, the loader makes a detached template whose root carries a Bracket and one
// marker box collider per position, then runs the bracket's own authoring steps (CreateRolls with the
// roll template, UpdateRolls), so every template holds its rolls like an authored one would. The
// markers are dropped afterwards (every board copy would carry them) and the rolls are stored
// hidden: the generator shows the ones that receive layers.
// A board holds 1 to LevelData::MAX_ROLLS rolls, each position within +-engine::MAX_COORDINATE.
// Problems are log lines naming the file and the field; a file with any error hands out no boards.
//
// Needs a running engine (copies are made with Runtime::Instantiate); the templates stay detached.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/config/GameConfigLoader.h"
#include "platform/engine/AssetReport.h"
#include "platform/engine/GameObject.h"

namespace Zorvo {

class Bracket;
class ToiletRoll;

constexpr const char* BOARDS_FILE = "boards.json";

struct BoardAsset {
    std::string name;
    std::unique_ptr<engine::GameObject> root;  // detached
    Bracket* bracket = nullptr;                // on `root`
};

struct BoardsLoadResult : engine::AssetReport {
    // Empty when the file had errors.
    std::vector<BoardAsset> boards;

    bool ok() const { return errors.empty(); }
    const BoardAsset* Find(std::string_view name) const;
    // For ResolveLevelBoards. It holds weak handles: it finds nothing once these boards are gone.
    BoardResolver Resolver() const;
};

// `sourceName` / `path` names the file in every message.
BoardsLoadResult LoadBoardsText(std::string_view text, const std::string& sourceName, ToiletRoll& rollTemplate);
BoardsLoadResult LoadBoardsFile(const std::string& path, ToiletRoll& rollTemplate);

}  // namespace Zorvo
