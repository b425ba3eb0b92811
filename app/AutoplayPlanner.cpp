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

int ChooseTap(const BoardPicture& board, int lookAhead) {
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
    return chosen;
}

}  // namespace Zorvo::App
