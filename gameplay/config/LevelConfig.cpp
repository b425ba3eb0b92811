/*
 * Folds a level number onto a table key and scans the rows in order for it; a miss is logged and
 * gives null.
 */
#include "gameplay/config/LevelConfig.h"

#include <string>

#include "platform/engine/Log.h"

namespace Zorvo {

int32_t LevelConfig::LookupKey(int32_t level) {
    if (level <= 10) return level;
    int32_t rest = level % 10;
    // Level 37 leaves 7 and maps to 17; level 40 leaves 0 and maps to 20, not 10.
    return rest != 0 ? rest + 10 : 20;
}

const LevelData* LevelConfig::GetLevelData(int32_t level) const {
    int32_t key = LookupKey(level);
    for (const LevelData& row : listLevelDatas)
        if (row.index == key) return &row;
    engine::Log::Warning("No level row for level " + std::to_string(level) + " (key " + std::to_string(key) + ")");
    return nullptr;
}

LevelData* LevelConfig::GetLevelData(int32_t level) {
    return const_cast<LevelData*>(static_cast<const LevelConfig&>(*this).GetLevelData(level));
}

}  // namespace Zorvo
