/*
 * Builds a board in two stages: Init clones the template of a level's row and fills a shuffled
 * colour list, then CreateLevelV2 or CreateLevel deals colours onto the cloned rolls and enables
 * those that received some. Init must succeed first, because both generators draw from the random
 * stream it seeds. While dealing, CreateLevelV2 uses a roll's countTotalLayers as its remaining
 * room and CreateLevel uses countLayersRandom. Shuffle redistributes the colours already on the
 * rolls and leaves the seeded stream alone.
 */
#include "gameplay/level/LevelGenerator.h"

#include <algorithm>
#include <string>

#include "core/base/MainAccess.h"
#include "core/data/Game.h"
#include "gameplay/config/GameConfig.h"
#include "gameplay/config/LevelData.h"
#include "gameplay/level/Bracket.h"
#include "gameplay/level/BracketLine.h"
#include "gameplay/roll/ToiletRoll.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "util/RandomUtils.h"

namespace Zorvo {

namespace {

// With 4 colours and numberOfEachColors 2, the list holds 4 * 2 * 3 = 24 layers, six of each
// colour.
constexpr int COPIES_PER_COLOR = 3;

}  // namespace

// Without a running engine nothing is destroyed, but the references are still dropped. The colour
// list and random stream stay; the empty `bracket` is what makes both generators refuse until the
// next Init.
void LevelGenerator::Clear() {
    if (Bracket* board = bracket.get())
        if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) runtime->Destroy(board->gameObject());
    bracket.reset();
    listToiletRolls.clear();
    listToiletRollsCache.clear();
    m_rowIndex = 0;
    m_IsBuilt = false;
}

bool LevelGenerator::Init(int level, int seed) {
    // A second board would stay on screen with nothing driving it.
    if (bracket) Clear();
    if (!InitLevelData(level)) return false;
    InitColors(seed);
    return true;
}

// Every check that can refuse the level runs before Instantiate, so a refusal adds no object to
// the scene.
bool LevelGenerator::InitLevelData(int level) {
    m_level = level;
    m_IsBuilt = false;
    auto refuse = [level](const std::string& why) {
        engine::Log::Error("LevelGenerator: level " + std::to_string(level) + " cannot be built: " + why);
        return false;
    };
    GameConfig* config = MainAccess::Config();
    if (!config) return refuse("no GameConfig is registered");
    const LevelData* row = config->levelConfig.GetLevelData(level);
    if (!row) return refuse("the level table has no row with index " + std::to_string(LevelConfig::LookupKey(level)));
    std::string rowName = "row " + std::to_string(row->index);
    const engine::GameObject* board = row->templateBracket.get();
    if (!board) return refuse(rowName + " has no board template (\"" + row->board + "\" was not loaded)");
    const Bracket* boardBracket = board->GetComponent<Bracket>();
    if (!boardBracket) return refuse("board template \"" + board->name() + "\" has no Bracket");
    LevelRowCheck check = CheckLevelRow(*row, static_cast<int32_t>(boardBracket->listToiletRolls.size()));
    if (!check.problem.empty()) return refuse(rowName + " on \"" + board->name() + "\": " + check.problem);
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime || !gameObject()) return refuse("the generator is not in a running scene");

    engine::GameObject& copy = runtime->Instantiate(*board, gameObject());
    bracket = copy.GetComponent<Bracket>();
    numberMaxLayersPerRoll = row->numberMaxLayersPerRoll;
    numberOfColors = row->numberOfColors;
    numberOfEachColors = row->numberOfEachColors;
    // Taken from the copy, not the template. Both lists begin with the same rolls in the same
    // order, so an index drawn from one names the same roll in the other; CreateLevel relies on
    // this.
    listToiletRolls = bracket->listToiletRolls;
    listToiletRollsCache = bracket->listToiletRolls;
    m_rowIndex = row->index;
    return true;
}

// Restarts the stream from `seed`, and the shuffle is its first use. An extra draw anywhere before
// or between the later ones would change the board a given seed produces.
void LevelGenerator::InitColors(int seed) {
    m_RandomPro.emplace(seed);
    listColorIDs.clear();
    const int perColor = COPIES_PER_COLOR * numberOfEachColors;
    // A negative product cast to size_t would ask for an enormous reservation, hence the floor of
    // 0.
    listColorIDs.reserve(static_cast<size_t>(std::max(0, numberOfColors * perColor)));
    for (int c = 0; c < numberOfColors; ++c)
        for (int k = 0; k < perColor; ++k) listColorIDs.push_back(c);
    m_RandomPro->Shuffle(listColorIDs);
}

