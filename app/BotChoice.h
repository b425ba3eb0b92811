#pragma once
// The autoplay bot's view of the live board: the planner's plain picture of it, and the roll it
// would tap next. Shared by the bot, screenshots and tests so they all play the same way.
#include <vector>

#include "app/AutoplayPlanner.h"

namespace Zorvo {
class GamePlayGroup;
class ToiletRoll;
}  // namespace Zorvo

namespace Zorvo::App {

// The rolls that still have paper (collected into `rolls`, in board order) and the tray's colours.
// With `keepEmpty` every roll of the board is there, the done ones without layers, so indices
// stay those of the board for the whole level.
BoardPicture PictureOf(const GamePlayGroup& play, std::vector<ToiletRoll*>& rolls, bool keepEmpty = false);

// The roll the bot taps next, or null when no roll has paper left.
ToiletRoll* ChooseRoll(const GamePlayGroup& play);

}  // namespace Zorvo::App
