#pragma once
// The undo history's records. A step is either a move (one colour from a roll into a tray slot) or
// a shuffle (every roll's colours as they were before it).
#include <cstdint>
#include <vector>

#include "platform/engine/Object.h"

namespace Zorvo {

class ToiletRoll;

struct MoveStep {
    int32_t colorID = 0;           // the colour that left the roll
    engine::Ref<ToiletRoll> roll;  // the roll it left
    int32_t slotIndex = -1;        // the tray slot that received it; -1 when there was no tray
};

struct ShuffleStep {
    // Per roll in board order, a copy of its colours (innermost first) before the shuffle.
    std::vector<std::vector<int32_t>> mapColorIDs;
};

struct Step {
    bool isShuffle = false;
    ShuffleStep shuffleStep;  // when isShuffle
    MoveStep moveStep;        // otherwise
};

}  // namespace Zorvo
