/*
 * Integer clamping and rounding, and random index picks either weighted by ratio or limited to
 * unused indices. The picks draw from the engine's random generator, and the rounding functions
 * share one helper that keeps results within the int range.
 */
#include "util/MathHelper.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace Zorvo {
namespace {

// Draws a point along the summed ratios and returns the entry whose stretch holds it. For {1, 0,
// 3} the total is 4: a draw of 0.5 gives index 0, a draw of 2 gives index 2. That index is not
// checked against itemLength.
template <class T>
int PickByRatio(std::span<const T> ratio, int itemLength) {
    if (!ratio.empty()) {
        float total = 0;
        for (T entry : ratio) total += static_cast<float>(entry);
        float r = engine::Random::Range(0.0f, total);
        float running = 0;
        for (std::size_t i = 0; i < ratio.size(); ++i) {
            // Without this skip, a draw of exactly 0 would pick a leading entry of ratio 0.
            if (ratio[i] <= 0) continue;
            running += static_cast<float>(ratio[i]);
            if (r <= running) return static_cast<int>(i);
        }
    }
    // With no ratios, or none above zero, every item is equally likely.
    return engine::Random::Range(0, itemLength);
}

// Mathf-style rounding to int: halves to even, clamped into the int range (NaN gives 0) so a stray
// value never turns into an undefined conversion.
int RoundToIntHalfEven(double value) {
    if (std::isnan(value)) return 0;
    double r = std::nearbyint(value);
    if (r >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (r <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int>(r);
}

}  // namespace

// Scratch list reused by each GetRandomIndexByList call to save allocations; its contents last
// only until the next call.
std::vector<int> MathHelper::s_listTemp;

// The upper bound is applied last, so it wins when the bounds cross: value 5 with min 10 and max 3
// gives 3.
int MathHelper::ClampInt(int value, int min, int max) {
    int result = value < min ? min : value;
    return max < result ? max : result;
}

void MathHelper::SetRandomSeed(int seed) { engine::Random::InitState(seed); }

int MathHelper::GetRandomIndexByRatioList(std::span<const int> ratio, int itemLength) {
    return PickByRatio(ratio, itemLength);
}

int MathHelper::GetRandomIndexByRatioList(std::span<const float> ratio, int itemLength) {
    return PickByRatio(ratio, itemLength);
}

// Gathers the free indices first, so one draw is enough: 4 items with 1 and 3 used leaves {0, 2}.
// Returns -1 when none is free, which callers must check before indexing.
int MathHelper::GetRandomIndexByList(const std::vector<int>& listUsed, int itemCount) {
    s_listTemp.clear();
    for (int i = 0; i < itemCount; ++i) {
        if (std::find(listUsed.begin(), listUsed.end(), i) == listUsed.end()) s_listTemp.push_back(i);
    }
    if (s_listTemp.empty()) {
        engine::Log::Error("MathHelper.GetRandomIndexByList: no free index below " + std::to_string(itemCount) + " (" +
                           std::to_string(listUsed.size()) + " used)");
        return -1;
    }
    int pick = engine::Random::Range(0, static_cast<int>(s_listTemp.size()));
    return s_listTemp[static_cast<std::size_t>(pick)];
}

int MathHelper::RoundCeilToInt(float f) {
    float t = std::trunc(f);
    // Only a positive exact half is moved up, so 2.5 gives 3; -2.5 differs by -0.5 and rounds to
    // the even -2.
    if (f - t == 0.5f) return RoundToIntHalfEven(static_cast<double>(t) + 1.0);
    return RoundToIntHalfEven(f);
}

int MathHelper::RoundCeilToIntGreaterZero(float f) {
    int result = RoundCeilToInt(f);
    return result == 0 ? 1 : result;
}

}  // namespace Zorvo
