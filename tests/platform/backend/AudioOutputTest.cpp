/*
 * Tests the sound cues as 16-bit samples, without needing an audio device. SynthesizeCue gives the
 * clip of a cue, and the mixer test uses that same clip to work out what AudioOutput::Mix has to
 * write. The last test checks that Open gives no output under SDL's dummy driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/backend/AudioOutput.h"
#include "platform/backend/SoundSynth.h"

using namespace engine::backend;
using Zorvo::SoundCue;

namespace {

TEST(SoundSynth, EveryCueIsAShortClipThatStartsAndEndsSilentWithinItsPeak) {
    constexpr int RATE = 22050;
    for (int i = 0; i < Zorvo::SOUND_CUE_COUNT; ++i) {
        SCOPED_TRACE(i);
        const std::vector<int16_t> clip = SynthesizeCue(static_cast<SoundCue>(i), RATE);
        // 22050 / 100 is 220 samples, so a clip must last longer than about a hundredth of a
        // second.
        ASSERT_GT(clip.size(), static_cast<size_t>(RATE / 100));
        EXPECT_LE(clip.size(), static_cast<size_t>(MAX_CUE_SECONDS * RATE));
        EXPECT_LT(std::abs(clip.front()), 200);
        EXPECT_LT(std::abs(clip.back()), 200);
        int peak = 0;
        for (int16_t s : clip) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LE(peak, SYNTH_PEAK);
        EXPECT_GT(peak, SYNTH_PEAK / 4) << "audible";
    }
}

TEST(SoundSynth, CuesSoundDifferent) {
    const auto win = SynthesizeCue(SoundCue::Win, 22050);
    const auto lose = SynthesizeCue(SoundCue::Lose, 22050);
    const auto tap = SynthesizeCue(SoundCue::Tap, 22050);
    EXPECT_NE(win, lose);
    EXPECT_LT(tap.size(), win.size());
}

TEST(AudioOutputMix, AVoiceIsMixedToItsEndAndVoicesAddUpWithoutWrapping) {
    auto out = MakeSilentAudioOutputForTest();
    const auto clip = SynthesizeCue(SoundCue::Win, AudioOutput::SAMPLE_RATE);
    out->Play(SoundCue::Win);
    std::vector<int16_t> buffer(clip.size());
    out->Mix(buffer.data(), buffer.size());
    EXPECT_EQ(buffer, clip);
    EXPECT_EQ(out->soundingVoices(), 0u);

    // Many loud voices at once clip at the sample range instead of wrapping round.
    for (size_t i = 0; i < AudioOutput::MAX_VOICES + 3; ++i) out->Play(SoundCue::Win);
    // The three plays beyond the limit do not raise the count, so the mix below is the same clip
    // added MAX_VOICES times.
    EXPECT_EQ(out->soundingVoices(), AudioOutput::MAX_VOICES);
    // The buffer still holds the first mix. Mix has to overwrite it, as adding to the old samples
    // would break the exact comparison.
    out->Mix(buffer.data(), buffer.size());
    for (size_t i = 0; i < clip.size(); ++i) {
        const long expected =
            std::clamp(static_cast<long>(clip[i]) * static_cast<long>(AudioOutput::MAX_VOICES), -32768L, 32767L);
        ASSERT_EQ(buffer[i], expected) << "sample " << i;
    }
}

TEST(AudioOutputOpen, WithTheDummyDriverThereIsNoDeviceAndNoError) {
    // The final 1 replaces a value that is already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(AudioOutput::Open(), nullptr);
}

}  // namespace
