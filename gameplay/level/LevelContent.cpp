/*
 * Loads the config, roll template and boards in dependency order, merging their messages into one
 * result. Level rows are linked to boards only after all three have loaded, and the linked rows
 * are then checked against what the roll template can display. An early return leaves `config`
 * null, which makes ok() false.
 */
#include "gameplay/level/LevelContent.h"

#include <algorithm>

#include "gameplay/level/Bracket.h"
#include "gameplay/roll/ToiletRoll.h"
#include "platform/engine/AssetReader.h"

namespace Zorvo {

namespace {

void Append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// A roll with more layers than its sheets can show still plays, but looks wrong.
void CheckRollCapacity(LevelContent& content, const std::string& configPath) {
    engine::AssetReader r(configPath);
    const auto& rows = content.config->levelConfig.listLevelDatas;
    for (size_t i = 0; i < rows.size(); ++i) {
        const LevelData& row = rows[i];
        const engine::GameObject* board = row.templateBracket.get();
        const Bracket* bracket = board ? board->GetComponent<Bracket>() : nullptr;
        // Rows left without a usable board are skipped here.
        if (!bracket) continue;
        int32_t largest = LargestRollLayers(row, static_cast<int32_t>(bracket->listToiletRolls.size()));
        if (largest > content.roll.maxLayers)
            r.Warning(LevelRowPath(i, row.index), "a roll can end with " + std::to_string(largest) +
                                                      " layers; the roll template shows at most " +
                                                      std::to_string(content.roll.maxLayers));
    }
    Append(content.warnings, r.warnings());
}

}  // namespace

// With 30 layers on 8 rolls, base is 3 and remainder 6; a numberMaxLayersPerRoll of 5 gives spread
// 2, so the largest roll has 5. The arithmetic must match how CreateLevelV2 shares out layers.
int32_t LargestRollLayers(const LevelData& row, int32_t rollCount) {
    if (rollCount < 1) return 0;
    const int64_t total = row.TotalLayers();
    const int64_t base = total / rollCount;
    const int64_t remainder = total - base * rollCount;
    if (remainder == 0) return static_cast<int32_t>(base);
    // A leading roll draws 1 .. spread extra layers (a spread of 0 still gives 1), capped by the remainder.
    const int64_t spread = std::max<int64_t>(1, int64_t{row.numberMaxLayersPerRoll} - base);
    return static_cast<int32_t>(base + std::min(spread, remainder));
}

LevelContent LoadLevelContent(const std::string& assetsDir) {
    LevelContent content;
    // "assets" becomes "assets/", while an empty string stays empty and gives bare file names.
    const std::string dir = assetsDir.empty() || assetsDir.back() == '/' ? assetsDir : assetsDir + "/";

    GameConfigLoadResult config = LoadGameConfigFile(dir + GAME_CONFIG_FILE);
    Append(content.errors, config.errors);
    Append(content.warnings, config.warnings);

    content.roll = LoadRollTemplateFile(dir + ROLL_TEMPLATE_FILE);
    Append(content.errors, content.roll.errors);
    Append(content.warnings, content.roll.warnings);
    // The boards loader takes the loaded roll by reference, so it cannot run without one.
    if (!content.roll.ok()) return content;

    content.boards = LoadBoardsFile(dir + BOARDS_FILE, *content.roll.roll);
    Append(content.errors, content.boards.errors);
    Append(content.warnings, content.boards.warnings);
    if (!config.ok() || !content.boards.ok()) return content;

    content.config = std::move(config.config);
    const std::string configPath = dir + GAME_CONFIG_FILE;
    // Fills in each row's templateBracket, which CheckRollCapacity reads, so it has to come first.
    Append(content.rowErrors, ResolveLevelBoards(content.config->levelConfig, content.boards.Resolver(), configPath));
    CheckRollCapacity(content, configPath);
    return content;
}

}  // namespace Zorvo
