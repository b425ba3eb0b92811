#include "gameplay/config/GameConfigLoader.h"

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "gameplay/config/ConfigJsonReader.h"

namespace Zorvo {

namespace {

using Json = nlohmann::json;

constexpr int32_t FIRST_KEY = 1;
constexpr int32_t LAST_KEY = 20;

const char* const COLOR = "colorConfig";
const char* const LEVELS = "levelConfig.listLevelDatas";

std::string RowPath(size_t position, int32_t index) {
    return ConfigJsonReader::Element(LEVELS, position) + " (index " + std::to_string(index) + ")";
}

void ReadMaterialList(ConfigJsonReader& r, const Json& obj, std::string_view key,
                      std::vector<engine::MaterialPtr>& out) {
    const Json* list = r.Member(obj, COLOR, key, true);
    std::string at = ConfigJsonReader::Child(COLOR, key);
    if (!list || !r.ExpectArray(*list, at)) return;
    for (size_t i = 0; i < list->size(); ++i) {
        engine::MaterialPtr m;
        r.ReadMaterial((*list)[i], ConfigJsonReader::Element(at, i), m);
        out.push_back(std::move(m));
    }
}

void ReadColors(ConfigJsonReader& r, const Json& root, ColorConfig& out) {
    const Json* obj = r.Member(root, "", COLOR, true);
    if (!obj || !r.ExpectObject(*obj, COLOR)) return;
    r.WarnUnknownMembers(*obj, COLOR,
                         {"materialBase", "texturePaper", "listMaterials", "listColorDatas", "listParticleMaterials"});
    if (const Json* base = r.Member(*obj, COLOR, "materialBase", true))
        r.ReadMaterial(*base, ConfigJsonReader::Child(COLOR, "materialBase"), out.materialBase);
    r.ReadString(*obj, COLOR, "texturePaper", out.texturePaper, false);
    ReadMaterialList(r, *obj, "listMaterials", out.listMaterials);
    ReadMaterialList(r, *obj, "listParticleMaterials", out.listParticleMaterials);

    if (const Json* datas = r.Member(*obj, COLOR, "listColorDatas", false)) {
        std::string at = ConfigJsonReader::Child(COLOR, "listColorDatas");
        if (r.ExpectArray(*datas, at)) {
            for (size_t i = 0; i < datas->size(); ++i) {
                std::string e = ConfigJsonReader::Element(at, i);
                if (!r.ExpectObject((*datas)[i], e)) continue;
                r.WarnUnknownMembers((*datas)[i], e, {"colorID", "color"});
                ColorData d;
                r.ReadInt((*datas)[i], e, "colorID", d.colorID);
                r.ReadColor((*datas)[i], e, "color", d.color);
                out.listColorDatas.push_back(d);
            }
        }
    }

    // Marks tell papers apart for colour-blind players, so each paper should have its own.
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < out.listMaterials.size(); ++i) {
        const engine::MaterialPtr& m = out.listMaterials[i];
        if (!m) continue;
        std::string at = ConfigJsonReader::Element(ConfigJsonReader::Child(COLOR, "listMaterials"), i);
        if (m->mark.empty()) {
            r.Warning(at, "has no mark");
        } else if (auto [it, fresh] = seen.emplace(m->mark, i); !fresh) {
            r.Warning(at, "has the same mark \"" + m->mark + "\" as entry " + std::to_string(it->second));
        }
    }
}

void ReadLevels(ConfigJsonReader& r, const Json& root, LevelConfig& out) {
    const Json* obj = r.Member(root, "", "levelConfig", true);
    if (!obj || !r.ExpectObject(*obj, "levelConfig")) return;
    r.WarnUnknownMembers(*obj, "levelConfig", {"listLevelDatas"});
    const Json* list = r.Member(*obj, "levelConfig", "listLevelDatas", true);
    if (!list || !r.ExpectArray(*list, LEVELS)) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        std::string at = ConfigJsonReader::Element(LEVELS, i);
        if (!r.ExpectObject(e, at)) continue;
        r.WarnUnknownMembers(e, at,
                             {"index", "numberMaxLayersPerRoll", "numberOfColors", "numberOfEachColors", "board",
                              "rollCount"});
        LevelData row;
        bool ok = r.ReadInt(e, at, "index", row.index);
        ok = r.ReadInt(e, at, "numberMaxLayersPerRoll", row.numberMaxLayersPerRoll) && ok;
        ok = r.ReadInt(e, at, "numberOfColors", row.numberOfColors) && ok;
        ok = r.ReadInt(e, at, "numberOfEachColors", row.numberOfEachColors) && ok;
        ok = r.ReadString(e, at, "board", row.board) && ok;
        ok = r.ReadInt(e, at, "rollCount", row.rollCount) && ok;
        if (!ok) continue;
        if (row.board.empty()) r.Error(ConfigJsonReader::Child(at, "board"), "must name a board template");
        std::string rowAt = RowPath(i, row.index);
        LevelRowCheck check = CheckLevelRow(row, row.rollCount);
        if (!check.problem.empty())
            r.Error(rowAt, "cannot be built: " + check.problem);
        else if (check.exceedsLayerBound)
            r.Warning(rowAt, "a leading roll will hold " + std::to_string(row.numberMaxLayersPerRoll + 1) +
                                 " layers, one above numberMaxLayersPerRoll");
        out.listLevelDatas.push_back(std::move(row));
    }
}

