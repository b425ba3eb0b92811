#include "app/BotPlayer.h"

#include "app/BotChoice.h"
#include "app/LevelSolver.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ToiletRoll.h"

namespace Zorvo::App {

void BotPlayer::LevelStarted(int level) {
    m_level = level;
    m_line.clear();
}

void BotPlayer::LevelEnded(int level, bool won) {
    m_lostLevel = won ? 0 : level;
    m_line.clear();
}

bool BotPlayer::TakeSolversLine(const BoardPicture& board) {
    const SolveResult solved = SolveBoard(board);
    if (solved.solvable != Solvable::Yes) return false;
    m_line.assign(solved.taps.rbegin(), solved.taps.rend());
    return true;
}

int BotPlayer::PlayLine() {
    const int next = m_line.back();
    m_line.pop_back();
    return next;
}

int BotPlayer::Choose(const BoardPicture& board, bool firstTap) {
    std::vector<int> withPaper;
    for (size_t i = 0; i < board.rolls.size(); ++i)
        if (!board.rolls[i].empty()) withPaper.push_back(static_cast<int>(i));
    if (withPaper.empty()) return -1;

    // A line whose next roll is done no longer belongs to this board.
    if (!m_line.empty() && board.rolls[static_cast<size_t>(m_line.back())].empty()) m_line.clear();
    if (m_line.empty() && firstTap && (m_bot == Bot::Solver || (m_bot == Bot::Lookahead && m_lostLevel == m_level)))
        TakeSolversLine(board);
    if (!m_line.empty()) return PlayLine();

    switch (m_bot) {
        case Bot::Greedy: return ChooseGreedyTap(board);
        case Bot::Random: return withPaper[m_random() % withPaper.size()];
        case Bot::Solver: return ChooseTap(board);  // not winnable: the look-ahead plays it out
        case Bot::Lookahead: break;
    }
    const TapChoice choice = ChooseRankedTap(board);
    // The look-ahead sees only a few taps: a tap it finds safe can still bury what the tray needs.
    const bool loses = !choice.safe || SolveAfterTap(board, choice.roll).solvable == Solvable::No;
    if (loses && TakeSolversLine(board)) return PlayLine();
    return choice.roll;
}

ToiletRoll* BotPlayer::Next(const GamePlayGroup& play) {
    std::vector<ToiletRoll*> rolls;
    const int index = Choose(PictureOf(play, rolls, true), play.moveCount == 0);
    return index < 0 ? nullptr : rolls[static_cast<size_t>(index)];
}

}  // namespace Zorvo::App
