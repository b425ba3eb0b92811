/*
 * Turns a threshold into an index by walking the running total of the weights.
 */
#include "util/WeightedPick.h"

#include <cstddef>

namespace Zorvo {

float SumWeights(std::span<const float> weights) {
    double sum = 0;
    for (float w : weights) sum += w;
    return static_cast<float>(sum);
}

int PickWeightedIndex(std::span<const float> weights, float threshold) {
    float total = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        total += weights[i];
        // Weights 2, 0, 3 with threshold 2 give totals 2, 2, 5, so index 2.
        if (threshold < total) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace Zorvo
