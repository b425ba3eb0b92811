/*
 * Keeps one generator for the seeded operations, while index and weight draws use the engine's
 * source.
 */
#include "util/RandomUtils.h"

#include "platform/engine/Random.h"
#include "util/WeightedPick.h"

namespace Zorvo {

SubtractiveRandom& RandomUtils::rng() {
    static SubtractiveRandom s_rng;
    return s_rng;
}

int RandomUtils::EngineIndex(std::size_t count) { return engine::Random::Range(0, static_cast<int>(count)); }

int RandomUtils::WeightRandom(std::span<const float> listWeight) {
    float sum = SumWeights(listWeight);
    // With weights 1 and 3, a draw of exactly 4 falls back to index 0.
    return PickWeightedIndex(listWeight, engine::Random::Range(0.0f, sum));
}

}  // namespace Zorvo
