#pragma once
// The game's sound effects, made by code at start instead of shipped as files: each cue is a short
// mono clip of a few tones with an attack / decay envelope (a click for a button, a rising run for
// a win, a falling one for a loss).
//
// Usage:   SynthesizeCue(cue, sampleRate) once per cue when the audio output opens.
// Policy:  signed 16-bit samples, peak at most SYNTH_PEAK (room to mix a few at once), the clip
//          starts and ends at silence (no click), at most MAX_CUE_SECONDS long.
// Thread:  any (pure).
#include <cstdint>
#include <vector>

#include "ui/sound/SoundCue.h"

namespace engine::backend {

inline constexpr int16_t SYNTH_PEAK = 9000;
inline constexpr float MAX_CUE_SECONDS = 0.8f;

std::vector<int16_t> SynthesizeCue(Zorvo::SoundCue cue, int sampleRate);

}  // namespace engine::backend
