/*
 * Turns cue requests into voices, each a clip pointer with a read position, and sums them into
 * 16-bit mono samples. Play fills voices on the caller's thread, while the device callback runs
 * Mix to advance and free them. The clips are finished in the constructor and not changed
 * afterwards, so voices can point into them without copying.
 */
#include "platform/backend/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/backend/SoundSynth.h"
#include "platform/engine/Log.h"

namespace engine::backend {

namespace {

void MixCallback(void* user, Uint8* stream, int bytes) {
    static_cast<AudioOutput*>(user)->Mix(reinterpret_cast<int16_t*>(stream),
                                         static_cast<size_t>(bytes) / sizeof(int16_t));
}

void SaySilent(const std::string& why) { Log::Info("sound: no sound device (" + why + "), the game plays silently"); }

}  // namespace

AudioOutput::AudioOutput() {
    // Clips are stored under the cue's enum value, which Play uses directly as the index.
    for (int i = 0; i < Zorvo::SOUND_CUE_COUNT; ++i)
        m_Clips[static_cast<size_t>(i)] = SynthesizeCue(static_cast<Zorvo::SoundCue>(i), SAMPLE_RATE);
}

std::unique_ptr<AudioOutput> MakeSilentAudioOutputForTest() { return std::unique_ptr<AudioOutput>(new AudioOutput()); }

std::unique_ptr<AudioOutput> AudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SaySilent(SDL_GetError());
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    const std::string_view name = driver ? driver : "";
    // SDL's stand-in drivers open fine but nobody hears them.
    if (name.empty() || name == "dummy" || name == "disk") {
        SaySilent(name.empty() ? std::string("no audio driver") : "driver " + std::string(name));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<AudioOutput> out(new AudioOutput());
    SDL_AudioSpec want{};
    want.freq = SAMPLE_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &MixCallback;
    want.userdata = out.get();
    SDL_AudioSpec have{};
    // The final 0 forbids format changes, so SDL converts if the hardware differs and Mix can rely
    // on 16-bit mono.
    out->m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->m_Device == 0) {
        SaySilent(SDL_GetError());
        // The destructor quits audio only for an open device, so this path has to balance the init
        // itself.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; the callback starts running here.
    SDL_PauseAudioDevice(out->m_Device, 0);
    return out;
}

AudioOutput::~AudioOutput() {
    if (m_Device != 0) {
        // Closing first stops the callback before the clips and voices it reads are destroyed.
        SDL_CloseAudioDevice(m_Device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioOutput::Play(Zorvo::SoundCue cue) {
    const size_t index = static_cast<size_t>(cue);
    // Empty clips are refused because Mix reads a sample before it checks the length.
    if (index >= m_Clips.size() || m_Clips[index].empty()) return;
    if (m_Device != 0) SDL_LockAudioDevice(m_Device);
    // A free voice if there is one, else the oldest started.
    size_t slot = m_NextVoice;
    for (size_t i = 0; i < MAX_VOICES; ++i)
        if (!m_Voices[i].clip) {
            slot = i;
            break;
        }
    m_Voices[slot] = Voice{&m_Clips[index], 0};
    m_NextVoice = (slot + 1) % MAX_VOICES;
    if (m_Device != 0) SDL_UnlockAudioDevice(m_Device);
}

void AudioOutput::Mix(int16_t* out, size_t samples) {
    for (size_t i = 0; i < samples; ++i) {
        int sum = 0;
        for (Voice& v : m_Voices) {
            if (!v.clip) continue;
            sum += (*v.clip)[v.position];
            if (++v.position >= v.clip->size()) v = Voice{};
        }
        // Two samples of 20000 sum to 40000 and are held at 32767 instead of wrapping to a
        // negative value. With no voices, zeros are written.
        out[i] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
    }
}

size_t AudioOutput::soundingVoices() const {
    return static_cast<size_t>(std::count_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return v.clip; }));
}

}  // namespace engine::backend
