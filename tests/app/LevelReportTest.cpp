#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/BotPlayer.h"
#include "app/CommandLine.h"
#include "app/LevelBoards.h"
#include "app/LevelReport.h"
#include "app/LevelSolver.h"
#include "tests/app/RunUnwind.h"

using namespace Zorvo;
using namespace Zorvo::App;

namespace {

BoardPicture LevelBoard(int level) {
    LevelBoards boards("");
    BoardPicture board;
    std::string why;
    EXPECT_TRUE(boards.Picture(level, 6, board, why)) << why;
    return board;
}

bool BotWins(Bot bot, const BoardPicture& board) {
    BotPlayer player(bot, 1);
    player.LevelStarted(1);
    bool first = true;
    return PlaysOutToWin(board, [&](const BoardPicture& b) {
        const int roll = player.Choose(b, first);
        first = false;
        return roll;
    });
}

}  // namespace

// The look-ahead alone buries what the tray needs on level 168; the default player must not.
TEST(BotPlayer, TheDefaultWinsWhatTheLookAheadAloneLoses) {
    const BoardPicture board = LevelBoard(168);
    ASSERT_EQ(SolveBoard(board).solvable, Solvable::Yes);
    EXPECT_FALSE(PlaysOutToWin(board, [](const BoardPicture& b) { return ChooseTap(b); }));
    EXPECT_TRUE(BotWins(Bot::Lookahead, board));
    EXPECT_TRUE(BotWins(Bot::Solver, board));
}

TEST(BotPlayer, EachBotPlaysItsOwnWay) {
    const BoardPicture board = LevelBoard(8);
    EXPECT_FALSE(BotWins(Bot::Greedy, board)) << "plain greedy loses level 8";
    // The solver's player taps exactly the solver's line.
    BotPlayer solver(Bot::Solver, 1);
    solver.LevelStarted(8);
    std::vector<int> taps;
    PlaysOutToWin(board, [&](const BoardPicture& b) {
        const int roll = solver.Choose(b, taps.empty());
        if (roll >= 0) taps.push_back(roll);
        return roll;
    });
    EXPECT_EQ(taps, SolveBoard(board).taps);
    // Random play with one seed repeats; level 1 is won by any play.
    const BoardPicture first = LevelBoard(1);
    for (uint32_t seed = 0; seed < 20; ++seed) {
        BotPlayer random(Bot::Random, seed);
        EXPECT_TRUE(PlaysOutToWin(first, [&](const BoardPicture& b) { return random.Choose(b, false); }));
    }
}

TEST(LevelReport, MeasuresAHandMadeBoard) {
    // Two colours never hold more than four slots, so six slots win in any order.
    BoardPicture board{{{0, 1, 0}, {1, 0, 1}}, {}, 6};
    const LevelRow row = MeasureLevel(5, board, 10);
    EXPECT_EQ(row.level, 5);
    EXPECT_EQ(row.rolls, 2);
    EXPECT_EQ(row.layers, 6);
    EXPECT_EQ(row.six, Solvable::Yes);
    EXPECT_EQ(row.seven, Solvable::Yes);
    EXPECT_EQ(row.tapsToWin, 6);
    EXPECT_EQ(row.winningFirstTaps, 2);
    EXPECT_EQ(row.randomPlays, 10);
    EXPECT_EQ(row.randomWins, 10);
    // Each colour's third layer lies under the other colour: both reach two in the tray, and the
    // third of the first lands as the fifth. No order needs fewer slots.
    EXPECT_EQ(row.trayPressure, 5);

    BoardPicture tight = board;
    tight.traySlots = 2;
    const LevelRow hard = MeasureLevel(6, tight, 10);
    EXPECT_EQ(hard.six, Solvable::No);
    EXPECT_EQ(hard.seven, Solvable::No) << "three slots: any two taps leave two colours, the third fills it";
    EXPECT_EQ(hard.difficulty(), 100.0);
    EXPECT_EQ(hard.randomWins, 0);

    const std::string csv = ReportCsv({row});
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "level,rolls,layers,solvable_6,solvable_7,lookahead,greedy,random_win_rate,random_plays,"
              "winning_first_taps,tray_pressure,taps_to_win,difficulty");
    EXPECT_NE(csv.find("\n5,2,6,yes,yes,win,win,1.000,10,2,5,6,"), std::string::npos) << csv;
}

