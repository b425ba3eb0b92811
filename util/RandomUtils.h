#pragma once
// Sampling and shuffling with one generator shared by the whole game (clock-seeded until InitState
// or SampleWithSeed replaces it). Main thread only.
#include <cstddef>
#include <cstdint>
#include <span>

#include "util/SubtractiveRandom.h"

namespace Zorvo {

class RandomUtils {
public:
    // Restarts the shared generator from `seed`: runs that must repeat (headless, replays) start it
    // with the engine's random source.
    static void InitState(int32_t seed) { rng() = SubtractiveRandom(seed); }

    // In place, with the shared generator; the same procedure as RandomPro::Shuffle.
    template <class List>
    static void Shuffle(List& list) {
        ShuffleWith(rng(), list);
    }

    // An element picked with the engine's global random source; nullptr for an empty list.
    template <class List>
    static auto Sample(List& list) -> decltype(&list[0]) {
        if (list.empty()) return nullptr;
        return &list[static_cast<std::size_t>(EngineIndex(list.size()))];
    }

    // Replaces the shared generator by one seeded with seed, then picks list[Next(count)] from it; later
    // Shuffle calls continue that seeded stream. nullptr for an empty list (the draw is still taken).
    template <class List>
    static auto SampleWithSeed(List& list, int32_t seed) -> decltype(&list[0]) {
        rng() = SubtractiveRandom(seed);
        int i = rng().Next(static_cast<int32_t>(list.size()));
        return list.empty() ? nullptr : &list[static_cast<std::size_t>(i)];
    }

    // As RandomPro::WeightRandom, but the threshold comes from the engine's float range [0, sum].
    static int WeightRandom(std::span<const float> listWeight);

    static SubtractiveRandom& rng();

private:
    static int EngineIndex(std::size_t count);
};

}  // namespace Zorvo
