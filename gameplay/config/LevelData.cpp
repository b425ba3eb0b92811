#include "gameplay/config/LevelData.h"

#include <limits>

namespace Zorvo {

LevelRowCheck CheckLevelRow(const LevelData& row, int32_t rollCount) {
    LevelRowCheck check;
    constexpr int64_t INT_MAX32 = std::numeric_limits<int32_t>::max();
    if (row.numberOfColors < 1) {
        check.problem = "numberOfColors must be at least 1";
    } else if (row.numberOfEachColors < 1) {
        check.problem = "numberOfEachColors must be at least 1";
    } else if (row.numberMaxLayersPerRoll < 1) {
        check.problem = "numberMaxLayersPerRoll must be at least 1";
    } else if (rollCount < 1) {
        check.problem = "the board needs at least one roll";
    } else if (row.TotalLayers() > INT_MAX32) {
        check.problem = "too many layers";
    }
    if (!check.problem.empty()) return check;

    int64_t total = row.TotalLayers();
    int64_t base = total / rollCount;
    int64_t remainder = total - base * rollCount;
    if (remainder == 0) return check;
    int64_t spread = int64_t{row.numberMaxLayersPerRoll} - base;
    if (spread < 0) {
        check.problem = std::to_string(total) + " layers on " + std::to_string(rollCount) + " rolls need " +
                        std::to_string(base) + " per roll plus " + std::to_string(remainder) +
                        " extra, but numberMaxLayersPerRoll is " + std::to_string(row.numberMaxLayersPerRoll);
    } else if (spread + 1 > INT_MAX32) {
        check.problem = "numberMaxLayersPerRoll is out of range";
    } else {
        check.exceedsLayerBound = spread == 0;
    }
    return check;
}

}  // namespace Zorvo
