#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/BoardCommand.h"
#include "gameplay/config/GameConfigLoader.h"
#include "tests/app/RunUnwind.h"

using namespace Zorvo;
using namespace Zorvo::App;

namespace {

struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

CommandRun Board(const std::string& level, bool json, const std::string& assets = {}) {
    Options o;
    o.mode = Mode::Board;
    o.boardLevel = level;
    o.json = json;
    o.assetsDir = assets;
    std::ostringstream out, err;
    CommandRun r;
    r.status = RunBoardCommand(o, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

size_t Lines(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

TEST(BoardCommand, JsonFormIsOneLineThatReadsBackAsTheLevelsBoard) {
    CommandRun r = Board("25", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out), 1u);
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "row", "numberMaxLayersPerRoll", "numberOfColors",
                                              "numberOfEachColors", "rolls"}));
    EXPECT_EQ(doc["level"], 25);
    EXPECT_EQ(doc["row"], 15);  // levels from 11 on cycle through rows 11-20

    GameConfigLoadResult shipped = LoadGameConfigFile(std::string(UNWIND_ASSETS_DIR) + "/" + GAME_CONFIG_FILE);
    ASSERT_TRUE(shipped.ok());
    const LevelData& row = *shipped.config->levelConfig.GetLevelData(25);
    EXPECT_EQ(doc["numberMaxLayersPerRoll"], row.numberMaxLayersPerRoll);
    EXPECT_EQ(doc["numberOfColors"], row.numberOfColors);
    EXPECT_EQ(doc["numberOfEachColors"], row.numberOfEachColors);
    ASSERT_EQ(static_cast<int>(doc["rolls"].size()), row.rollCount);
    std::map<int, int> colours;
    for (const auto& roll : doc["rolls"])
        for (int c : roll.get<std::vector<int>>()) ++colours[c];
    EXPECT_EQ(static_cast<int>(colours.size()), row.numberOfColors);
    for (auto [c, n] : colours) EXPECT_EQ(n, 3 * row.numberOfEachColors) << c;

    // The same board again from a fresh run, and in the text form as letters, roll by roll.
    EXPECT_EQ(Board("25", true).out, r.out);
    CommandRun text = Board("25", false);
    ASSERT_EQ(text.status, 0) << text.err;
    std::istringstream lines(text.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_NE(line.find("row 15"), std::string::npos) << line;
    for (const auto& roll : doc["rolls"]) {
        ASSERT_TRUE(std::getline(lines, line));
        std::string letters;
        for (int c : roll.get<std::vector<int>>()) letters += static_cast<char>('A' + c);
        EXPECT_EQ(line.substr(line.find(": ") + 2), letters.empty() ? "(empty)" : letters);
    }
    EXPECT_FALSE(std::getline(lines, line));
}

TEST(BoardCommand, RefusedLevelsExitWithStatusTwoAndOneLineSayingWhy) {
    struct Case {
        const char* level;
        const char* why;
    };
    for (Case c :
         {Case{"0", "1 or more"}, Case{"-1", "1 or more"}, Case{"abc", "whole number"}, Case{"", "whole number"},
          Case{"1.5", "whole number"}, Case{"7x", "whole number"}, Case{"99999999999", "out of range"}}) {
        CommandRun r = Board(c.level, true);
        EXPECT_EQ(r.status, 2) << c.level;
        EXPECT_TRUE(r.out.empty()) << c.level;
        EXPECT_EQ(Lines(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    }
}

TEST(BoardCommand, ARowWithoutItsBoardExitsWithStatusTwoOthersStillBuild) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / "unwind_board_assets";
    fs::create_directories(dir);
    for (const char* file : {GAME_CONFIG_FILE, "roll_template.json"})
        fs::copy_file(fs::path(UNWIND_ASSETS_DIR) / file, dir / file, fs::copy_options::overwrite_existing);
    std::ofstream(dir / "boards.json")
        << R"({"boards": [{"name": "board_01", "rolls": [[-1.3, 0], [0, 0], [1.3, 0]]}]})";

    EXPECT_EQ(Board("1", true, dir.string()).status, 0);
    CommandRun r = Board("2", true, dir.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(Lines(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find("board_02"), std::string::npos) << r.err;

    // Assets that cannot be read at all are a different failure.
    CommandRun missing = Board("1", true, (dir / "nowhere").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(Lines(missing.err), 1u) << missing.err;
    fs::remove_all(dir);
}

}  // namespace

// Boards depend on nothing but the level: two separate processes deal the same one.
TEST(BoardCommand, FreshProcessesDealTheSameBoard) {
    apptest::RunResult first = apptest::RunUnwind("board 18 --json");
    apptest::RunResult second = apptest::RunUnwind("board 18 --json");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
    EXPECT_EQ(first.output.rfind("{\"level\":18,", 0), 0u) << first.output;
}
