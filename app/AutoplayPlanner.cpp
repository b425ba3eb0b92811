#include "app/AutoplayPlanner.h"

#include <algorithm>
#include <limits>

#include "gameplay/tray/TrayTally.h"

namespace Zorvo::App {

namespace {

constexpr long WIN = 1000000;
constexpr long LOSS = -1000000;

// Tapping a roll lowers its height by one; taking the tap back raises it again. Nothing is copied
// or allocated per node.
class Search {
public:
    explicit Search(const BoardPicture& board) : m_board(board) {
        int colours = 0;
        for (const auto& layers : board.rolls)
            for (int c : layers) colours = std::max(colours, c + 1);
        for (int c : board.tray) colours = std::max(colours, c + 1);
        m_height.reserve(board.rolls.size());
        for (const auto& layers : board.rolls) {
            m_height.push_back(static_cast<int>(layers.size()));
            m_remaining += static_cast<int>(layers.size());
        }
        m_tray.Reset(board.traySlots, colours);
        for (int c : board.tray)
            if (c >= 0) m_tray.Land(c);
    }

    size_t rollCount() const { return m_height.size(); }
    bool HasPaper(size_t roll) const { return m_height[roll] > 0; }
    int Top(size_t roll) const { return m_board.rolls[roll][static_cast<size_t>(m_height[roll] - 1)]; }
    const TrayTally& tray() const { return m_tray; }

    // The value of tapping `roll` now and looking `depth` taps further.
    long ValueOfTap(size_t roll, int depth) {
        const int colour = Top(roll);
        --m_height[roll];
        --m_remaining;
        const TrayTally::Landing how = m_tray.Land(colour);
        const long value = how == TrayTally::Landing::Lost ? LOSS : Value(depth);
        m_tray.Undo(colour, how);
        ++m_remaining;
        ++m_height[roll];
        return value;
    }

private:
    long Value(int depth) {
        if (m_remaining == 0) return WIN;
        if (depth == 0) return Heuristic();
        long best = LOSS;
        for (size_t i = 0; i < m_height.size(); ++i) {
            if (!HasPaper(i)) continue;
            long value = ValueOfTap(i, depth - 1);
            // Sooner wins and later losses are better.
            if (value >= WIN / 2) value -= 1;
            best = std::max(best, value);
        }
        return best;
    }

    // How promising a position is: room in the tray, and pairs that the board can finish soon.
    long Heuristic() const {
        long score = -40L * m_tray.occupied();
        for (size_t i = 0; i < m_height.size(); ++i) {
            if (!HasPaper(i)) continue;
            const int inTray = m_tray.count(Top(i));
            score += inTray == 2 ? 30 : inTray == 1 ? 10 : 0;
        }
        return score;
    }

    const BoardPicture& m_board;
    std::vector<int> m_height;
    TrayTally m_tray;
    int m_remaining = 0;
};

}  // namespace

TapChoice ChooseRankedTap(const BoardPicture& board, int lookAhead) {
    Search search(board);
    // Ranked by: the look-ahead finds no forced loss, then the greedy order (a pair, a single, a new
    // colour), then how good the look-ahead's position is.
    int chosen = -1;
    long bestRank[3] = {std::numeric_limits<long>::min(), 0, 0};
    for (size_t i = 0; i < search.rollCount(); ++i) {
        if (!search.HasPaper(i)) continue;
        const int inTray = search.tray().count(search.Top(i));
        const long value = search.ValueOfTap(i, lookAhead - 1);
        long rank[3] = {value > LOSS / 2 ? 1 : 0, inTray == 2 ? 2 : inTray == 1 ? 1 : 0, value};
        if (std::lexicographical_compare(bestRank, bestRank + 3, rank, rank + 3)) {
            std::copy(rank, rank + 3, bestRank);
            chosen = static_cast<int>(i);
        }
    }
    return {chosen, chosen >= 0 && bestRank[0] == 1};
}

int ChooseTap(const BoardPicture& board, int lookAhead) { return ChooseRankedTap(board, lookAhead).roll; }

int ChooseGreedyTap(const BoardPicture& board) {
    std::vector<int> counts;
    for (int c : board.tray) {
        if (c < 0) continue;
        if (static_cast<size_t>(c) >= counts.size()) counts.resize(static_cast<size_t>(c) + 1, 0);
        ++counts[static_cast<size_t>(c)];
    }
    int chosen = -1, chosenCount = -1;
    for (size_t i = 0; i < board.rolls.size(); ++i) {
        if (board.rolls[i].empty()) continue;
        const size_t top = static_cast<size_t>(board.rolls[i].back());
        const int inTray = top < counts.size() ? counts[top] : 0;
        if (inTray > chosenCount) {
            chosen = static_cast<int>(i);
            chosenCount = inTray;
        }
    }
    return chosen;
}

}  // namespace Zorvo::App