// all_of is true for an empty list, so CreateLevel tests for emptiness separately.
bool LevelGenerator::RollsAlive() const {
    return std::all_of(listToiletRolls.begin(), listToiletRolls.end(), [](const auto& r) { return bool(r); }) &&
           std::all_of(listToiletRollsCache.begin(), listToiletRollsCache.end(), [](const auto& r) { return bool(r); });
}

std::string LevelGenerator::CheckBuildable() const {
    if (!bracket || !m_RandomPro) return "there is no board (Init first)";
    if (!RollsAlive()) return "a roll of the board is gone";
    // The level settings are public fields, so they are checked again as they stand now, not as
    // they were at Init.
    LevelData row;
    row.numberMaxLayersPerRoll = numberMaxLayersPerRoll;
    row.numberOfColors = numberOfColors;
    row.numberOfEachColors = numberOfEachColors;
    LevelRowCheck check = CheckLevelRow(row, static_cast<int32_t>(listToiletRolls.size()));
    if (!check.problem.empty()) return check.problem;
    // CreateLevelV2 gives the rolls exactly TotalLayers places and deals one colour into each, so
    // the two counts must agree.
    if (static_cast<int64_t>(listColorIDs.size()) != row.TotalLayers())
        return "the colour list holds " + std::to_string(listColorIDs.size()) + " layers but the level has " +
               std::to_string(row.TotalLayers()) + " (Init again)";
    return {};
}

// A roll with 4 places left weighs 4.0, or 1.0 if it already holds the colour, which makes repeats
// on one roll less likely but still possible. The result refers to m_weights, which the next call
// to either weight method overwrites.
const std::vector<float>& LevelGenerator::GetRandomGroupV2(int colorID) {
    m_weights.clear();
    for (const auto& ref : listToiletRolls) {
        const ToiletRoll& roll = *ref;
        float weight = 0;
        if (roll.countTotalLayers >= 1) {
            const auto& held = roll.listColorIDs;
            bool holds = std::find(held.begin(), held.end(), colorID) != held.end();
            weight =
                holds ? static_cast<float>(roll.countTotalLayers) * 0.25f : static_cast<float>(roll.countTotalLayers);
        }
        // Full rolls get a 0 entry instead of being skipped, because the drawn index is used
        // directly on the roll list.
        m_weights.push_back(weight);
    }
    return m_weights;
}

const std::vector<float>& LevelGenerator::GetRandomGroup() {
    m_weights.clear();
    for (const auto& ref : listToiletRollsCache) {
        int capacity = ref->countLayersRandom;
        m_weights.push_back(capacity >= 1 ? static_cast<float>(capacity) : 0.0f);
    }
    return m_weights;
}

bool LevelGenerator::CreateLevelV2() {
    if (std::string problem = CheckBuildable(); !problem.empty()) {
        engine::Log::Error("LevelGenerator: level " + std::to_string(m_level) + " cannot be built: " + problem);
        Clear();
        return false;
    }
    // The colour lists must start empty: they are appended to below, and GetRandomGroupV2 reads
    // them for its weights.
    for (const auto& roll : listToiletRolls) {
        roll->Disable();
        roll->listColorIDs.clear();
    }

    const int rollCount = static_cast<int>(listToiletRolls.size());
    const int total = numberOfColors * numberOfEachColors * COPIES_PER_COLOR;
    // For 30 layers on 8 rolls with a maximum of 5, base is 3, remainder 6 and spread 2, so
    // leading rolls take 1 or 2 extra until the 6 are gone. The remainder is smaller than the roll
    // count and each draw takes at least 1, so it runs out before the rolls do.
    const int base = total / rollCount;
    int remainder = total - base * rollCount;
    // CheckBuildable made sure the spread is not negative whenever a remainder is left.
    const int spread = numberMaxLayersPerRoll - base;
    for (const auto& roll : listToiletRolls) {
        roll->countTotalLayers = base;
        if (remainder > 0) {
            // RangeFromTo(1, spread): a spread of 0 still draws, and gives 1.
            int extra = std::clamp(m_RandomPro->Range(1, spread + 1), 0, remainder);
            roll->countTotalLayers += extra;
            remainder -= extra;
        }
    }

    // Free places and undealt colours start equal and fall together, so some roll has a positive
    // weight at each draw.
    for (int32_t color : listColorIDs) {
        int d = m_RandomPro->WeightRandom(GetRandomGroupV2(color));
        ToiletRoll& roll = *listToiletRolls[static_cast<size_t>(d)];
        roll.listColorIDs.push_back(color);
        roll.countTotalLayers -= 1;
    }

    for (const auto& ref : listToiletRolls) {
        ToiletRoll& roll = *ref;
        // A roll that received nothing stays disabled from the first loop.
        if (roll.listColorIDs.empty()) continue;
        // Init copies its argument into the roll's own list; hand it a separate one.
        m_layers = roll.listColorIDs;
        roll.Init(static_cast<int>(m_layers.size()), m_layers);
        roll.Enable();
    }
    m_IsBuilt = true;
    return true;
}

