/*
 * Builds a GameConfig from authored JSON and later ties its level rows to real boards. Load
 * creates an empty config, and ReadConfig fills the colours, levels and animation timings before
 * it runs the checks that compare sections or rows with each other. These steps share one
 * AssetReader, which gathers the messages, so most helpers return nothing and simply skip what
 * they cannot use. ResolveLevelBoards is a separate, later step on the loaded level table: it
 * repeats the row check with the roll count of the actual board and fills in each row's template.
 */
#include "gameplay/config/GameConfigLoader.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/AssetReader.h"

namespace Zorvo {

namespace {

using Json = nlohmann::json;
using engine::AssetReader;
using engine::Limits;

// CheckKeys walks this closed range. Its warning text spells out "1-20", so changing either bound
// means changing that text too.
constexpr int32_t FIRST_KEY = 1;
constexpr int32_t LAST_KEY = 20;
// A board animation longer than this would hold the player's next tap for good.
constexpr float MAX_DURATION = 10;

// COLOR and ANIMATION serve both as keys in the root object and as path prefixes in messages.
// LEVELS is a message path only; ReadLevels looks up its two parts one after the other.
const char* const COLOR = "colorConfig";
const char* const LEVELS = "levelConfig.listLevelDatas";
const char* const ANIMATION = "animationConfig";

void ReadMaterialList(AssetReader& r, const Json& obj, std::string_view key, std::vector<engine::MaterialPtr>& out) {
    const Json* list = r.Member(obj, COLOR, key, true);
    std::string at = AssetReader::Child(COLOR, key);
    if (!list || !r.ExpectArray(*list, at)) return;
    for (size_t i = 0; i < list->size(); ++i) {
        engine::MaterialPtr m;
        r.ReadMaterial((*list)[i], AssetReader::Element(at, i), m);
        // The entry is added whatever ReadMaterial returned. The position in the list is the
        // colour ID, so dropping a bad entry would shift the colours after it, and CheckCoverage
        // would also report a list that is too short.
        out.push_back(std::move(m));
    }
}

void ReadColors(AssetReader& r, const Json& root, ColorConfig& out) {
    const Json* obj = r.Member(root, "", COLOR, true);
    if (!obj || !r.ExpectObject(*obj, COLOR)) return;
    if (const Json* base = r.Member(*obj, COLOR, "materialBase", true))
        r.ReadMaterial(*base, AssetReader::Child(COLOR, "materialBase"), out.materialBase);
    r.ReadString(*obj, COLOR, "texturePaper", out.texturePaper, false);
    ReadMaterialList(r, *obj, "listMaterials", out.listMaterials);
    ReadMaterialList(r, *obj, "listParticleMaterials", out.listParticleMaterials);

    // This list is optional, so its absence is not an error, but entries that are present are
    // still checked.
    if (const Json* datas = r.Member(*obj, COLOR, "listColorDatas", false)) {
        std::string at = AssetReader::Child(COLOR, "listColorDatas");
        if (r.ExpectArray(*datas, at)) {
            for (size_t i = 0; i < datas->size(); ++i) {
                std::string e = AssetReader::Element(at, i);
                if (!r.ExpectObject((*datas)[i], e)) continue;
                ColorData d;
                r.ReadInt((*datas)[i], e, "colorID", d.colorID, true, Limits::AtLeast(0));
                r.ReadColor((*datas)[i], e, "color", d.color);
                out.listColorDatas.push_back(d);
            }
        }
    }

    // Marks tell papers apart for colour-blind players, so each paper should have its own.
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < out.listMaterials.size(); ++i) {
        const engine::MaterialPtr& m = out.listMaterials[i];
        // An entry without a material has no mark to compare, so it is passed over.
        if (!m) continue;
        std::string at = AssetReader::Element(AssetReader::Child(COLOR, "listMaterials"), i);
        if (m->mark.empty()) {
            // A missing mark is not put into `seen`; otherwise a second unmarked paper would be
            // reported as a duplicate.
            r.Warning(at, "has no mark");
        } else if (auto [it, fresh] = seen.emplace(m->mark, i); !fresh) {
            // emplace keeps the existing entry, so later repeats refer to the first user of the
            // mark: with the same mark at 0, 2 and 5, the warnings for 2 and 5 both name entry 0.
            r.Warning(at, "has the same mark \"" + m->mark + "\" as entry " + std::to_string(it->second));
        }
    }
}

void ReadLevels(AssetReader& r, const Json& root, LevelConfig& out) {
    const Json* obj = r.Member(root, "", "levelConfig", true);
    if (!obj || !r.ExpectObject(*obj, "levelConfig")) return;
    const Json* list = r.Member(*obj, "levelConfig", "listLevelDatas", true);
    if (!list || !r.ExpectArray(*list, LEVELS)) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        std::string at = AssetReader::Element(LEVELS, i);
        if (!r.ExpectObject(e, at)) continue;
        LevelData row;
        // Each read stands to the left of && on the following lines, so a failed field does not
        // stop the others from being read and reported.
        bool ok = r.ReadInt(e, at, "index", row.index);
        ok = r.ReadInt(e, at, "numberMaxLayersPerRoll", row.numberMaxLayersPerRoll) && ok;
        ok = r.ReadInt(e, at, "numberOfColors", row.numberOfColors) && ok;
        ok = r.ReadInt(e, at, "numberOfEachColors", row.numberOfEachColors) && ok;
        ok = r.ReadString(e, at, "board", row.board) && ok;
        ok = r.ReadInt(e, at, "rollCount", row.rollCount) && ok;
        // An incomplete row is dropped before the checks, which would otherwise judge default
        // values. CheckKeys then sees no row for its index and may report that key as missing as
        // well.
        if (!ok) continue;
        if (row.board.empty()) r.Error(AssetReader::Child(at, "board"), "must name a board template");
        std::string rowAt = LevelRowPath(i, row.index);
        // The board itself is not available yet, so the row is judged by the roll count it was
        // tuned for. ResolveLevelBoards repeats the check with the board's own count.
        LevelRowCheck check = CheckLevelRow(row, row.rollCount);
        if (!check.problem.empty())
            r.Error(rowAt, "cannot be built: " + check.problem);
        else if (check.exceedsLayerBound)
            r.Warning(rowAt, "a leading roll will hold " + std::to_string(row.numberMaxLayersPerRoll + 1) +
                                 " layers, one above numberMaxLayersPerRoll");
        // A row that cannot be built is still stored, which keeps its index from being reported as
        // missing on top of the real problem.
        out.listLevelDatas.push_back(std::move(row));
    }
}

