#include "app/BotPlayer.h"

#include <algorithm>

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

bool BotPlayer::TakeSolversLine(const GamePlayGroup& play) {
    std::vector<ToiletRoll*> rolls;
    const SolveResult solved = SolveBoard(PictureOf(play, rolls));
    if (solved.solvable != Solvable::Yes) return false;
    m_line.clear();
    for (auto it = solved.taps.rbegin(); it != solved.taps.rend(); ++it)
        m_line.push_back(rolls[static_cast<size_t>(*it)]);
    return true;
}

ToiletRoll* BotPlayer::Next(const GamePlayGroup& play) {
    std::vector<ToiletRoll*> rolls;
    const BoardPicture picture = PictureOf(play, rolls);
    if (rolls.empty()) return nullptr;

    const bool lineStillFits = !m_line.empty() && std::find(rolls.begin(), rolls.end(), m_line.back()) != rolls.end();
    if (!lineStillFits) m_line.clear();
    if (m_line.empty()) {
        const bool fromTheStart = m_bot == Bot::Solver || (m_bot == Bot::Lookahead && m_lostLevel == m_level);
        const bool firstTap = play.moveCount == 0;
        if (fromTheStart && firstTap) TakeSolversLine(play);
    }
    if (!m_line.empty()) {
        ToiletRoll* next = m_line.back();
        m_line.pop_back();
        return next;
    }

    int index = -1;
    switch (m_bot) {
        case Bot::Greedy: index = ChooseGreedyTap(picture); break;
        case Bot::Random: index = static_cast<int>(m_random() % rolls.size()); break;
        case Bot::Solver:  // the board could not be solved: the look-ahead plays it out
        case Bot::Lookahead: {
            const TapChoice choice = ChooseRankedTap(picture);
            index = choice.roll;
            // The look-ahead sees only a few taps: a tap it finds safe can still bury what the tray
            // needs. Its choice stands unless the exact search proves it loses.
            const bool loses =
                !choice.safe || (choice.roll >= 0 && SolveAfterTap(picture, choice.roll).solvable == Solvable::No);
            if (loses && m_bot == Bot::Lookahead && TakeSolversLine(play)) {
                ToiletRoll* next = m_line.back();
                m_line.pop_back();
                return next;
            }
            break;
        }
    }
    return index < 0 ? nullptr : rolls[static_cast<size_t>(index)];
}

}  // namespace Zorvo::App
