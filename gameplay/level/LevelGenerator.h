#pragma once
// Turns a level number into a board: clones the level's board template, shares the layers out over
// its rolls and winds a colour onto every layer. Every draw comes from a RandomPro seeded by the
// caller (level play passes the level), so a level yields the same board on every device and retry.
// Also redistributes the colours for the shuffle booster, which is deliberately not reproducible.
//
// A level that cannot be built (no row, no board template, layers that cannot be shared out) is
// refused with an error line and a false result; no half-built board is left behind.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/BaseBehaviour.h"
#include "gameplay/config/RandomPro.h"
#include "platform/engine/Object.h"

namespace Zorvo {

class Bracket;
class BracketLine;
class ToiletRoll;

class LevelGenerator : public BaseBehaviour {
public:
    ENGINE_CLONEABLE(LevelGenerator)

    // Copied from the level's row.
    int32_t numberMaxLayersPerRoll = 0;
    int32_t numberOfColors = 0;
    int32_t numberOfEachColors = 0;
    // The board of the current level, or none.
    engine::Ref<Bracket> bracket;
    // Set by the board designer; not read by the game.
    std::vector<engine::Ref<BracketLine>> listBrackets;
    // The level's layer colours in their shuffled order.
    std::vector<int32_t> listColorIDs;
    // The board's rolls in board order.
    std::vector<engine::Ref<ToiletRoll>> listToiletRolls;
    // The same rolls again, for the older generator.
    std::vector<engine::Ref<ToiletRoll>> listToiletRollsCache;
    // Colours the older generator's hard mode holds back.
    std::vector<int32_t> listCacheColorIDDifficult;

    // Destroys the current board (at the end of the frame) and forgets it.
    void Clear();
    // Clones the board of `level`'s row under this object and deals its colours from `seed`. A board
    // still present is cleared first. False (logged) when the level has no buildable row.
    bool Init(int level, int seed);
    // Winds the layers onto the current board: the generator of every level. False (logged, board
    // cleared) when there is no board or its layers cannot be shared out.
    bool CreateLevelV2();
    // The older generator, kept for the in-game screen's test button; hard mode follows the run's
    // difficulty setting.
    bool CreateLevel();
    bool CreateLevel(bool isHardMode);
    // The shuffle booster: `colorIDs` holds the colours of every roll (board order, innermost
    // first); they are dealt back, moved out of the list, so each roll keeps its layer count and its
    // sheets spin. An empty list, or one that does not match the rolls' layers (logged), changes
    // nothing and gives false.
    bool Shuffle(std::vector<int32_t>& colorIDs);

    // `index` of the level-table row the current board came from; 0 without a board.
    int32_t rowIndex() const { return m_rowIndex; }
    // The current board has been wound by one of the generators.
    bool isBuilt() const { return m_IsBuilt && bracket; }

    // The random stream and the state of a build belong to the generator that made the board.
    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"numberMaxLayersPerRoll", &LevelGenerator::numberMaxLayersPerRoll},
                          engine::Field{"numberOfColors", &LevelGenerator::numberOfColors},
                          engine::Field{"numberOfEachColors", &LevelGenerator::numberOfEachColors},
                          engine::Field{"bracket", &LevelGenerator::bracket},
                          engine::Field{"listBrackets", &LevelGenerator::listBrackets},
                          engine::Field{"listColorIDs", &LevelGenerator::listColorIDs},
                          engine::Field{"listToiletRolls", &LevelGenerator::listToiletRolls},
                          engine::Field{"listToiletRollsCache", &LevelGenerator::listToiletRollsCache},
                          engine::Field{"listCacheColorIDDifficult", &LevelGenerator::listCacheColorIDDifficult}};
    }

private:
    friend struct LevelGeneratorProbe;  // tests read the weight lists
    bool InitLevelData(int level);
    void InitColors(int seed);
    // One weight per roll, in board order: the older generator's remaining capacity.
    const std::vector<float>& GetRandomGroup();
    // One weight per roll: 0 when full, a quarter of the remaining capacity when it already holds
    // `colorID`, else the remaining capacity.
    const std::vector<float>& GetRandomGroupV2(int colorID);
    // Why the current board cannot be wound, or empty.
    std::string CheckBuildable() const;
    bool RollsAlive() const;
    void PlaceOld(int colorID, std::vector<std::vector<int32_t>>& lists);

    std::optional<RandomPro> m_RandomPro;
    int32_t m_rowIndex = 0;
    bool m_IsBuilt = false;
    std::vector<float> m_weights;
    std::vector<int32_t> m_layers;
    int m_level = 0;  // for log lines
};

}  // namespace Zorvo
