#pragma once
// The player's switch for the tap buffer: while a tap's timeline holds the board, the latest tap on
// a roll is kept and runs the moment the board lets go. Off, such taps are dropped as they always
// were.
//
//   if (InputBufferSetting::IsOn()) ...      // read at each tap that meets a locked board
//   InputBufferSetting::SetOn(false);        // the settings popup's switch
//
// Policy: on unless the player turned it off; stored in the game's preferences under PREF_KEY as an
// int (0 off, anything else on) and saved with the next preferences Save. A value of another kind
// reads as on.
// Thread: main thread only, like the preferences.
#include <string_view>

namespace Zorvo::InputBufferSetting {

inline constexpr std::string_view PREF_KEY = "Settings.inputBuffer";

bool IsOn();
void SetOn(bool on);

}  // namespace Zorvo::InputBufferSetting
