#pragma once
// Where a run of the game stands, as plain values a replay and its recording can be compared by:
// every roll's colours and layers in board order, the tray slot by slot, the last level's result
// and the player record as it would be saved.
#include <string>
#include <vector>

namespace Zorvo {
class GamePlayGroup;
}

namespace Zorvo::App {

struct PlayEndState {
    static constexpr int FREE_SLOT = -1;
    static constexpr int LOCKED_SLOT = -2;

    std::vector<std::vector<int>> rollColors;  // each roll's colours left (ToiletRoll::listColorIDs)
    std::vector<std::vector<int>> rollLayers;  // each roll's layer colours (ToiletRoll::listLayerColorIDs)
    std::vector<int> tray;                     // a colour, FREE_SLOT or LOCKED_SLOT per slot
    std::string result;                        // "win", "loss", or "none" before any level ended
    int moves = 0;                             // taps accepted in the level on the board
    std::string player;                        // the PlayerSecret record as JSON
};

PlayEndState CapturePlayEndState(const GamePlayGroup& play, std::string result);

}  // namespace Zorvo::App