TEST(ReportCommand, WritesTheTablesAndThePlots) {
    const std::string dir = apptest::TempDataDir("report");
    apptest::RunResult r = apptest::RunUnwind("report --levels 1-4 --random-plays 5 --out " + dir);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("4/4 levels"), std::string::npos) << r.output;
    std::ifstream csv(dir + "/report.csv");
    std::string line;
    int lines = 0;
    while (std::getline(csv, line)) ++lines;
    EXPECT_EQ(lines, 5);
    std::ifstream html(dir + "/report.html");
    std::stringstream page;
    page << html.rdbuf();
    EXPECT_NE(page.str().find("<img src=\"difficulty.png\""), std::string::npos);
    for (const char* png : {"/difficulty.png", "/winrates.png"}) {
        std::ifstream file(dir + png, std::ios::binary);
        char magic[4] = {};
        file.read(magic, 4);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << png;
    }
}

TEST(CommandLine, SolveReportAndBot) {
    ParseResult solve = ParseCommandLine({"solve", "18", "--slots", "7", "--json"});
    ASSERT_TRUE(solve.error.empty()) << solve.error;
    EXPECT_EQ(solve.options.mode, Mode::Solve);
    EXPECT_EQ(solve.options.solveLevel, "18");
    EXPECT_EQ(solve.options.solveSlots, 7);
    EXPECT_TRUE(solve.options.json);
    ParseResult report = ParseCommandLine({"report", "--levels", "3-40", "--out", "/tmp/r", "--random-plays", "4"});
    ASSERT_TRUE(report.error.empty()) << report.error;
    EXPECT_EQ(report.options.reportFirst, 3);
    EXPECT_EQ(report.options.reportLast, 40);
    EXPECT_EQ(report.options.randomPlays, 4);
    EXPECT_EQ(ParseCommandLine({"--headless", "--autoplay", "5", "--bot", "greedy"}).options.bot, Bot::Greedy);
    EXPECT_EQ(ParseCommandLine({"--headless", "--autoplay", "5"}).options.bot, Bot::Lookahead);
    const std::vector<std::vector<std::string>> refused = {
        {"solve"},
        {"solve", "3", "--slots", "5"},
        {"report", "--levels", "5-2", "--out", "/tmp/r"},
        {"report", "--levels", "1-2"},
        {"--headless", "--autoplay", "5", "--bot", "clever"},
        {"--headless", "--frames", "5", "--bot", "greedy"},
    };
    for (const auto& args : refused) EXPECT_FALSE(ParseCommandLine(args).error.empty()) << args.back();
}

// The authored table: every level of the first two hundred can be won with the 6 slots every
// player has, and the first level is won by any order of taps.
TEST(LevelTable, EveryLevelWinnableAndTheFirstByAnyPlay) {
    LevelBoards boards("");
    for (int level = 1; level <= 200; ++level) {
        BoardPicture board;
        std::string why;
        ASSERT_TRUE(boards.Picture(level, 6, board, why)) << why;
        EXPECT_EQ(SolveBoard(board).solvable, Solvable::Yes) << "level " << level;
    }
    BoardPicture first;
    std::string why;
    ASSERT_TRUE(boards.Picture(1, 6, first, why)) << why;
    // Every order of taps, one branch per roll with paper: no tap may leave it unwinnable.
    std::function<bool(const BoardPicture&)> everyOrderWins = [&](const BoardPicture& b) {
        for (size_t i = 0; i < b.rolls.size(); ++i) {
            if (b.rolls[i].empty()) continue;
            BoardPicture after = b;
            after.tray.push_back(after.rolls[i].back());
            after.rolls[i].pop_back();
            if (SolveBoard(after).solvable != Solvable::Yes || !everyOrderWins(after)) return false;
        }
        return true;  // every tap from here keeps the board winnable
    };
    EXPECT_TRUE(everyOrderWins(first));
}
