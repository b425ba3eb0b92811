#pragma once
// The seeded subtractive generator behind every board. Its exact steps are part of the game: a level's
// board is the same on every device only while this stream stays bit-for-bit the same.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Zorvo {

class SubtractiveRandom {
public:
    // Seeded from the clock.
    SubtractiveRandom();
    explicit SubtractiveRandom(int32_t seed);

    // One raw draw in [0, 2147483647).
    int32_t Next();
    // [0, maxValue); throws std::out_of_range when maxValue < 0. Always consumes one draw.
    int32_t Next(int32_t maxValue);
    // [minValue, maxValue), minValue when both are equal; throws std::out_of_range when
    // minValue > maxValue. Always consumes one draw.
    int32_t Next(int32_t minValue, int32_t maxValue);
    // [0, 1).
    double NextDouble() { return Sample(); }
    double Sample();

private:
    static constexpr int32_t MBIG = 2147483647;
    static constexpr int32_t MSEED = 161803398;

    int32_t InternalSample();

    std::array<int32_t, 56> m_seedArray{};  // element 0 is never used
    int m_inext = 0;
    int m_inextp = 21;
};

// In-place shuffle shared by every user of the generator: for n from the count down to 2, swap the
// element at Next(n) with the one at n - 1. A list of c elements costs c - 1 draws.
template <class List>
void ShuffleWith(SubtractiveRandom& rng, List& list) {
    using std::swap;
    for (std::size_t n = list.size(); n > 1; --n) {
        auto k = static_cast<std::size_t>(rng.Next(static_cast<int32_t>(n)));
        swap(list[k], list[n - 1]);
    }
}

}  // namespace Zorvo