// Every key must have exactly one row: a second row with a key already taken would never be reached.
void CheckKeys(AssetReader& r, const LevelConfig& levels) {
    // Maps each index to the position of the first row that uses it, for naming that row when the
    // index comes up again.
    std::map<int32_t, size_t> first;
    for (size_t i = 0; i < levels.listLevelDatas.size(); ++i) {
        int32_t index = levels.listLevelDatas[i].index;
        // The repeat test comes first, so a second row with index 25 gets the error only, while
        // the first one gets the range warning.
        if (auto [it, fresh] = first.emplace(index, i); !fresh)
            r.Error(LevelRowPath(i, index), "repeats the index of entry " + std::to_string(it->second));
        else if (index < FIRST_KEY || index > LAST_KEY)
            r.Warning(LevelRowPath(i, index), "index outside 1-20 is never looked up");
    }
    // Each gap is reported separately; with no rows at all this gives 20 errors.
    for (int32_t key = FIRST_KEY; key <= LAST_KEY; ++key)
        if (!first.count(key)) r.Error(LEVELS, "no row with index " + std::to_string(key));
}

// Compares the material lists with the row that uses the most colours, since a list long enough
// for that row is long enough for the rest. On a tie the earlier row is the one named.
void CheckCoverage(AssetReader& r, const GameConfig& config) {
    const LevelData* widest = nullptr;
    for (const LevelData& row : config.levelConfig.listLevelDatas)
        if (!widest || row.numberOfColors > widest->numberOfColors) widest = &row;
    if (!widest) return;
    auto check = [&](std::string_view key, size_t size) {
        // Colour IDs index the lists, so a size equal to the colour count is enough: 8 colours
        // need entries 0 to 7, and a list of 7 is an error.
        if (size < static_cast<size_t>(widest->numberOfColors))
            r.Error(AssetReader::Child(COLOR, key),
                    "holds " + std::to_string(size) + " materials but level row index " +
                        std::to_string(widest->index) + " uses " + std::to_string(widest->numberOfColors) + " colours");
    };
    check("listMaterials", config.colorConfig.listMaterials.size());
    check("listParticleMaterials", config.colorConfig.listParticleMaterials.size());
}

