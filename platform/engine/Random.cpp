/*
 * Draws from a single generator state shared by the whole process. The state is seeded from the
 * steady clock on first use, and InitState replaces it, so a given seed replays the same sequence.
 * Integers, floats and vectors all advance it through NextU32, so adding or dropping one draw
 * shifts the later results.
 */
#include "platform/engine/Random.h"

#include <chrono>

namespace engine {
namespace {

// xorshift128: small, fast, and good enough for effects and sampling.
struct State {
    uint32_t x, y, z, w;
};

State Seeded(uint32_t seed) {
    State s{};
    s.x = seed;
    // The + 1 keeps the state from being all zero, which xorshift could never leave: seed 0 gives
    // y = 1.
    s.y = s.x * 1812433253u + 1;
    s.z = s.y * 1812433253u + 1;
    s.w = s.z * 1812433253u + 1;
    return s;
}

State& Global() {
    static State s = Seeded(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return s;
}

uint32_t NextU32() {
    State& s = Global();
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

}  // namespace

void Random::InitState(int32_t seed) { Global() = Seeded(static_cast<uint32_t>(seed)); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits keeps the widest int range from overflowing. For min -2 and max 3 the
    // span is 5, and a draw of 7 gives -2 + 2 = 0.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextU32() % span));
}

float Random::value() { return static_cast<float>(NextU32() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vec3 Random::insideUnitSphere() {
    for (;;) {
        // Draws from the enclosing cube until a point lands in the sphere, so the number of draws
        // varies. The braces fix the order x, y, z.
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (Dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine
