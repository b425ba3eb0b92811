/*
 * Checks SolveBoard against boards with known answers, an exhaustive search over random small
 * boards, a node cap and the real level play, and checks the JSON line and the solve command on
 * top. A Yes from the solver is not taken at its word: LineWins lands the returned taps in a
 * TrayTally. WinnableByEveryOrder does its own slot counting and calls neither the solver nor
 * TrayTally, so a mistake in one does not carry into the other. The last test feeds the taps to a
 * running GameSession as presses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "app/BoardInput.h"
#include "app/GameSession.h"
#include "app/LevelBoards.h"
#include "app/LevelSolver.h"
#include "app/SolveCommand.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ToiletRoll.h"
#include "gameplay/tray/TrayTally.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Runtime.h"
#include "tests/app/RunUnwind.h"

using namespace Zorvo;
using namespace Zorvo::App;

namespace {

// Plays `taps` with the tray rule; true when every roll ends empty and no landing lost.
bool LineWins(const BoardPicture& board, const std::vector<int>& taps) {
    // The back of each list is the outer layer, the one a tap takes off.
    std::vector<std::vector<int>> rolls = board.rolls;
    TrayTally tray;
    tray.Reset(board.traySlots, 64);
    // Colours already in the tray land before the first tap, so they count towards triples and
    // slots.
    for (int c : board.tray) tray.Land(c);
    for (int t : taps) {
        // at() throws on an index outside the board, so a bad line fails the test instead of
        // reading past the end.
        auto& layers = rolls.at(static_cast<size_t>(t));
        if (layers.empty()) return false;
        const int colour = layers.back();
        layers.pop_back();
        if (tray.Land(colour) == TrayTally::Landing::Lost) return false;
    }
    // Surviving is not enough: a line that stops with paper left on a roll is no win.
    return std::all_of(rolls.begin(), rolls.end(), [](const auto& r) { return r.empty(); });
}

// Every order of taps, nothing remembered or pruned: the answer the solver must agree with.
bool WinnableByEveryOrder(std::vector<std::vector<int>>& rolls, std::vector<int>& counts, int occupied, int slots) {
    // `all` stays true only when no roll has paper left, which is the winning end of the
    // recursion; `any` turns true once one tap leads to a win and ends the loop.
    bool any = false, all = true;
    for (size_t i = 0; i < rolls.size() && !any; ++i) {
        if (rolls[i].empty()) continue;
        all = false;
        const int c = rolls[i].back();
        rolls[i].pop_back();
        // Counts run modulo 3, so the third of a colour brings its count back to 0.
        int& n = counts[static_cast<size_t>(c)];
        const int before = n;
        n = (n + 1) % 3;
        // The third of a colour takes no slot and frees the two its pair held: from 4 occupied a
        // clear leaves 2, another landing makes 5.
        const int now = occupied + (n == 0 ? -2 : 1);
        // A clear goes on even from a tray one short of full. A landing without a clear must leave
        // a slot free: with 3 slots, a third unmatched colour is lost.
        if (n == 0 || now < slots) any = WinnableByEveryOrder(rolls, counts, now, slots);
        // Count and layer are put back so that the next roll is tried from the same position, and
        // the caller gets its lists back unchanged.
        n = before;
        rolls[i].push_back(c);
    }
    return all || any;
}

}  // namespace

TEST(LevelSolver, HandMadeBoards) {
    // Each board lists its rolls, then the starting tray, then the slots. In "the tray's own
    // colours count", tray {0,0,1} holds 3 of 4 slots: tapping the 0 clears down to 1 and the two
    // 1s then clear the rest, while tapping a 1 first fills the fourth slot and loses.
    struct Case {
        const char* why;
        BoardPicture board;
        Solvable expected;
    } cases[] = {
        {"a triple fills the tray and clears at once", {{{0}, {0}, {0}}, {}, 3}, Solvable::Yes},
        {"a single slot fills without a triple", {{{0}, {0}, {0}}, {}, 1}, Solvable::No},
        {"two slots: the second layer already fills it",
         {{{0, 1}, {1, 0}, {0, 1}, {1, 0}, {0}, {1}}, {}, 2},
         Solvable::No},
        {"the buried pair is reached by clearing the 1s first", {{{0, 1}, {0, 1}, {0, 1}}, {}, 3}, Solvable::Yes},
        {"the tray's own colours count", {{{0}, {1}, {1}}, {0, 0, 1}, 4}, Solvable::Yes},
        {"a full starting tray is lost", {{{0}}, {1, 2}, 2}, Solvable::No},
        {"empty rolls keep their places", {{{}, {2}, {}, {2}, {2}}, {}, 6}, Solvable::Yes},
    };
    for (const Case& c : cases) {
        const SolveResult r = SolveBoard(c.board);
        EXPECT_EQ(r.solvable, c.expected) << c.why;
        if (r.solvable == Solvable::Yes) {
            EXPECT_TRUE(LineWins(c.board, r.taps)) << c.why;
        } else {
            // A board without a win must not hand out the partial line the search had tried.
            EXPECT_TRUE(r.taps.empty()) << c.why;
        }
    }
    // Taps are places in the board's own list: the empty rolls 0 and 2 are skipped, but the others
    // are not renumbered.
    const SolveResult empty = SolveBoard({{{}, {2}, {}, {2}, {2}}, {}, 6});
    EXPECT_EQ(empty.taps, (std::vector<int>{1, 3, 4}));
}

TEST(LevelSolver, AgreesWithEveryOrderOnRandomSmallBoards) {
    // The fixed seed lets a failing round be run again.
    std::mt19937 rng(7);
    int yes = 0, no = 0;
    for (int round = 0; round < 300; ++round) {
        const int colours = 2 + static_cast<int>(rng() % 3);
        std::vector<int> layers;
        // Three of each colour, so no board is lost merely for want of a triple. Two to four
        // colours make 6 to 12 layers, few enough to try every order.
        for (int c = 0; c < colours; ++c) layers.insert(layers.end(), 3, c);
        std::shuffle(layers.begin(), layers.end(), rng);
        BoardPicture board;
        board.traySlots = 2 + static_cast<int>(rng() % 4);
        board.rolls.resize(2 + rng() % 4);
        for (size_t i = 0; i < layers.size(); ++i) board.rolls[rng() % board.rolls.size()].push_back(layers[i]);
        std::vector<int> counts(static_cast<size_t>(colours), 0);
        // The exhaustive search works in place, so it gets a copy and the solver sees the
        // untouched board.
        auto rolls = board.rolls;
        const bool expected = WinnableByEveryOrder(rolls, counts, 0, board.traySlots);
        const SolveResult r = SolveBoard(board);
        ASSERT_EQ(r.solvable, expected ? Solvable::Yes : Solvable::No) << "round " << round;
        if (expected) {
            EXPECT_TRUE(LineWins(board, r.taps)) << "round " << round;
            // Each tap takes one layer, so a winning line is as long as the board has layers.
            EXPECT_EQ(r.taps.size(), layers.size());
        }
        (expected ? yes : no)++;
    }
    // Both answers must be exercised, or the comparison proves little.
    EXPECT_GT(yes, 30);
    EXPECT_GT(no, 30);
}

TEST(LevelSolver, NodeCapAnswersUnknown) {
    BoardPicture board{{{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {3, 3, 3}}, {}, 4};
    // Two nodes cannot cover a board of twelve layers. A search cut short must say Unknown, since
    // a No would claim that every order was ruled out.
    const SolveResult capped = SolveBoard(board, 2);
    EXPECT_EQ(capped.solvable, Solvable::Unknown);
    EXPECT_TRUE(capped.taps.empty());
    EXPECT_NE(SolveBoard(board).solvable, Solvable::Unknown);
}

TEST(LevelSolver, JsonLine) {
    SolveResult yes;
    yes.solvable = Solvable::Yes;
    yes.taps = {3, 0, 7};
    SolveResult no;
    no.solvable = Solvable::No;
    EXPECT_EQ(SolveJsonLine(18, 6, yes), R"({"level":18,"slots":6,"solvable":true,"taps":[3,0,7]})");
    EXPECT_EQ(SolveJsonLine(4, 7, no), R"({"level":4,"slots":7,"solvable":false,"taps":null})");
    // A default result counts as undecided, so "solvable" is null and not false.
    EXPECT_EQ(SolveJsonLine(4, 6, SolveResult{}), R"({"level":4,"slots":6,"solvable":null,"taps":null})");
}

TEST(SolveCommand, RefusesABadLevelAndPrintsOneJsonLine) {
    apptest::RunResult bad = apptest::RunUnwind("solve 0");
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_NE(bad.output.find("LEVEL must be 1 or more"), std::string::npos) << bad.output;
    apptest::RunResult ok = apptest::RunUnwind("solve 3 --json --slots 7");
    ASSERT_EQ(ok.status, 0) << ok.output;
    // The match ends at the opening bracket, so any winning line passes.
    EXPECT_NE(ok.output.find(R"({"level":3,"slots":7,"solvable":true,"taps":[)"), std::string::npos) << ok.output;
}

// The solver's line, tapped through the pointer path of the real level play, wins the level.
TEST(LevelSolver, ItsLineWinsTheRealLevelPlay) {
    for (int level : {8, 18}) {
        BoardPicture board;
        {
            LevelBoards boards("");
            std::string why;
            ASSERT_TRUE(boards.Picture(level, 6, board, why)) << why;
        }
        const SolveResult solved = SolveBoard(board);
        ASSERT_EQ(solved.solvable, Solvable::Yes) << "level " << level;

        constexpr float FRAME = 1.0f / 60.0f;
        auto session = GameSession::Start(
            SessionOptions{apptest::TempDataDir("solver-replay-" + std::to_string(level)), "", nullptr});
        ASSERT_TRUE(session && engine::Camera::main());
        ASSERT_TRUE(session->StepUntilStarted());
        engine::Runtime& rt = session->runtime();
        GamePlayGroup& play = *session->gamePlay();
        rt.StepFrames(3, FRAME);
        // The session has started its own first level by now; this puts the level under test in
        // its place.
        play.StartCreateLevel(level);
        rt.StepFrames(3, FRAME);
        ASSERT_EQ(play.listToiletRolls.size(), board.rolls.size());
        // The solver's taps index board.rolls and are used below on listToiletRolls, so both lists
        // must agree in order and in layers.
        for (size_t i = 0; i < board.rolls.size(); ++i)
            EXPECT_EQ(std::vector<int>(play.listToiletRolls[i]->listColorIDs.begin(),
                                       play.listToiletRolls[i]->listColorIDs.end()),
                      board.rolls[i]);
        for (int tap : solved.taps) {
            // At most 600 frames, ten seconds of play, so a lock that never opens cannot hang the
            // test.
            for (int f = 0; f < 600 && play.IsLockClick(); ++f) rt.Step(FRAME);
            // A level that is over with taps still to come means the line lost on the way.
            ASSERT_FALSE(play.isLevelOver()) << "level " << level;
            ASSERT_EQ(TapRoll(*play.listToiletRolls[static_cast<size_t>(tap)]).target, TapTarget::Roll);
            rt.Step(FRAME);
        }
        for (int f = 0; f < 600 && !play.isLevelOver(); ++f) rt.Step(FRAME);
        rt.StepSeconds(3.0, FRAME);  // the result screen follows the last clear
        // Counted only for the failure message, to tell a lost tray from paper left over.
        int left = 0;
        for (const auto& roll : play.listToiletRolls) left += static_cast<int>(roll->listColorIDs.size());
        EXPECT_TRUE(play.isLevelOver() && play.IsWin())
            << "level " << level << " over " << play.isLevelOver() << " win " << play.IsWin() << " left " << left
            << " moves " << play.moveCount;
        session->Stop();
    }
}
