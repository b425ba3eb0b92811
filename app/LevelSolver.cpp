#include "app/LevelSolver.h"

#include <algorithm>
#include <unordered_set>

#include "gameplay/tray/TrayTally.h"

namespace Zorvo::App {

namespace {

class ExactSearch {
public:
    ExactSearch(const BoardPicture& board, long nodeCap) : m_rolls(board.rolls), m_cap(nodeCap) {
        const size_t n = m_rolls.size();
        int colours = 0;
        for (const auto& layers : m_rolls)
            for (int c : layers) colours = std::max(colours, c + 1);
        for (int c : board.tray) colours = std::max(colours, c + 1);
        m_tray.Reset(board.traySlots, colours);
        for (int c : board.tray)
            if (c >= 0 && m_tray.Land(c) == TrayTally::Landing::Lost) m_startsLost = true;

        // A position's key: the heights in mixed radix. Boards whose positions do not fit in 64
        // bits are refused (Unknown) rather than searched without memory.
        m_height.resize(n);
        m_weight.resize(n);
        uint64_t weight = 1;
        for (size_t i = 0; i < n; ++i) {
            const uint64_t radix = m_rolls[i].size() + 1;
            m_height[i] = static_cast<int>(m_rolls[i].size());
            m_remaining += m_height[i];
            m_weight[i] = weight;
            m_key += weight * static_cast<uint64_t>(m_height[i]);
            if (weight > UINT64_MAX / radix) m_tooLarge = true;
            weight *= radix;
            for (int c : m_rolls[i])
                if (c < 0) m_badColour = true;
        }
        // Equal rolls: the innermost layers two rolls share, so equal remaining stacks are one test.
        m_shared.assign(n * n, 0);
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j) {
                size_t k = 0;
                while (k < m_rolls[i].size() && k < m_rolls[j].size() && m_rolls[i][k] == m_rolls[j][k]) ++k;
                m_shared[i * n + j] = static_cast<int>(k);
            }
        m_line.reserve(static_cast<size_t>(m_remaining));
    }

    SolveResult Run() {
        SolveResult result;
        if (m_tooLarge || m_badColour) return result;
        if (m_startsLost) {
            result.solvable = Solvable::No;
            return result;
        }
        const Outcome outcome = Explore();
        result.nodes = m_nodes;
        if (outcome == Outcome::Capped) return result;
        result.solvable = outcome == Outcome::Won ? Solvable::Yes : Solvable::No;
        if (outcome == Outcome::Won) {
            result.taps = m_line;
            result.trayPressure = ReplayPressure();
        }
        return result;
    }

private:
    enum class Outcome { Won, Lost, Capped };

    int Top(size_t roll) const { return m_rolls[roll][static_cast<size_t>(m_height[roll] - 1)]; }

    // An earlier roll has exactly the same layers left: tapping this one leads to the same play.
    bool RepeatsEarlierRoll(size_t roll) const {
        const size_t n = m_rolls.size();
        for (size_t j = 0; j < roll; ++j)
            if (m_height[j] == m_height[roll] && m_shared[roll * n + j] >= m_height[roll]) return true;
        return false;
    }

    Outcome Explore() {
        if (m_remaining == 0) return Outcome::Won;
        if (m_dead.count(m_key)) return Outcome::Lost;
        // Finishing a triple first, then adding to a colour, then a new one: wins are found sooner;
        // the answer does not depend on the order.
        for (int wanted = TrayRule::TRIPLE - 1; wanted >= 0; --wanted) {
            for (size_t i = 0; i < m_rolls.size(); ++i) {
                if (m_height[i] == 0 || m_tray.count(Top(i)) != wanted || RepeatsEarlierRoll(i)) continue;
                if (++m_nodes > m_cap) return Outcome::Capped;
                const Outcome outcome = Tap(i);
                if (outcome != Outcome::Lost) return outcome;
            }
        }
        m_dead.insert(m_key);
        return Outcome::Lost;
    }

    Outcome Tap(size_t roll) {
        const int colour = Top(roll);
        const TrayTally::Landing how = m_tray.Land(colour);
        Outcome outcome = Outcome::Lost;
        if (how != TrayTally::Landing::Lost) {
            --m_height[roll];
            --m_remaining;
            m_key -= m_weight[roll];
            m_line.push_back(static_cast<int>(roll));
            outcome = Explore();
            if (outcome == Outcome::Won) return outcome;  // the line stays as found
            m_line.pop_back();
            m_key += m_weight[roll];
            ++m_remaining;
            ++m_height[roll];
        }
        m_tray.Undo(colour, how);
        return outcome;
    }

    // The largest fill along the winning line, on a fresh copy of the starting tray.
    int ReplayPressure() const {
        TrayTally tray;
        tray.Reset(m_tray.usableSlots(), m_tray.colours());
        std::vector<int> height;
        height.reserve(m_rolls.size());
        for (const auto& layers : m_rolls) height.push_back(static_cast<int>(layers.size()));
        int peak = 0;
        for (int roll : m_line) {
            const int colour =
                m_rolls[static_cast<size_t>(roll)][static_cast<size_t>(--height[static_cast<size_t>(roll)])];
            const int before = tray.occupied();
            if (tray.Land(colour) == TrayTally::Landing::Triple)
                peak = std::max(peak, before + 1);
            else
                peak = std::max(peak, tray.occupied());
        }
        return peak;
    }

    const std::vector<std::vector<int>>& m_rolls;
    const long m_cap;
    TrayTally m_tray;
    std::vector<int> m_height;
    std::vector<uint64_t> m_weight;
    std::vector<int> m_shared;
    std::vector<int> m_line;
    std::unordered_set<uint64_t> m_dead;
    uint64_t m_key = 0;
    int m_remaining = 0;
    long m_nodes = 0;
    bool m_tooLarge = false;
    bool m_badColour = false;
    bool m_startsLost = false;
};

}  // namespace

SolveResult SolveBoard(const BoardPicture& board, long nodeCap) { return ExactSearch(board, nodeCap).Run(); }

// Proving that a board cannot be won with fewer slots can take far longer than winning it: the
// tighter tries stop early and the line found so far stands.
constexpr long TIGHTER_NODE_CAP = 100'000;

SolveResult SolveWithLeastFill(const BoardPicture& board, long nodeCap) {
    SolveResult best = SolveBoard(board, nodeCap);
    long nodes = best.nodes;
    BoardPicture fewer = board;
    // A triple needs two of its colour held and a slot for the third: fewer slots win no layer.
    for (fewer.traySlots = board.traySlots - 1; best.solvable == Solvable::Yes && fewer.traySlots >= TrayRule::TRIPLE;
         --fewer.traySlots) {
        SolveResult tighter = SolveBoard(fewer, std::min(nodeCap, TIGHTER_NODE_CAP));
        nodes += tighter.nodes;
        if (tighter.solvable != Solvable::Yes) break;
        best = std::move(tighter);
    }
    best.nodes = nodes;
    return best;
}

SolveResult SolveAfterTap(const BoardPicture& board, int roll, long nodeCap) {
    BoardPicture after = board;
    auto& layers = after.rolls.at(static_cast<size_t>(roll));
    if (layers.empty()) return {};
    // The layer joins the tray's colours: the search starts by landing them.
    after.tray.push_back(layers.back());
    layers.pop_back();
    return ExactSearch(after, nodeCap).Run();
}

}  // namespace Zorvo::App
