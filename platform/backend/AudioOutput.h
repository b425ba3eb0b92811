#pragma once
// The sound device: SDL audio, the game's cues synthesised once when it opens, mixed on SDL's audio
// thread.
//
// Usage:   auto audio = AudioOutput::Open(); if (audio) cues.SetPlayer(audio.get());
// Policy:  at most MAX_VOICES cues sound at once; a cue beyond that replaces the oldest. A machine
//          without a sound device (CI, a headless box, SDL_AUDIODRIVER=dummy) is not an error: Open
//          says so in one info line and returns null, and the game plays silently.
// Thread:  Open, Play and the destructor on the main thread; the mixing runs on SDL's audio thread,
//          the voices shared under SDL's device lock.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/sound/SoundCue.h"

namespace engine::backend {

class AudioOutput : public Zorvo::ISoundPlayer {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr size_t MAX_VOICES = 8;

    static std::unique_ptr<AudioOutput> Open();
    ~AudioOutput() override;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    void Play(Zorvo::SoundCue cue) override;

    // Fills `out` with the voices now sounding and moves them on (the audio thread's work, callable
    // from a test on a closed output).
    void Mix(int16_t* out, size_t samples);
    size_t soundingVoices() const;

private:
    AudioOutput();
    struct Voice {
        const std::vector<int16_t>* clip = nullptr;
        size_t position = 0;
    };
    std::array<std::vector<int16_t>, Zorvo::SOUND_CUE_COUNT> m_Clips;
    std::array<Voice, MAX_VOICES> m_Voices{};
    size_t m_NextVoice = 0;
    uint32_t m_Device = 0;

    friend std::unique_ptr<AudioOutput> MakeSilentAudioOutputForTest();
};

// The mixer without a device, for tests.
std::unique_ptr<AudioOutput> MakeSilentAudioOutputForTest();

}  // namespace engine::backend
