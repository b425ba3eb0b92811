#pragma once
// The level table and the rule that maps any level number onto one of its rows.
#include <cstdint>
#include <tuple>
#include <vector>

#include "core/base/BaseConfig.h"
#include "core/data/storage/Fields.h"
#include "gameplay/config/LevelData.h"

namespace Zorvo {

class LevelConfig : public BaseConfig {
public:
    std::vector<LevelData> listLevelDatas;

    // Levels 1-10 have rows of their own; from 11 on rows 11-20 repeat in a cycle of ten.
    static int32_t LookupKey(int32_t level);

    // The first row whose index equals the level's key, or null (logged) when the table has none.
    const LevelData* GetLevelData(int32_t level) const;
    LevelData* GetLevelData(int32_t level);

    static constexpr auto Fields() { return std::tuple{Field{"listLevelDatas", &LevelConfig::listLevelDatas}}; }
};

}  // namespace Zorvo
