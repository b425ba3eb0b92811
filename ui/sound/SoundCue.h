#pragma once
// The game's short sound effects and the one thing that plays them.
//
// Usage:   SoundCues (ui/sound) decides from the game's state which cue sounds when and hands it to
//          the player set on it; the window's audio output (platform/backend) is that player, so a
//          run without a window or without a sound device plays nothing and needs nothing.
// Policy:  a cue is fire-and-forget; a player drops a cue it cannot play, it never blocks or throws.
// Thread:  main thread.
#include <cstdint>

namespace Zorvo {

enum class SoundCue : uint8_t { Tap, Land, Triple, Win, Lose, Button, Warning };
inline constexpr int SOUND_CUE_COUNT = 7;

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void Play(SoundCue cue) = 0;
};

}  // namespace Zorvo