bool LevelGenerator::CreateLevel() {
    Zorvo::Game* game = MainAccess::Game<Zorvo::Game>();
    // Without a registered Game the level is wound in normal mode.
    return CreateLevel(game && game->difficult() == Difficult::Hard);
}

// Draws over the cache list but stores the colour in `lists`, under the same index. Lowering
// countLayersRandom reduces that roll's weight for the next draw.
void LevelGenerator::PlaceOld(int colorID, std::vector<std::vector<int32_t>>& lists) {
    int d = m_RandomPro->WeightRandom(GetRandomGroup());
    lists[static_cast<size_t>(d)].push_back(colorID);
    listToiletRollsCache[static_cast<size_t>(d)]->countLayersRandom -= 1;
}

bool LevelGenerator::CreateLevel(bool isHardMode) {
    // Unlike CreateLevelV2, a refusal here leaves the current board in place.
    if (!bracket || !m_RandomPro || !RollsAlive() || listToiletRolls.empty() ||
        listToiletRolls.size() != listToiletRollsCache.size()) {
        engine::Log::Error("LevelGenerator: CreateLevel needs a board (Init first)");
        return false;
    }
    for (const auto& roll : listToiletRolls) roll->Disable();
    listCacheColorIDDifficult.clear();
    for (const auto& roll : listToiletRollsCache) {
        roll->countTotalLayers = numberMaxLayersPerRoll;
        // Each roll starts with the full per-roll maximum as its room; no base and remainder are
        // worked out.
        roll->countLayersRandom = roll->countTotalLayers;
        roll->Clear();
    }
    // Colours collect here first, so each roll gets a single Init call with its complete list.
    std::vector<std::vector<int32_t>> lists(listToiletRolls.size());
    for (size_t i = 0; i < listColorIDs.size(); ++i) {
        const int32_t color = listColorIDs[i];
        PlaceOld(color, lists);
        PlaceOld(color, lists);
        // Hard mode keeps one copy of the first colour for the very end.
        if (isHardMode && i == 0)
            listCacheColorIDDifficult.push_back(color);
        else
            PlaceOld(color, lists);
        // Runs after the last entry's own placements. A list with one entry works too, since the
        // copy is held back earlier in the same pass.
        if (i + 1 == listColorIDs.size())
            for (int32_t held : listCacheColorIDDifficult) PlaceOld(held, lists);
    }
    for (size_t d = 0; d < lists.size(); ++d) {
        if (lists[d].empty()) continue;
        ToiletRoll& roll = *listToiletRolls[d];
        roll.Init(static_cast<int>(lists[d].size()), lists[d]);
        roll.Enable();
    }
    m_IsBuilt = true;
    return true;
}

bool LevelGenerator::Shuffle(std::vector<int32_t>& colorIDs) {
    if (colorIDs.empty()) return false;
    size_t layers = 0;
    // Dead rolls count as 0, so the total can be logged before RollsAlive refuses them.
    for (const auto& roll : listToiletRolls) layers += roll ? roll->listColorIDs.size() : 0;
    if (!RollsAlive() || layers != colorIDs.size()) {
        engine::Log::Error("LevelGenerator: shuffle refused: " + std::to_string(colorIDs.size()) +
                           " colours for rolls holding " + std::to_string(layers) + " layers");
        return false;
    }
    RandomUtils::Shuffle(colorIDs);

    // Layer counts are recorded before any roll is changed; they decide how many colours each roll
    // gets back.
    std::vector<size_t> counts;
    counts.reserve(listToiletRolls.size());
    for (const auto& roll : listToiletRolls) counts.push_back(roll->listColorIDs.size());
    for (size_t i = 0; i < listToiletRolls.size(); ++i) {
        std::vector<int32_t> dealt;
        dealt.reserve(counts[i]);
        for (size_t k = 0; k < counts[i]; ++k) {
            // Picks a remaining colour and removes it, so each is dealt exactly once. With rolls
            // of 3 and 2 layers, the first takes three of five colours and the second the last
            // two. The counts add up to the list's size, so it cannot run out early and ends
            // empty.
            auto at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colorIDs.size())));
            dealt.push_back(colorIDs[at]);
            colorIDs.erase(colorIDs.begin() + static_cast<std::ptrdiff_t>(at));
        }
        listToiletRolls[i]->OnShuffle(dealt, true);
    }
    return true;
}

}  // namespace Zorvo
