/*
 * Checks one row against a board's roll count and returns at the first problem it meets. The
 * separate counts and rollCount are checked first, so the division and the layer total work on
 * values already known to be in range. Only a row that passes those limits gets the sharing test
 * at the end.
 */
#include "gameplay/config/LevelData.h"

namespace Zorvo {

namespace {

// Empty when `value` is from 1 to `limit`.
std::string CountProblem(const char* name, int64_t value, int64_t limit) {
    if (value < 1) return std::string(name) + " must be at least 1";
    if (value > limit)
        return std::string(name) + " is " + std::to_string(value) + ", above the limit of " + std::to_string(limit);
    return {};
}

}  // namespace

LevelRowCheck CheckLevelRow(const LevelData& row, int32_t rollCount) {
    LevelRowCheck check;
    for (const std::string& problem :
         {CountProblem("numberOfColors", row.numberOfColors, LevelData::MAX_COLORS),
          CountProblem("numberOfEachColors", row.numberOfEachColors, LevelData::MAX_EACH_COLORS),
          CountProblem("numberMaxLayersPerRoll", row.numberMaxLayersPerRoll, LevelData::MAX_LAYERS_PER_ROLL)}) {
        if (problem.empty()) continue;
        check.problem = problem;
        return check;
    }
    if (rollCount < 1) {
        check.problem = "the board needs at least one roll";
        return check;
    }
    if (rollCount > LevelData::MAX_ROLLS) {
        check.problem = "the board has " + std::to_string(rollCount) + " rolls, above the limit of " +
                        std::to_string(LevelData::MAX_ROLLS);
        return check;
    }
    const int64_t total = row.TotalLayers();
    // Needed besides the separate limits: 64 colours with 50 triples each pass those, yet come to
    // 9600 layers.
    if (total > LevelData::MAX_TOTAL_LAYERS) {
        check.problem =
            std::to_string(total) + " layers in all, above the limit of " + std::to_string(LevelData::MAX_TOTAL_LAYERS);
        return check;
    }

    int64_t base = total / rollCount;
    int64_t remainder = total - base * rollCount;
    // An even share never consults numberMaxLayersPerRoll: 60 layers on 15 rolls pass whatever its
    // valid value is.
    if (remainder == 0) return check;
    // With 33 layers on 10 rolls, base is 3 and 3 are left over. A bound of 5 gives spread 2 and
    // passes, 3 gives 0 and is only flagged, 2 gives -1 and is a problem.
    int64_t spread = int64_t{row.numberMaxLayersPerRoll} - base;
    if (spread < 0) {
        check.problem = std::to_string(total) + " layers on " + std::to_string(rollCount) + " rolls need " +
                        std::to_string(base) + " per roll plus " + std::to_string(remainder) +
                        " extra, but numberMaxLayersPerRoll is " + std::to_string(row.numberMaxLayersPerRoll);
    } else {
        check.exceedsLayerBound = spread == 0;
    }
    return check;
}

}  // namespace Zorvo
