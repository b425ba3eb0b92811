/*
 * Draws numbers and points from the engine's global random source, so these calls all share one
 * stream; the seeded draw alone builds a temporary generator and leaves that stream untouched.
 */
#include "util/RandomHelper.h"

#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "util/SubtractiveRandom.h"

namespace Zorvo {

int RandomHelper::Range(int min, int max) { return engine::Random::Range(min, max); }

float RandomHelper::Range(float min, float max) { return engine::Random::Range(min, max); }

int RandomHelper::RangeWithSeed(int seed, int min, int max) { return SubtractiveRandom(seed).Next(min, max); }

engine::Vec3 RandomHelper::RandomPointInBounds(const engine::Bounds& bounds) {
    engine::Vec3 lo = bounds.min();
    engine::Vec3 hi = bounds.max();
    // Separate statements fix the order of the draws; reordering them would give different points
    // from the same engine state.
    float x = engine::Random::Range(lo.x, hi.x);
    float y = engine::Random::Range(lo.y, hi.y);
    float z = engine::Random::Range(lo.z, hi.z);
    return {x, y, z};
}

engine::Vec3 RandomHelper::GetRandomPointInsideCollider(const engine::BoxCollider& boxCollider) {
    // Offsets run from minus half to plus half the size: size 4 with center 1 gives local x from
    // -1 to 3.
    engine::Vec3 half = boxCollider.size * 0.5f;
    float x = engine::Random::Range(-half.x, half.x);
    float y = engine::Random::Range(-half.y, half.y);
    float z = engine::Random::Range(-half.z, half.z);
    engine::Vec3 local = engine::Vec3{x, y, z} + boxCollider.center;
    const engine::Transform* t = boxCollider.transform();
    return t ? t->TransformPoint(local) : local;
}

}  // namespace Zorvo
