#pragma once
// One row of the level table, and whether a board of a given size can be wound from it.
#include <cstdint>
#include <string>
#include <tuple>

#include "core/data/storage/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Zorvo {

struct LevelData {
    // What one row may ask for. The shipped table stays far below (at most 10 colours, 3 triples of a
    // colour, 60 layers, 5 layers per roll, 15 rolls); a row beyond is an authoring slip that would
    // build a board nobody can play or print.
    static constexpr int32_t MAX_COLORS = 64;
    static constexpr int32_t MAX_EACH_COLORS = 50;
    static constexpr int32_t MAX_LAYERS_PER_ROLL = 100;
    static constexpr int32_t MAX_ROLLS = 100;
    static constexpr int64_t MAX_TOTAL_LAYERS = 1000;

    // The key the lookup matches; rows 1 to 20 are in use.
    int32_t index = 0;
    // Bound on the layers one roll may take when the layers do not share out evenly.
    int32_t numberMaxLayersPerRoll = 0;
    // Colour IDs 0 to numberOfColors - 1.
    int32_t numberOfColors = 0;
    // Triples of each colour.
    int32_t numberOfEachColors = 0;
    // The board template (its root carries the Bracket); filled once the boards are loaded.
    engine::Ref<engine::GameObject> templateBracket;

    // Name of the board template the row uses, as the boards asset names it ("board_07").
    std::string board;
    // How many rolls the row was tuned for; the board author builds the board to match.
    int32_t rollCount = 0;

    // Saturates rather than overflows: a row read from a file may hold any two counts.
    int64_t TotalLayers() const {
        const int64_t pairs = int64_t{numberOfColors} * numberOfEachColors;  // fits: two 32-bit factors
        if (pairs > INT64_MAX / 3) return INT64_MAX;
        if (pairs < INT64_MIN / 3) return INT64_MIN;
        return pairs * 3;
    }

    // The authored values, in the order the asset writes them. templateBracket is left out: it is filled
    // from `board` when the boards load and has no text form.
    static constexpr auto Fields() {
        return std::tuple{Field{"index", &LevelData::index},
                          Field{"numberMaxLayersPerRoll", &LevelData::numberMaxLayersPerRoll},
                          Field{"numberOfColors", &LevelData::numberOfColors},
                          Field{"numberOfEachColors", &LevelData::numberOfEachColors},
                          Field{"board", &LevelData::board},
                          Field{"rollCount", &LevelData::rollCount}};
    }
};

struct LevelRowCheck {
    // Empty when the board can be wound; otherwise why not.
    std::string problem;
    // Buildable, but a leading roll ends one layer above numberMaxLayersPerRoll.
    bool exceedsLayerBound = false;
};

// Checks a row against a board of `rollCount` rolls the way the generator shares out the layers:
// each roll gets total / rollCount, and while a remainder is left each leading roll draws
// 1..(numberMaxLayersPerRoll - base) extra layers, which needs numberMaxLayersPerRoll >= base.
// Every count must be at least 1 and within the row's limits above.
LevelRowCheck CheckLevelRow(const LevelData& row, int32_t rollCount);

}  // namespace Zorvo
