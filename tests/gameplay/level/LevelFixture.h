#pragma once
// A runtime with the shipped level content loaded and registered, a GamePlayGroup for the input lock
// and a LevelGenerator in the scene; plus small custom rows on boards of any roll count.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Pool.h"
#include "gameplay/config/GameConfig.h"
#include "gameplay/config/RandomPro.h"
#include "gameplay/level/Bracket.h"
#include "gameplay/level/LevelContent.h"
#include "gameplay/level/LevelGenerator.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ToiletRoll.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Zorvo::testing {

using Board = std::vector<std::vector<int32_t>>;

class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        content = LoadLevelContent(UNWIND_ASSETS_DIR);
        ASSERT_TRUE(content.ok());
        ASSERT_TRUE(content.rowErrors.empty());
        Pool::Set(content.config);
        play = &rt.activeScene().CreateRoot("GamePlay").AddComponent<GamePlayGroup>();
        play->LocateGroup();
        gen = &rt.activeScene().CreateRoot("LevelGenerator").AddComponent<LevelGenerator>();
        rt.Step(0.0f);  // the first frame's start-up lines (there is no tray here) come before any capture
    }
    void TearDown() override { engine::Log::Unsubscribe(m_logToken); }

    // Clear, let the frame end (the old board goes), then build as level play does.
    bool Build(int level, int seed) {
        gen->Clear();
        rt.Step(0.0f);
        return gen->Init(level, seed) && gen->CreateLevelV2();
    }
    bool Build(int level) { return Build(level, level); }

    Board Layers() const {
        Board board;
        for (const auto& roll : gen->listToiletRolls) board.push_back(roll->listColorIDs);
        return board;
    }
    static std::map<int32_t, int> Multiset(const Board& board) {
        std::map<int32_t, int> counts;
        for (const auto& roll : board)
            for (int32_t c : roll) ++counts[c];
        return counts;
    }

    // Replaces the shipped table by one row used by every level, on a board of `rolls` rolls in a row.
    void UseRow(int32_t maxLayers, int32_t colors, int32_t eachColors, int rolls) {
        std::string positions;
        for (int i = 0; i < rolls; ++i) positions += (i ? ", [" : "[") + std::to_string(i * 2) + ", 0]";
        customBoards = LoadBoardsText(R"({"boards": [{"name": "custom", "rolls": [)" + positions + "]}]}",
                                      "custom_boards.json", *content.roll.roll);
        ASSERT_TRUE(customBoards.ok());
        auto config = std::make_shared<GameConfig>(*content.config);
        LevelData row;
        row.numberMaxLayersPerRoll = maxLayers;
        row.numberOfColors = colors;
        row.numberOfEachColors = eachColors;
        row.board = "custom";
        row.rollCount = rolls;
        config->levelConfig.listLevelDatas.clear();
        for (int32_t key = 1; key <= 20; ++key) {
            row.index = key;
            config->levelConfig.listLevelDatas.push_back(row);
        }
        ResolveLevelBoards(config->levelConfig, customBoards.Resolver());
        Pool::Set(config);
    }

    // Error lines written from now on.
    void CaptureErrors() {
        m_logToken = engine::Log::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Error) errors.push_back(m);
        });
    }

    engine::Runtime rt;
    LevelContent content;
    BoardsLoadResult customBoards;
    GamePlayGroup* play = nullptr;
    LevelGenerator* gen = nullptr;
    std::vector<std::string> errors;

private:
    int m_logToken = 0;
};

}  // namespace Zorvo::testing
