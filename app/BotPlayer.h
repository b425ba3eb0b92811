#pragma once
// The autoplay bot's player, as chosen with --bot: the look-ahead (default), plain greedy, the
// exact solver's line, or random taps. The default plays the look-ahead's choice unless the
// look-ahead sees no safe tap or the exact search proves its choice loses; then it plays the
// solver's line for the rest of the level. On a retry of a level it lost it plays the solver's
// line from the first tap. So a level winnable from the start is never lost by the default.
//
// Usage: LevelStarted() before each level's first tap, Next() (or Choose() on a picture) for every
// tap, LevelEnded() with the result. Main thread; one player per run.
#include <cstdint>
#include <random>
#include <vector>

#include "app/AutoplayPlanner.h"
#include "app/CommandLine.h"

namespace Zorvo {
class GamePlayGroup;
class ToiletRoll;
}  // namespace Zorvo

namespace Zorvo::App {

class BotPlayer {
public:
    BotPlayer(Bot bot, uint32_t seed) : m_bot(bot), m_random(seed) {}

    void LevelStarted(int level);
    void LevelEnded(int level, bool won);
    // The roll to tap next, or null when no roll has paper left.
    ToiletRoll* Next(const GamePlayGroup& play);
    // The same on a picture that keeps every roll of the board in its place (empty ones too):
    // an index in `board.rolls`, -1 when no roll has paper. `firstTap`: no tap of this level yet.
    int Choose(const BoardPicture& board, bool firstTap);

private:
    // Solves the board as it stands; true, with the line kept, when it can be won.
    bool TakeSolversLine(const BoardPicture& board);
    int PlayLine();

    Bot m_bot;
    std::mt19937 m_random;
    std::vector<int> m_line;  // the solver's taps still to play, next one last
    int m_level = 0;
    int m_lostLevel = 0;  // the last level lost, 0 for none
};

}  // namespace Zorvo::App