// Every key must have a row; a later row with a key already taken is never reached.
void CheckKeys(ConfigJsonReader& r, const LevelConfig& levels) {
    std::map<int32_t, size_t> first;
    for (size_t i = 0; i < levels.listLevelDatas.size(); ++i) {
        int32_t index = levels.listLevelDatas[i].index;
        if (auto [it, fresh] = first.emplace(index, i); !fresh)
            r.Warning(RowPath(i, index), "repeats the index of entry " + std::to_string(it->second) + "; never used");
        else if (index < FIRST_KEY || index > LAST_KEY)
            r.Warning(RowPath(i, index), "index outside 1-20 is never looked up");
    }
    for (int32_t key = FIRST_KEY; key <= LAST_KEY; ++key)
        if (!first.count(key)) r.Error(LEVELS, "no row with index " + std::to_string(key));
}

void CheckCoverage(ConfigJsonReader& r, const GameConfig& config) {
    const LevelData* widest = nullptr;
    for (const LevelData& row : config.levelConfig.listLevelDatas)
        if (!widest || row.numberOfColors > widest->numberOfColors) widest = &row;
    if (!widest) return;
    auto check = [&](std::string_view key, size_t size) {
        if (size < static_cast<size_t>(widest->numberOfColors))
            r.Error(ConfigJsonReader::Child(COLOR, key),
                    "holds " + std::to_string(size) + " materials but level row index " +
                        std::to_string(widest->index) + " uses " + std::to_string(widest->numberOfColors) + " colours");
    };
    check("listMaterials", config.colorConfig.listMaterials.size());
    check("listParticleMaterials", config.colorConfig.listParticleMaterials.size());
}

void ReadDuration(ConfigJsonReader& r, const Json& obj, std::string_view key, float& out) {
    float value = out;
    if (!r.ReadFloat(obj, "animationConfig", key, value, false)) return;
    if (value < 0) {
        r.Error(ConfigJsonReader::Child("animationConfig", key), "must not be negative");
        return;
    }
    out = value;
}

