#include "gameplay/config/RandomPro.h"

#include <stdexcept>
#include <string>

#include "util/WeightedPick.h"

namespace Zorvo {

int RandomPro::RangeFromTo(int min, int max) {
    // Next(min, max + 1): a range one below min is still the single value min (the generator's
    // capacity draw relies on it); anything lower is a caller's fault.
    if (static_cast<int64_t>(min) > static_cast<int64_t>(max) + 1) {
        throw std::out_of_range("RangeFromTo: min " + std::to_string(min) + " is more than one above max " +
                                std::to_string(max));
    }
    // max + 1 would overflow at the top of the int range; a 64-bit span keeps the draw inside [min, max].
    if (max == INT32_MAX) {
        auto span = static_cast<int64_t>(max) - min + 1;
        return static_cast<int>(static_cast<int64_t>(m_RNG.Sample() * static_cast<double>(span)) + min);
    }
    return m_RNG.Next(min, max + 1);
}

float RandomPro::Range(float min, float max) { return min + (max - min) * static_cast<float>(m_RNG.NextDouble()); }

engine::Vec3 RandomPro::InsideUnitSphere() {
    float x = static_cast<float>(m_RNG.NextDouble()) * 2.0f - 1.0f;
    float y = static_cast<float>(m_RNG.NextDouble()) * 2.0f - 1.0f;
    float z = static_cast<float>(m_RNG.NextDouble()) * 2.0f - 1.0f;
    return {x, y, z};
}

int RandomPro::WeightRandom(std::span<const float> listWeight) {
    float sum = SumWeights(listWeight);
    float threshold = Range(0.0f, sum);
    return PickWeightedIndex(listWeight, threshold);
}

}  // namespace Zorvo
