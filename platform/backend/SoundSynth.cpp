/*
 * Builds a cue by summing its tones, swept sine or square waves from fixed tables, into a float
 * buffer, then cuts that to the length limit and converts it to 16-bit samples. TonesOf picks the
 * tones, AddTone mixes each in at its own start time, and SynthesizeCue scales the sum.
 */
#include "platform/backend/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace engine::backend {

namespace {

// One tone of a cue: starts `at` seconds in, sweeps from `fromHz` to `toHz` over `seconds`.
struct Tone {
    float at;
    float seconds;
    float fromHz;
    float toHz;
    float gain;   // of SYNTH_PEAK
    bool square;  // brighter, for clicks
};

constexpr float ATTACK_SECONDS = 0.004f;

void AddTone(std::vector<float>& out, int rate, const Tone& t) {
    const size_t start = static_cast<size_t>(t.at * static_cast<float>(rate));
    const size_t count = static_cast<size_t>(t.seconds * static_cast<float>(rate));
    // The buffer only grows, filled with silence, and samples are added to it, so overlapping
    // tones mix in any order.
    if (out.size() < start + count) out.resize(start + count, 0.0f);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(count);
        const float hz = t.fromHz + (t.toHz - t.fromHz) * u;
        // Phase is accumulated because the pitch changes with each sample; computing it from time
        // and the current pitch alone would bend the sweep.
        phase += 2.0 * std::numbers::pi * hz / rate;
        const float s = static_cast<float>(std::sin(phase));
        const float wave = t.square ? (s >= 0 ? 0.8f : -0.8f) : s;
        const float sec = static_cast<float>(i) / static_cast<float>(rate);
        // Rises from 0 over the first 4 ms, about 176 samples at 44100 Hz, so the tone starts
        // without a click.
        const float attack = std::min(1.0f, sec / ATTACK_SECONDS);
        // Exponential decay to silence at the tone's end, then a linear fade so the end is exact zero.
        const float decay = std::exp(-4.0f * u) * (1.0f - u);
        out[start + i] += wave * attack * decay * t.gain;
    }
}

std::span<const Tone> TonesOf(Zorvo::SoundCue cue) {
    using Zorvo::SoundCue;
    // Static storage keeps the returned span valid after the function ends.
    static constexpr Tone tap[] = {{0.0f, 0.06f, 900, 600, 0.8f, false}};
    static constexpr Tone land[] = {{0.0f, 0.09f, 320, 180, 0.9f, false}};
    static constexpr Tone triple[] = {{0.0f, 0.10f, 660, 660, 0.6f, false},
                                      {0.07f, 0.10f, 880, 880, 0.6f, false},
                                      {0.14f, 0.18f, 1320, 1320, 0.6f, false}};
    // Neighbouring tones overlap by 0.03 s. The last ends at 0.76 s, inside MAX_CUE_SECONDS; a
    // longer cue would be cut off before its fade finished.
    static constexpr Tone win[] = {{0.0f, 0.15f, 523, 523, 0.6f, false},
                                   {0.12f, 0.15f, 659, 659, 0.6f, false},
                                   {0.24f, 0.15f, 784, 784, 0.6f, false},
                                   {0.36f, 0.40f, 1047, 1047, 0.7f, false}};
    static constexpr Tone lose[] = {{0.0f, 0.20f, 392, 370, 0.6f, false},
                                    {0.18f, 0.20f, 330, 311, 0.6f, false},
                                    {0.36f, 0.40f, 262, 200, 0.7f, false}};
    static constexpr Tone button[] = {{0.0f, 0.04f, 1500, 1200, 1.0f, true}};
    static constexpr Tone warning[] = {{0.0f, 0.12f, 740, 740, 0.6f, true}, {0.16f, 0.12f, 740, 740, 0.6f, true}};
    auto list = [](const auto& a) { return std::span<const Tone>(a); };
    switch (cue) {
        case SoundCue::Tap: return list(tap);
        case SoundCue::Land: return list(land);
        case SoundCue::Triple: return list(triple);
        case SoundCue::Win: return list(win);
        case SoundCue::Lose: return list(lose);
        case SoundCue::Button: return list(button);
        case SoundCue::Warning: return list(warning);
    }
    // A value outside the enum has no tones and ends up as an empty clip.
    return {};
}

}  // namespace

std::vector<int16_t> SynthesizeCue(Zorvo::SoundCue cue, int sampleRate) {
    std::vector<float> mix;
    if (sampleRate <= 0) return {};
    for (const Tone& t : TonesOf(cue)) AddTone(mix, sampleRate, t);
    const size_t cap = static_cast<size_t>(MAX_CUE_SECONDS * static_cast<float>(sampleRate));
    if (mix.size() > cap) mix.resize(cap);
    std::vector<int16_t> out(mix.size());
    // Clamping comes before scaling, so overlapping tones that sum past 1 flatten at SYNTH_PEAK
    // instead of exceeding it.
    for (size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(mix[i], -1.0f, 1.0f) * SYNTH_PEAK);
    return out;
}

}  // namespace engine::backend
