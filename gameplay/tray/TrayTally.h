#pragma once
// The tray's rule on counts, shared by the level play and every search over boards (the autoplay
// bot, the solver) so that they cannot disagree: a colour that reaches three in the tray clears,
// and the level is lost when every usable slot holds a colour and no colour is there three times.
//
// TrayTally plays that rule on colour counts alone. Where a colour sits in the row never changes
// an outcome (equal colours always stand together), so a tally is the whole tray for a search.
// It applies a landing and takes it back exactly, so a search can walk a board in place.
// Not thread-safe; one tally per search.
#include <cstdint>
#include <vector>

namespace Zorvo {

namespace TrayRule {

inline constexpr int TRIPLE = 3;

// `count` of one colour in the tray, after a landing.
constexpr bool ClearsTriple(int count) { return count >= TRIPLE; }

// The level is lost: every usable slot is taken and no triple is there to clear.
constexpr bool IsOver(int occupied, int usableSlots, bool anyTriple) { return occupied >= usableSlots && !anyTriple; }

}  // namespace TrayRule

class TrayTally {
public:
    enum class Landing : uint8_t { Kept, Triple, Lost };

    // Empty, with `usableSlots` slots (the locked one excluded) and colours 0..colours-1.
    void Reset(int usableSlots, int colours) {
        m_usable = usableSlots;
        m_occupied = 0;
        m_counts.assign(static_cast<size_t>(colours > 0 ? colours : 0), 0);
    }

    // A colour lands in the tray. Lost leaves the tray full; Undo still takes it back.
    Landing Land(int colour) {
        int& n = m_counts[static_cast<size_t>(colour)];
        ++n;
        ++m_occupied;
        if (TrayRule::ClearsTriple(n)) {
            n -= TrayRule::TRIPLE;
            m_occupied -= TrayRule::TRIPLE;
            return Landing::Triple;
        }
        return TrayRule::IsOver(m_occupied, m_usable, false) ? Landing::Lost : Landing::Kept;
    }

    // Takes back the last landing of `colour`, which ended as `how`.
    void Undo(int colour, Landing how) {
        int& n = m_counts[static_cast<size_t>(colour)];
        if (how == Landing::Triple) {
            n += TrayRule::TRIPLE;
            m_occupied += TrayRule::TRIPLE;
        }
        --n;
        --m_occupied;
    }

    // How many of `colour` the tray holds; 0 for a colour outside the tally.
    int count(int colour) const {
        return colour >= 0 && static_cast<size_t>(colour) < m_counts.size() ? m_counts[static_cast<size_t>(colour)] : 0;
    }
    int occupied() const { return m_occupied; }
    int usableSlots() const { return m_usable; }
    int colours() const { return static_cast<int>(m_counts.size()); }

private:
    std::vector<int> m_counts;
    int m_occupied = 0;
    int m_usable = 0;
};

}  // namespace Zorvo
