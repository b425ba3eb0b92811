#pragma once
// The player's settings of the settings popup, kept in the plain store (the hub's DataNormal) beside
// the game's other flags.
//
// Usage:   GameSettings::SoundOn() where a sound would play; the popup flips them with the setters,
//          which save at once (a setting is changed rarely and must survive a crash right after).
// Policy:  int 1 / 0 under the keys below, default on; any other stored number reads as on unless it is 0.
//          Without a services hub (tools, some tests) the engine's preferences are used directly:
//          the same store, the same keys.
// Failure: a failing save is the store's log line; the value stays set for this run.
// Thread:  main thread.
#include <string_view>

namespace Zorvo::GameSettings {

inline constexpr std::string_view SOUND_KEY = "Settings.Sound";
// Read by the level play: the latest tap made while the board is locked runs when the lock lifts.
inline constexpr std::string_view INPUT_BUFFER_KEY = "Settings.InputBuffer";

bool SoundOn();
void SetSoundOn(bool on);
bool InputBufferOn();
void SetInputBufferOn(bool on);

}  // namespace Zorvo::GameSettings
