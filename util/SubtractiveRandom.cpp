#include "util/SubtractiveRandom.h"

#include <chrono>
#include <stdexcept>
#include <string>

namespace Zorvo {
namespace {

int32_t ClockSeed() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

// The reference generator subtracts in 32-bit two's complement: large seeds leave a negative element
// behind, and the differences against it wrap. Doing that wrap explicitly keeps every seed's stream.
int32_t WrappingSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

SubtractiveRandom::SubtractiveRandom() : SubtractiveRandom(ClockSeed()) {}

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    // The most negative seed has no absolute value in 32 bits; it maps to the largest one.
    int32_t t = seed == INT32_MIN ? MBIG : (seed < 0 ? -seed : seed);
    int32_t mj = MSEED - t;
    m_seedArray[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        int ii = (21 * i) % 55;
        m_seedArray[ii] = mk;
        mk = WrappingSub(mj, mk);
        if (mk < 0) mk += MBIG;
        mj = m_seedArray[ii];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < 56; ++i) {
            m_seedArray[i] = WrappingSub(m_seedArray[i], m_seedArray[1 + (i + 30) % 55]);
            if (m_seedArray[i] < 0) m_seedArray[i] += MBIG;
        }
    }
    m_inext = 0;
    m_inextp = 21;
}

int32_t SubtractiveRandom::InternalSample() {
    if (++m_inext >= 56) m_inext = 1;
    if (++m_inextp >= 56) m_inextp = 1;
    // Seeding leaves every element in [0, MBIG], so this difference cannot overflow.
    int32_t r = m_seedArray[m_inext] - m_seedArray[m_inextp];
    if (r == MBIG) r = MBIG - 1;
    if (r < 0) r += MBIG;
    m_seedArray[m_inext] = r;
    return r;
}

int32_t SubtractiveRandom::Next() { return InternalSample(); }

double SubtractiveRandom::Sample() { return InternalSample() * (1.0 / MBIG); }

int32_t SubtractiveRandom::Next(int32_t maxValue) {
    if (maxValue < 0) throw std::out_of_range("Next: maxValue " + std::to_string(maxValue) + " is negative");
    return static_cast<int32_t>(Sample() * maxValue);
}

int32_t SubtractiveRandom::Next(int32_t minValue, int32_t maxValue) {
    if (minValue > maxValue) {
        throw std::out_of_range("Next: minValue " + std::to_string(minValue) + " is greater than maxValue " +
                                std::to_string(maxValue));
    }
    // The span fits in 32 bits only while it stays below 2^31; wider spans are computed in 64 bits so the
    // result stays inside the range instead of wrapping.
    int64_t range = static_cast<int64_t>(maxValue) - minValue;
    return static_cast<int32_t>(static_cast<int64_t>(Sample() * static_cast<double>(range)) + minValue);
}

}  // namespace Zorvo
