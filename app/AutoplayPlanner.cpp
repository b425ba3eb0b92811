#include "app/AutoplayPlanner.h"

#include <algorithm>
#include <limits>

namespace Zorvo::App {

namespace {

constexpr long WIN = 1000000;
constexpr long LOSS = -1000000;

struct State {
    std::vector<std::vector<int>> rolls;
    std::vector<int> counts;  // per colour, in the tray
    int occupied = 0;
    int capacity = 0;
    int remaining = 0;  // layers left on the board
};

int& CountOf(State& s, int color) {
    if (static_cast<size_t>(color) >= s.counts.size()) s.counts.resize(static_cast<size_t>(color) + 1, 0);
    return s.counts[static_cast<size_t>(color)];
}

// Applies a tap; false when it fills the tray without a triple (the level is lost).
bool Tap(State& s, size_t roll) {
    int color = s.rolls[roll].back();
    s.rolls[roll].pop_back();
    --s.remaining;
    int& n = CountOf(s, color);
    ++n;
    ++s.occupied;
    if (n == 3) {
        n = 0;
        s.occupied -= 3;
    }
    return s.occupied < s.capacity;
}

// How promising a position is: room in the tray, and pairs that the board can finish soon.
long Heuristic(const State& s) {
    long score = -40L * s.occupied;
    for (const auto& layers : s.rolls) {
        if (layers.empty()) continue;
        int top = layers.back();
        int inTray = static_cast<size_t>(top) < s.counts.size() ? s.counts[static_cast<size_t>(top)] : 0;
        score += inTray == 2 ? 30 : inTray == 1 ? 10 : 0;
    }
    return score;
}

long Search(const State& s, int depth) {
    if (s.remaining == 0) return WIN;
    if (depth == 0) return Heuristic(s);
    long best = LOSS;
    for (size_t i = 0; i < s.rolls.size(); ++i) {
        if (s.rolls[i].empty()) continue;
        State next = s;
        long value = Tap(next, i) ? Search(next, depth - 1) : LOSS;
        // Sooner wins and later losses are better.
        if (value >= WIN / 2) value -= 1;
        best = std::max(best, value);
    }
    return best;
}

}  // namespace

int ChooseTap(const BoardPicture& board, int lookAhead) {
    State start;
    start.rolls = board.rolls;
    start.capacity = board.traySlots;
    for (int c : board.tray) {
        if (c < 0) continue;
        ++CountOf(start, c);
        ++start.occupied;
    }
    for (const auto& layers : start.rolls) start.remaining += static_cast<int>(layers.size());

    // Ranked by: the look-ahead finds no forced loss, then the greedy order (a pair, a single, a new
    // colour), then how good the look-ahead's position is.
    int chosen = -1;
    long bestRank[3] = {std::numeric_limits<long>::min(), 0, 0};
    for (size_t i = 0; i < start.rolls.size(); ++i) {
        if (start.rolls[i].empty()) continue;
        int color = start.rolls[i].back();
        int inTray = static_cast<size_t>(color) < start.counts.size() ? start.counts[static_cast<size_t>(color)] : 0;
        State next = start;
        long value = Tap(next, i) ? Search(next, lookAhead - 1) : LOSS;
        long rank[3] = {value > LOSS / 2 ? 1 : 0, inTray == 2 ? 2 : inTray == 1 ? 1 : 0, value};
        if (std::lexicographical_compare(bestRank, bestRank + 3, rank, rank + 3)) {
            std::copy(rank, rank + 3, bestRank);
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}

}  // namespace Zorvo::App
