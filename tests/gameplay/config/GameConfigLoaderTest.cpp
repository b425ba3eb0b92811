/*
 * Feeds the config loader one small valid JSON asset and many altered copies of it, and checks the
 * returned result against the lines written to the log. Most tests build a fresh copy, change it
 * in memory, dump it to text and load that text, so a case touches no file and does not affect the
 * next. The fixture gathers log lines through a subscription that lasts for one test. A second
 * fixture builds on it: it loads the valid asset, owns a board object per row, and checks how
 * resolving boards fills or leaves empty the template handle of each level row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/config/GameConfigLoader.h"
#include "platform/engine/Log.h"

using namespace Zorvo;
using nlohmann::json;

namespace {

// No file is opened under this name in these tests; it is passed along with the text and must come
// back as the prefix of the messages.
const char* const FILE_NAME = "broken_config.json";

// The colour channels are exact in binary, so they survive the trip through text and float and can
// be compared with plain equality.
json Material(const std::string& name, const std::string& mark) {
    return {{"name", name}, {"color", {0.5, 0.25, 1.0, 1.0}}, {"mark", mark}};
}

// Small but complete: two colours, twenty rows of 2 x 1 on two rolls.
json ValidConfig() {
    // Each row has 2 colours x 1 triple x 3 = 6 layers. On 2 rolls that is 3 each, exactly
    // numberMaxLayersPerRoll with nothing left over, so a case that changes one number is refused
    // or warned about for that number. Index i sits at position i - 1.
    json rows = json::array();
    for (int i = 1; i <= 20; ++i)
        rows.push_back({{"index", i},
                        {"numberMaxLayersPerRoll", 3},
                        {"numberOfColors", 2},
                        {"numberOfEachColors", 1},
                        {"board", "board_" + std::to_string(i)},
                        {"rollCount", 2}});
    // Only one duration is given on purpose: the timings left out are how ReadsEveryField checks
    // the defaults.
    return {
        {"emptyConfig", {{"configData", 7}}},
        {"colorConfig",
         {{"materialBase", Material("base", "")},
          {"texturePaper", "paper"},
          {"listMaterials", {Material("red", "+"), Material("blue", "#")}},
          {"listColorDatas", {{{"colorID", 0}, {"color", {1, 0, 0, 1}}}}},
          {"listParticleMaterials", {Material("trail_red", "+"), Material("trail_blue", "#")}}}},
        {"levelConfig", {{"listLevelDatas", rows}}},
        {"animationConfig",
         {{"durationRotateRoll", 0.5},
          {"curveScaleZeroToOne", {{"keys", {{{"time", 0}, {"value", 0}}, {{"time", 1}, {"value", 1}}}}}}}},
    };
}

// Silences stderr and records log lines for the length of one test. Both are global state of the
// log, so TearDown has to undo them for the tests that follow.
class GameConfigLoader : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        // The callback captures this, so it must be unsubscribed before the fixture is destroyed.
        m_token = engine::Log::Subscribe([this](const std::string& msg, const std::string&, engine::LogType type) {
            m_lines.push_back({type, msg});
        });
    }
    void TearDown() override {
        engine::Log::Unsubscribe(m_token);
        engine::Log::SetStderrEnabled(true);
    }
    // Type and text must match on the same line: an error's text logged as a warning does not
    // count.
    bool Logged(engine::LogType type, const std::string& part) const {
        for (auto& [t, msg] : m_lines)
            if (t == type && msg.find(part) != std::string::npos) return true;
        return false;
    }
    // Looks for a part of a message in a list of them, so a test need not know how many other
    // problems the same change causes or in which order they come.
    static bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    int m_token = 0;
    // Grows over the whole test; a loop over cases clears it where a line from an earlier case
    // could satisfy a later check.
    std::vector<std::pair<engine::LogType, std::string>> m_lines;
};

TEST_F(GameConfigLoader, ReadsEveryField) {
    GameConfigLoadResult result = LoadGameConfigText(ValidConfig().dump(), FILE_NAME);
    ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors[0]);
    EXPECT_TRUE(result.errors.empty());
    const GameConfig& c = *result.config;
    EXPECT_EQ(c.emptyConfig.configData, 7);
    ASSERT_TRUE(c.colorConfig.materialBase);
    EXPECT_EQ(c.colorConfig.materialBase->name, "base");
    EXPECT_EQ(c.colorConfig.texturePaper, "paper");
    ASSERT_EQ(c.colorConfig.listMaterials.size(), 2u);
    EXPECT_EQ(c.colorConfig.listMaterials[1]->name, "blue");
    EXPECT_EQ(c.colorConfig.listMaterials[1]->mark, "#");
    EXPECT_EQ(c.colorConfig.listMaterials[1]->color, engine::Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(c.colorConfig.listParticleMaterials[0]->name, "trail_red");
    ASSERT_EQ(c.colorConfig.listColorDatas.size(), 1u);
    EXPECT_EQ(c.colorConfig.listColorDatas[0].color, engine::Color(1, 0, 0, 1));
    ASSERT_EQ(c.levelConfig.listLevelDatas.size(), 20u);
    // Level 27 lies past the 20 rows and lands on index 17. Starting again from the first row
    // would have given 7, so levels beyond the table do not simply wrap round to its start.
    const LevelData* row = c.levelConfig.GetLevelData(27);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->index, 17);
    EXPECT_EQ(row->board, "board_17");
    EXPECT_EQ(row->rollCount, 2);
    EXPECT_EQ(row->numberMaxLayersPerRoll, 3);
    // Loading leaves the template handle unset; ResolveLevelBoards fills it from the board name in
    // a separate step.
    EXPECT_FALSE(row->templateBracket.wasSet());
    // Timings the asset leaves out keep their starting values.
    EXPECT_FLOAT_EQ(c.animationConfig.durationRotateRoll, 0.5f);
    EXPECT_FLOAT_EQ(c.animationConfig.durationScaleZeroToOne, 0.4f);
    EXPECT_FLOAT_EQ(c.animationConfig.durationMoveToPosition, 0.15f);
    // With keys (0, 0) and (1, 1), halfway in time gives half the value.
    EXPECT_FLOAT_EQ(c.animationConfig.curveScaleZeroToOne.Evaluate(0.5f), 0.5f);
    EXPECT_FALSE(c.templateFlyEffect.wasSet());
}

// One change to the valid asset and the message it must cause. The tables of refused assets and of
// mere warnings share this type.
struct Broken {
    const char* name;
    // Changes the copy it is given in place.
    std::function<void(json&)> breakIt;
    const char* field;  // what the error must name
    // A part of the reason, searched for separately from the field.
    const char* what;
};

// Takes the position in the list, not the level index: RowAt(j, 12) is the row with index 13. It
// returns a reference into j, so assigning to the result changes the asset.
json& RowAt(json& j, int i) { return j["levelConfig"]["listLevelDatas"][i]; }
json& Materials(json& j) { return j["colorConfig"]["listMaterials"]; }

// Each case spoils one thing, and the error must name the path to it. Paths use list positions
// from 0, and messages about a whole row add its index, as in "listLevelDatas[6] (index 7)".
TEST_F(GameConfigLoader, RejectsBrokenAssetsNamingFileAndField) {
    const Broken cases[] = {
        {"root not an object", [](json& j) { j = json::array(); }, "(root)", "expected an object"},
        {"no colours", [](json& j) { j.erase("colorConfig"); }, "colorConfig", "missing"},
        {"no level table", [](json& j) { j["levelConfig"].erase("listLevelDatas"); }, "levelConfig.listLevelDatas",
         "missing"},
        {"materials not a list", [](json& j) { Materials(j) = "red"; }, "colorConfig.listMaterials", "expected a list"},
        {"no base material", [](json& j) { j["colorConfig"].erase("materialBase"); }, "colorConfig.materialBase",
         "missing"},
        {"material without name", [](json& j) { Materials(j)[1].erase("name"); }, "colorConfig.listMaterials[1].name",
         "missing"},
        {"material with empty name", [](json& j) { Materials(j)[1]["name"] = ""; }, "colorConfig.listMaterials[1].name",
         "empty"},
        {"colour channel above 1", [](json& j) { Materials(j)[0]["color"][1] = 1.5; },
         "colorConfig.listMaterials[0].color[1]", "0 to 1"},
        {"colour of two channels",
         [](json& j) {
             Materials(j)[0]["color"] = {0.1, 0.2};
         },
         "colorConfig.listMaterials[0].color", "[r, g, b]"},
        {"mark of two characters", [](json& j) { Materials(j)[0]["mark"] = "ab"; }, "colorConfig.listMaterials[0].mark",
         "one visible"},
        {"mark outside Latin-1", [](json& j) { Materials(j)[0]["mark"] = "\u2605"; },
         "colorConfig.listMaterials[0].mark", "one visible"},
        {"mark a space", [](json& j) { Materials(j)[0]["mark"] = " "; }, "colorConfig.listMaterials[0].mark",
         "one visible"},
        {"trail list short", [](json& j) { j["colorConfig"]["listParticleMaterials"].erase(1); },
         "colorConfig.listParticleMaterials", "holds 1 materials but level row index 1 uses 2 colours"},
        {"paper list short for the widest row",
         [](json& j) {
             // The roll count is raised along with the colours: 3 colours x 1 x 3 = 9 layers on 3
             // rolls is 3 each, so the row itself can be built and what remains wrong is that the
             // lists hold two materials for three colours.
             RowAt(j, 12)["numberOfColors"] = 3;
             RowAt(j, 12)["rollCount"] = 3;
         },
         "colorConfig.listMaterials", "level row index 13 uses 3 colours"},
        {"count as text", [](json& j) { RowAt(j, 3)["numberOfColors"] = "2"; },
         "levelConfig.listLevelDatas[3].numberOfColors", "expected an integer, got string"},
        {"count as fraction", [](json& j) { RowAt(j, 3)["numberOfEachColors"] = 1.5; },
         "levelConfig.listLevelDatas[3].numberOfEachColors", "expected an integer"},
        {"count beyond 32 bits", [](json& j) { RowAt(j, 3)["numberMaxLayersPerRoll"] = 3000000000u; },
         "levelConfig.listLevelDatas[3].numberMaxLayersPerRoll", "out of range"},
        {"row without board", [](json& j) { RowAt(j, 0).erase("board"); }, "levelConfig.listLevelDatas[0].board",
         "missing"},
        {"row with empty board", [](json& j) { RowAt(j, 0)["board"] = ""; }, "levelConfig.listLevelDatas[0].board",
         "must name"},
        {"row without roll count", [](json& j) { RowAt(j, 4).erase("rollCount"); },
         "levelConfig.listLevelDatas[4].rollCount", "missing"},
        // 3 colours x 1 on 2 rolls: 9 layers, base 4, remainder 1, but at most 3 per roll.
        {"row whose remainder cannot be placed", [](json& j) { RowAt(j, 6)["numberOfColors"] = 3; },
         "levelConfig.listLevelDatas[6] (index 7)", "cannot be built: 9 layers on 2 rolls"},
        {"row without triples", [](json& j) { RowAt(j, 8)["numberOfEachColors"] = 0; },
         "levelConfig.listLevelDatas[8] (index 9)", "numberOfEachColors must be at least 1"},
        {"row on no rolls", [](json& j) { RowAt(j, 9)["rollCount"] = 0; }, "levelConfig.listLevelDatas[9] (index 10)",
         "at least one roll"},
        {"key without a row", [](json& j) { RowAt(j, 4)["index"] = 25; }, "levelConfig.listLevelDatas",
         "no row with index 5"},
        {"negative duration", [](json& j) { j["animationConfig"]["durationRotateRoll"] = -0.1; },
         "animationConfig.durationRotateRoll", "must be from 0 to 10, got -0.1"},
        {"duration that never ends", [](json& j) { j["animationConfig"]["durationScaleZeroToOne"] = 1e6; },
         "animationConfig.durationScaleZeroToOne", "must be from 0 to 10, got 1000000"},
        {"no animation timings", [](json& j) { j.erase("animationConfig"); }, "animationConfig", "missing"},
        {"repeated index", [](json& j) { j["levelConfig"]["listLevelDatas"].push_back(RowAt(j, 3)); },
         "levelConfig.listLevelDatas[20] (index 4)", "repeats the index of entry 3"},
        {"row of a million triples per colour", [](json& j) { RowAt(j, 3)["numberOfEachColors"] = 1000000; },
         "levelConfig.listLevelDatas[3] (index 4)", "numberOfEachColors is 1000000, above the limit of 50"},
        {"row of more layers than a level may hold",
         [](json& j) {
             // 40 colours x 10 triples x 3 = 1200 layers. Ten triples per colour is within that
             // field's own limit of 50, so it takes the limit on the total to refuse this row.
             RowAt(j, 5)["numberOfColors"] = 40;
             RowAt(j, 5)["numberOfEachColors"] = 10;
             RowAt(j, 5)["numberMaxLayersPerRoll"] = 100;
         },
         "levelConfig.listLevelDatas[5] (index 6)", "1200 layers in all, above the limit of 1000"},
        {"row on a board of too many rolls", [](json& j) { RowAt(j, 6)["rollCount"] = 101; },
         "levelConfig.listLevelDatas[6] (index 7)", "the board has 101 rolls, above the limit of 100"},
        {"negative colour ID", [](json& j) { j["colorConfig"]["listColorDatas"][0]["colorID"] = -1; },
         "colorConfig.listColorDatas[0].colorID", "must not be negative"},
        {"duration as text", [](json& j) { j["animationConfig"]["durationMoveToPosition"] = "fast"; },
         "animationConfig.durationMoveToPosition", "expected a number"},
        {"curve of one key",
         [](json& j) {
             j["animationConfig"]["curveScaleZeroToOne"]["keys"] = {{{"time", 0}, {"value", 0}}};
         },
         "animationConfig.curveScaleZeroToOne.keys", "at least two"},
        {"curve going back in time",
         [](json& j) {
             // The times run 0.5, then 0.2. The error names the second key, the one that fails to
             // move forward.
             j["animationConfig"]["curveScaleZeroToOne"]["keys"] = {{{"time", 0.5}, {"value", 0}},
                                                                    {{"time", 0.2}, {"value", 1}}};
         },
         "animationConfig.curveScaleZeroToOne.keys[1].time", "must increase"},
        {"curve key without value",
         [](json& j) { j["animationConfig"]["curveScaleZeroToOne"]["keys"][1].erase("value"); },
         "animationConfig.curveScaleZeroToOne.keys[1].value", "missing"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so changes do not pile up.
        json j = ValidConfig();
        c.breakIt(j);
        // Dropped so that a line logged for an earlier case cannot satisfy the Logged check below.
        m_lines.clear();
        GameConfigLoadResult result = LoadGameConfigText(j.dump(), FILE_NAME);
        EXPECT_FALSE(result.ok());
        // A refused asset gives no config at all, not one filled in as far as the reading got.
        EXPECT_EQ(result.config, nullptr);
        // For example "broken_config.json: colorConfig.listMaterials[1].name". As a search text it
        // also matches messages that go on after the field.
        std::string expected = std::string(FILE_NAME) + ": " + c.field;
        // Field and reason are looked for separately, since one change can cause several errors.
        EXPECT_TRUE(AnyContains(result.errors, expected)) << "errors: " << ::testing::PrintToString(result.errors);
        EXPECT_TRUE(AnyContains(result.errors, c.what)) << "errors: " << ::testing::PrintToString(result.errors);
        // The caller gets the errors in the result, and the same text must also reach the log.
        EXPECT_TRUE(Logged(engine::LogType::Error, expected));
    }
}

// Text cut off in the middle is reported against "(root)", because no field could be reached.
TEST_F(GameConfigLoader, TextThatIsNotJsonOrAFileThatCannotBeReadIsAnError) {
    GameConfigLoadResult bad = LoadGameConfigText("{ \"colorConfig\": ", FILE_NAME);
    EXPECT_FALSE(bad.ok());
    EXPECT_TRUE(AnyContains(bad.errors, std::string(FILE_NAME) + ": (root): not valid JSON"));

    // A folder in place of the file is said to be one, not taken for broken JSON.
    for (auto [path, why] : {std::pair{std::string("/nonexistent/dir/game_config.json"), "no such file or directory"},
                             std::pair{std::string(UNWIND_ASSETS_DIR), "is a directory"}}) {
        SCOPED_TRACE(path);
        m_lines.clear();
        GameConfigLoadResult unread = LoadGameConfigFile(path);
        EXPECT_FALSE(unread.ok());
        // Compares the whole list: a file that cannot be read gives exactly one error, with no
        // complaint about JSON after it. The prefix here is the path as passed in.
        EXPECT_EQ(unread.errors, std::vector<std::string>{path + ": cannot read (" + why + ")"});
        EXPECT_TRUE(Logged(engine::LogType::Error, path + ": cannot read (" + why + ")"));
    }
}

// These changes leave the asset usable: the result must be ok, with the field and the reason in
// its warnings instead of its errors.
TEST_F(GameConfigLoader, DoubtfulButPlayableContentLoadsWithWarnings) {
    const Broken cases[] = {
        {"unknown field", [](json& j) { RowAt(j, 2)["numberOfColours"] = 4; },
         "levelConfig.listLevelDatas[2].numberOfColours", "unknown field"},
        {"unknown field in the placeholder", [](json& j) { j["emptyConfig"]["configDta"] = 1; },
         "emptyConfig.configDta", "unknown field"},
        {"unknown field in a keyframe",
         [](json& j) { j["animationConfig"]["curveScaleZeroToOne"]["keys"][0]["outTangnet"] = 1; },
         "animationConfig.curveScaleZeroToOne.keys[0].outTangnet", "unknown field"},
        // 6 layers on 4 rolls: base 1, remainder 2, max 1 -> a leading roll takes 2.
        {"roll above the layer bound",
         [](json& j) {
             RowAt(j, 1)["rollCount"] = 4;
             RowAt(j, 1)["numberMaxLayersPerRoll"] = 1;
         },
         "levelConfig.listLevelDatas[1] (index 2)", "one above numberMaxLayersPerRoll"},
        {"paper without mark", [](json& j) { Materials(j)[1]["mark"] = ""; }, "colorConfig.listMaterials[1]",
         "has no mark"},
        {"papers sharing a mark", [](json& j) { Materials(j)[1]["mark"] = "+"; }, "colorConfig.listMaterials[1]",
         "same mark"},
        {"curve not ending at rest",
         [](json& j) { j["animationConfig"]["curveScaleZeroToOne"]["keys"][1]["value"] = 0.8; },
         "animationConfig.curveScaleZeroToOne.keys", "does not run from"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        json j = ValidConfig();
        c.breakIt(j);
        GameConfigLoadResult result = LoadGameConfigText(j.dump(), FILE_NAME);
        EXPECT_TRUE(result.ok()) << ::testing::PrintToString(result.errors);
        std::string expected = std::string(FILE_NAME) + ": " + c.field;
        EXPECT_TRUE(AnyContains(result.warnings, expected)) << ::testing::PrintToString(result.warnings);
        EXPECT_TRUE(AnyContains(result.warnings, c.what)) << ::testing::PrintToString(result.warnings);
        // Warnings are logged under their own type, with the same file and field prefix as errors.
        EXPECT_TRUE(Logged(engine::LogType::Warning, expected));
    }
}

// Three faults of different kinds in separate places: a wrong type, a missing field and a value
// out of range. All must come back from one load, so reading does not stop at the first.
TEST_F(GameConfigLoader, EveryProblemOfOneAssetIsReported) {
    json j = ValidConfig();
    RowAt(j, 0)["numberOfColors"] = "x";
    RowAt(j, 19).erase("board");
    // The valid asset does not have this key, so the assignment adds it. It is refused for its
    // value, which shows that an optional timing is checked when it is present.
    j["animationConfig"]["durationRotateAroundX"] = -1;
    GameConfigLoadResult result = LoadGameConfigText(j.dump(), FILE_NAME);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(AnyContains(result.errors, "listLevelDatas[0].numberOfColors"));
    EXPECT_TRUE(AnyContains(result.errors, "listLevelDatas[19].board"));
    EXPECT_TRUE(AnyContains(result.errors, "durationRotateAroundX"));
}

// Every value of the asset swapped for each wrong kind: never a crash, never a half-read config.
TEST_F(GameConfigLoader, AnyValueOfTheWrongKindIsRefusedOrHarmless) {
    const json valid = ValidConfig();
    std::set<std::string> pointers;
    // Flattening gives one entry per leaf, keyed by its JSON pointer, such as
    // "/colorConfig/materialBase/name".
    const json flat = valid.flatten();
    for (auto it = flat.begin(); it != flat.end(); ++it) {
        // From that example the walk adds "/colorConfig/materialBase" and "/colorConfig", then
        // stops at the empty pointer, so the root itself is not replaced. Leaves share parents,
        // and the set keeps each path once.
        json::json_pointer p(it.key());
        // Walk up so whole objects and lists are replaced too.
        for (; !p.empty(); p = p.parent_pointer()) pointers.insert(p.to_string());
    }
    // One value of each JSON kind apart from a boolean, with both a fraction and a negative
    // integer.
    const json wrongs[] = {nullptr, "x", 1.5, -7, json::array(), json::object()};
    int refused = 0;
    for (const std::string& path : pointers) {
        json::json_pointer p(path);
        for (const json& wrong : wrongs) {
            json j = valid;
            j[p] = wrong;
            SCOPED_TRACE(p.to_string() + " = " + wrong.dump());
            GameConfigLoadResult result = LoadGameConfigText(j.dump(), FILE_NAME);
            // Some replacements fit where they land, such as "x" in place of a name, so loading is
            // allowed; only refusals are checked further.
            if (result.ok()) continue;
            ++refused;
            ASSERT_FALSE(result.errors.empty()) << p.to_string();
            // rfind with position 0 matches only at the start, so this requires each error to
            // begin with the file name.
            for (const std::string& e : result.errors) EXPECT_EQ(e.rfind(FILE_NAME, 0), 0u) << e;
        }
    }
    // Guards the loop itself: if every replacement loaded, none of the checks on errors would have
    // run.
    EXPECT_GT(refused, 0);
}

// Starts each test from a loaded valid config and one board per row, named as the rows name them.
// The maps can be changed before resolving to make boards vanish or differ.
class BoardResolution : public GameConfigLoader {
protected:
    void SetUp() override {
        // The base setup has to be called by hand, as this override replaces it; without it no log
        // lines are recorded. TearDown is inherited.
        GameConfigLoader::SetUp();
        GameConfigLoadResult result = LoadGameConfigText(ValidConfig().dump(), FILE_NAME);
        // A failed assertion in SetUp makes GoogleTest skip the test body, so the tests can use
        // m_config without checking it.
        ASSERT_TRUE(result.ok());
        m_config = result.config;
        for (int i = 1; i <= 20; ++i) {
            std::string name = "board_" + std::to_string(i);
            m_boards[name] = engine::GameObject::CreateDetached(name);
            // The same as the rows' rollCount, so an unchanged board matches the number its row
            // was tuned for.
            m_rollCounts[name] = 2;
        }
    }
    // The returned function reads the maps when it is called, so changes a test makes before
    // resolving take effect. It captures this and must not outlive the fixture. An unknown name
    // gives nullopt.
    BoardResolver Resolver() {
        return [this](const std::string& name) -> std::optional<BoardTemplate> {
            auto it = m_boards.find(name);
            if (it == m_boards.end()) return std::nullopt;
            // Hands out a plain pointer; the object stays owned by m_boards.
            return BoardTemplate{it->second.get(), m_rollCounts[name]};
        };
    }
    std::shared_ptr<GameConfig> m_config;
    // The sole owner of the boards: erasing an entry destroys the object that rows may still refer
    // to.
    std::map<std::string, std::unique_ptr<engine::GameObject>> m_boards;
    std::map<std::string, int32_t> m_rollCounts;
};

TEST_F(BoardResolution, FillsEachRowsTemplate) {
    EXPECT_TRUE(ResolveLevelBoards(m_config->levelConfig, Resolver()).empty());
    // Three levels inside the table and one past its end, which must reach a resolved row as well.
    for (int level : {1, 7, 20, 33}) {
        const LevelData* row = m_config->levelConfig.GetLevelData(level);
        ASSERT_NE(row, nullptr);
        // Compares addresses: the row must refer to the very object in the map, not to a copy.
        EXPECT_EQ(row->templateBracket.get(), m_boards[row->board].get()) << "level " << level;
    }
}

// Four boards are changed but only two are errors: one that is missing and one without rolls. A
// roll count that differs from the row's is accepted as long as the layers can still be placed.
TEST_F(BoardResolution, MissingOrTooSmallBoardsLeaveTheSlotEmpty) {
    m_boards.erase("board_3");
    m_rollCounts["board_5"] = 1;  // 6 layers on 1 roll: fine, no remainder
    m_rollCounts["board_6"] = 4;  // 6 layers on 4 rolls: base 1, max 3: fine, only warned
    m_rollCounts["board_8"] = 0;  // no rolls at all
    std::vector<std::string> errors = ResolveLevelBoards(m_config->levelConfig, Resolver(), FILE_NAME);
    // One error per failed row: index 3 at position 2 and index 8 at position 7. The other rows
    // are still resolved.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_TRUE(
        AnyContains(errors, std::string(FILE_NAME) +
                                ": levelConfig.listLevelDatas[2] (index 3): board template \"board_3\" not found"));
    EXPECT_TRUE(AnyContains(errors, "levelConfig.listLevelDatas[7] (index 8): cannot be built on \"board_8\""));
    // For board_6 the log is the place to look, since the returned list holds errors only.
    EXPECT_TRUE(Logged(engine::LogType::Warning, "\"board_6\" has 4 rolls, the row was tuned for 2"));
    const LevelConfig& levels = m_config->levelConfig;
    EXPECT_FALSE(levels.GetLevelData(3)->templateBracket);
    EXPECT_FALSE(levels.GetLevelData(8)->templateBracket);
    EXPECT_TRUE(levels.GetLevelData(5)->templateBracket);
    // The warned row still gets its template.
    EXPECT_TRUE(levels.GetLevelData(6)->templateBracket);

    // A board destroyed since: the row's handle goes empty rather than dangling.
    m_boards.erase("board_5");
    EXPECT_FALSE(levels.GetLevelData(5)->templateBracket);
}

// A null resolver is accepted and treated as finding no board: one error for each of the 20 rows,
// and the handles stay empty.
TEST_F(BoardResolution, NoResolverResolvesNothing) {
    std::vector<std::string> errors = ResolveLevelBoards(m_config->levelConfig, nullptr);
    EXPECT_EQ(errors.size(), 20u);
    EXPECT_FALSE(m_config->levelConfig.GetLevelData(1)->templateBracket);
}

}  // namespace
