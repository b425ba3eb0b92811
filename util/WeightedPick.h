#pragma once
// The weighted index pick that RandomPro and RandomUtils share; only where the threshold comes from
// differs between them. Single precision throughout, as boards depend on it.
#include <span>

namespace Zorvo {

// The weights added in double precision, then narrowed to single precision.
float SumWeights(std::span<const float> weights);

// The first index whose single-precision running total is strictly above the threshold; 0 when none is
// (all weights zero, an empty list, or a last-digit shortfall of the running total).
int PickWeightedIndex(std::span<const float> weights, float threshold);

}  // namespace Zorvo