// {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}, tangents optional.
bool ReadCurve(AssetReader& r, const Json& obj, std::string_view path, std::string_view key,
               tween::AnimationCurve& out) {
    // Curves are optional here: without the member `out` keeps the value it came with and nothing
    // is reported.
    const Json* v = r.Member(obj, path, key, false);
    if (!v) return false;
    std::string at = AssetReader::Child(path, key);
    if (!r.ExpectObject(*v, at)) return false;
    const Json* keys = r.Member(*v, at, "keys", true);
    std::string keysAt = AssetReader::Child(at, "keys");
    if (!keys || !r.ExpectArray(*keys, keysAt)) return false;
    if (keys->size() < 2) {
        r.Error(keysAt, "needs at least two keyframes");
        return false;
    }
    std::vector<tween::Keyframe> frames;
    bool ok = true;
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        std::string kAt = AssetReader::Element(keysAt, i);
        if (!r.ExpectObject(k, kAt)) {
            ok = false;
            continue;
        }
        tween::Keyframe f;
        // A keyframe is judged by whether its reads added errors, not by their return values, so a
        // tangent that is simply absent does not spoil it.
        const size_t errorsBefore = r.errors().size();
        r.ReadFloat(k, kAt, "time", f.time);
        r.ReadFloat(k, kAt, "value", f.value);
        r.ReadFloat(k, kAt, "inTangent", f.inTangent, false);
        r.ReadFloat(k, kAt, "outTangent", f.outTangent, false);
        bool fine = r.errors().size() == errorsBefore;
        // Times must strictly increase against the last accepted keyframe. The test is skipped for
        // a keyframe that already failed, whose time may be just the default.
        if (fine && !frames.empty() && f.time <= frames.back().time) {
            r.Error(AssetReader::Child(kAt, "time"), "keyframe times must increase");
            fine = false;
        }
        if (fine) frames.push_back(f);
        ok = ok && fine;
    }
    // Continues only when no keyframe was dropped, so `frames` holds at least two entries for
    // front() and back().
    if (!ok) return false;
    // The curve eases a tween's progress, so it should run from 0 at time 0 to 1 at time 1.
    const tween::Keyframe& first = frames.front();
    const tween::Keyframe& last = frames.back();
    if (first.time != 0 || last.time != 1 || first.value != 0 || last.value != 1)
        r.Warning(keysAt, "does not run from (0, 0) to (1, 1); the animation may not start or end at rest");
    // Must stay last: it empties `frames`, to which `first` and `last` refer.
    out = tween::AnimationCurve(std::move(frames));
    return true;
}

// Absent timings and curves keep the asset's starting values; the object itself must be there.
void ReadAnimation(AssetReader& r, const Json& root, AnimationConfig& out) {
    const Json* obj = r.Member(root, "", ANIMATION, true);
    if (!obj || !r.ExpectObject(*obj, ANIMATION)) return;
    const Limits duration = Limits::Between(0, MAX_DURATION);
    r.ReadFloat(*obj, ANIMATION, "durationRotateRoll", out.durationRotateRoll, false, duration);
    r.ReadFloat(*obj, ANIMATION, "durationScaleOneToZero", out.durationScaleOneToZero, false, duration);
    r.ReadFloat(*obj, ANIMATION, "durationScaleZeroToOne", out.durationScaleZeroToOne, false, duration);
    r.ReadFloat(*obj, ANIMATION, "durationRotateAroundX", out.durationRotateAroundX, false, duration);
    r.ReadFloat(*obj, ANIMATION, "durationMoveToPosition", out.durationMoveToPosition, false, duration);
    // The results of ReadCurve are not needed here: a curve it refuses leaves the default in
    // place, and the problem is already recorded in the reader.
    ReadCurve(r, *obj, ANIMATION, "curveScaleOneToZero", out.curveScaleOneToZero);
    ReadCurve(r, *obj, ANIMATION, "curveScaleZeroToOne", out.curveScaleZeroToOne);
}