// Absent timings keep the asset's starting values.
void ReadAnimation(ConfigJsonReader& r, const Json& root, AnimationConfig& out) {
    const Json* obj = r.Member(root, "", "animationConfig", false);
    if (!obj || !r.ExpectObject(*obj, "animationConfig")) return;
    r.WarnUnknownMembers(*obj, "animationConfig",
                         {"durationRotateRoll", "durationScaleOneToZero", "durationScaleZeroToOne",
                          "durationRotateAroundX", "durationMoveToPosition", "curveScaleOneToZero",
                          "curveScaleZeroToOne"});
    ReadDuration(r, *obj, "durationRotateRoll", out.durationRotateRoll);
    ReadDuration(r, *obj, "durationScaleOneToZero", out.durationScaleOneToZero);
    ReadDuration(r, *obj, "durationScaleZeroToOne", out.durationScaleZeroToOne);
    ReadDuration(r, *obj, "durationRotateAroundX", out.durationRotateAroundX);
    ReadDuration(r, *obj, "durationMoveToPosition", out.durationMoveToPosition);
    r.ReadCurve(*obj, "animationConfig", "curveScaleOneToZero", out.curveScaleOneToZero, false);
    r.ReadCurve(*obj, "animationConfig", "curveScaleZeroToOne", out.curveScaleZeroToOne, false);
}

GameConfigLoadResult Finish(ConfigJsonReader& r, std::shared_ptr<GameConfig> config) {
    GameConfigLoadResult result;
    result.errors = r.errors();
    result.warnings = r.warnings();
    if (!r.hasErrors()) result.config = std::move(config);
    return result;
}

}  // namespace

GameConfigLoadResult LoadGameConfigText(std::string_view text, const std::string& sourceName) {
    ConfigJsonReader r(sourceName);
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        r.Error("", std::string("not valid JSON: ") + e.what());
        return Finish(r, nullptr);
    }
    if (!r.ExpectObject(root, "")) return Finish(r, nullptr);
    r.WarnUnknownMembers(root, "", {"emptyConfig", "colorConfig", "levelConfig", "animationConfig"});

    auto config = std::make_shared<GameConfig>();
    if (const Json* empty = r.Member(root, "", "emptyConfig", false); empty && r.ExpectObject(*empty, "emptyConfig"))
        r.ReadInt(*empty, "emptyConfig", "configData", config->emptyConfig.configData, false);
    ReadColors(r, root, config->colorConfig);
    ReadLevels(r, root, config->levelConfig);
    ReadAnimation(r, root, config->animationConfig);
    CheckKeys(r, config->levelConfig);
    CheckCoverage(r, *config);
    return Finish(r, std::move(config));
}

GameConfigLoadResult LoadGameConfigFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ConfigJsonReader r(path);
        r.Error("", "cannot open the file");
        return Finish(r, nullptr);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadGameConfigText(text.str(), path);
}

std::vector<std::string> ResolveLevelBoards(LevelConfig& levels, const BoardResolver& resolver,
                                            const std::string& sourceName) {
    ConfigJsonReader r(sourceName);
    for (size_t i = 0; i < levels.listLevelDatas.size(); ++i) {
        LevelData& row = levels.listLevelDatas[i];
        row.templateBracket.reset();
        std::string at = RowPath(i, row.index);
        std::optional<BoardTemplate> board = resolver ? resolver(row.board) : std::nullopt;
        if (!board || !board->root) {
            r.Error(at, "board template \"" + row.board + "\" not found");
            continue;
        }
        LevelRowCheck check = CheckLevelRow(row, board->rollCount);
        if (!check.problem.empty()) {
            r.Error(at, "cannot be built on \"" + row.board + "\": " + check.problem);
            continue;
        }
        if (board->rollCount != row.rollCount)
            r.Warning(at, "\"" + row.board + "\" has " + std::to_string(board->rollCount) + " rolls, the row was tuned for " +
                              std::to_string(row.rollCount));
        if (check.exceedsLayerBound)
            r.Warning(at, "on \"" + row.board + "\" a leading roll will hold one layer above numberMaxLayersPerRoll");
        row.templateBracket = board->root;
    }
    return r.errors();
}

}  // namespace Zorvo
