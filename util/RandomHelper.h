#pragma once
// Wrappers over the engine's global random source, plus one reproducible draw from a seed.
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Math.h"

namespace Zorvo {

class RandomHelper {
public:
    // [min, max).
    static int Range(int min, int max);
    // [min, max].
    static float Range(float min, float max);
    // One Next(min, max) of a fresh subtractive generator seeded with seed: the same arguments give the
    // same value. Throws std::out_of_range when min > max.
    static int RangeWithSeed(int seed, int min, int max);
    // x, y, z drawn in that order between the box's minimum and maximum on each axis.
    static engine::Vec3 RandomPointInBounds(const engine::Bounds& bounds);
    // A point inside the box, drawn in its local space and returned in world space (local space itself
    // when the collider is not attached to an object).
    static engine::Vec3 GetRandomPointInsideCollider(const engine::BoxCollider& boxCollider);
};

}  // namespace Zorvo