void ReadConfig(AssetReader& r, const Json& root, GameConfig& config) {
    if (!r.ExpectObject(root, "")) return;
    if (const Json* empty = r.Member(root, "", "emptyConfig", false); empty && r.ExpectObject(*empty, "emptyConfig"))
        r.ReadInt(*empty, "emptyConfig", "configData", config.emptyConfig.configData, false);
    ReadColors(r, root, config.colorConfig);
    ReadLevels(r, root, config.levelConfig);
    ReadAnimation(r, root, config.animationConfig);
    // These checks compare rows with one another and with the material lists, so they have to
    // follow the readers above. They also run when a section failed, which can add follow-up
    // errors to the original one.
    CheckKeys(r, config.levelConfig);
    CheckCoverage(r, config);
}

GameConfigLoadResult Load(const engine::AssetSource& source) {
    GameConfigLoadResult result;
    auto config = std::make_shared<GameConfig>();
    // The callback fills `config` through a reference, but the result receives it only when
    // LoadJsonAsset reports success. Otherwise the partly filled object is dropped on return and
    // ok() stays false.
    if (engine::LoadJsonAsset(source, result, [&](AssetReader& r, const Json& root) { ReadConfig(r, root, *config); }))
        result.config = std::move(config);
    return result;
}

}  // namespace

std::string LevelRowPath(size_t position, int32_t index) {
    return AssetReader::Element(LEVELS, position) + " (index " + std::to_string(index) + ")";
}

GameConfigLoadResult LoadGameConfigText(std::string_view text, const std::string& sourceName) {
    return Load(engine::AssetSource::Text(text, sourceName));
}

GameConfigLoadResult LoadGameConfigFile(const std::string& path) { return Load(engine::AssetSource::File(path)); }

// Works through the whole table instead of stopping at the first bad row, so the other levels
// still get their boards. It can be run again on the same table, since each row's template is set
// anew.
std::vector<std::string> ResolveLevelBoards(LevelConfig& levels, const BoardResolver& resolver,
                                            const std::string& sourceName) {
    AssetReader r(sourceName);
    for (size_t i = 0; i < levels.listLevelDatas.size(); ++i) {
        LevelData& row = levels.listLevelDatas[i];
        // Cleared before anything can fail, so a row that is refused now does not keep the board
        // from an earlier call.
        row.templateBracket.reset();
        std::string at = LevelRowPath(i, row.index);
        // Calling an empty std::function throws, so it is tested first; without a resolver each
        // row is reported as not found.
        std::optional<BoardTemplate> board = resolver ? resolver(row.board) : std::nullopt;
        if (!board || !board->root) {
            r.Error(at, "board template \"" + row.board + "\" not found");
            continue;
        }
        // Uses the real board's roll count, so a row that passed at load time with its own count
        // can still be refused here.
        LevelRowCheck check = CheckLevelRow(row, board->rollCount);
        if (!check.problem.empty()) {
            r.Error(at, "cannot be built on \"" + row.board + "\": " + check.problem);
            continue;
        }
        // A different count alone does not refuse the row: if the check above passed, the board is
        // still assigned and only the tuning may be off.
        if (board->rollCount != row.rollCount)
            r.Warning(at, "\"" + row.board + "\" has " + std::to_string(board->rollCount) +
                              " rolls, the row was tuned for " + std::to_string(row.rollCount));
        if (check.exceedsLayerBound)
            r.Warning(at, "on \"" + row.board + "\" a leading roll will hold one layer above numberMaxLayersPerRoll");
        row.templateBracket = board->root;
    }
    return r.errors();
}

}  // namespace Zorvo
