#pragma once
// The engine's global random source. Integer ranges exclude the maximum, float ranges include both ends.
#include <cstdint>

#include "platform/engine/Math.h"

namespace engine {

class Random {
public:
    static void InitState(int32_t seed);
    // [min, max); min when max <= min.
    static int Range(int min, int max);
    // [min, max].
    static float Range(float min, float max);
    // [0, 1].
    static float value();
    static Vec3 insideUnitSphere();
};

}  // namespace engine
