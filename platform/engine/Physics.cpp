/*
 * Tests rays against oriented boxes by clipping the ray to three pairs of parallel planes. The
 * scene-wide Raycast runs the single-box test on each eligible collider and keeps the nearest hit,
 * and RaycastFromScreen feeds it a camera ray. The caller's hit is written only when something was
 * hit.
 */
#include "platform/engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Runtime.h"

namespace engine {
namespace {

constexpr float EPSILON = 1e-9f;

// Mask 5 (binary 101) accepts layers 0 and 2. The range test keeps the shift defined; ALL_LAYERS
// accepts even a layer outside 0..31.
bool InLayerMask(int layer, int mask) {
    if (mask == Physics::ALL_LAYERS) return true;
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer & 1u) != 0;
}

}  // namespace

bool Physics::Raycast(const BoxCollider& collider, const Ray& ray, RaycastHit& hit, float maxDistance) {
    const Transform* t = collider.transform();
    float len = ray.direction.magnitude();
    if (!t || len <= EPSILON || !(maxDistance >= 0)) return false;
    Vec3 dir = ray.direction / len;
    // Slabs along the box's three world axes; a flattened axis keeps its direction from the rotation.
    Vec3 centre = t->TransformPoint(collider.center);
    Quat rot = t->rotation();
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float halves[3] = {collider.size.x * 0.5f, collider.size.y * 0.5f, collider.size.z * 0.5f};
    // Starting at 0 makes a ray from inside the box hit at distance 0, and rejects a box behind
    // the origin, whose exit is negative.
    float tEnter = 0;
    float tExit = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // Transforming the face centre brings the object's scale into the half extent.
        Vec3 edge = t->TransformPoint(collider.center + axes[i] * halves[i]) - centre;
        float half = edge.magnitude();
        Vec3 normal = half > EPSILON ? edge / half : rot * axes[i];
        float offset = Dot(centre - ray.origin, normal);
        float along = Dot(dir, normal);
        // Parallel to this pair of planes: the ray is either between them all along or misses;
        // dividing would blow up.
        if (std::fabs(along) <= EPSILON) {
            if (std::fabs(offset) > half) return false;
            continue;
        }
        // With offset 5, half 1 and along 1 the ray is inside from 4 to 6. A negative along yields
        // the two in reverse, hence the swap.
        float t1 = (offset - half) / along;
        float t2 = (offset + half) / along;
        if (t1 > t2) std::swap(t1, t2);
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    hit.collider = const_cast<BoxCollider*>(&collider);
    hit.distance = tEnter;
    hit.point = ray.origin + dir * tEnter;
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return false;
    bool found = false;
    RaycastHit best;
    rt->WalkLoaded([&](GameObject& go) {
        if (!go.activeInHierarchy() || go.isDestroyPending()) return false;
        // A mismatch passes over this object's colliders but returns true, as a child may be on
        // another layer.
        if (!InLayerMask(go.layer, layerMask)) return true;
        for (auto& c : go.components()) {
            auto* box = dynamic_cast<BoxCollider*>(c.get());
            if (!box || !box->enabled() || box->isDestroyPending()) continue;
            RaycastHit h;
            if (Raycast(*box, ray, h, maxDistance) && (!found || h.distance <= best.distance)) {
                best = h;
                found = true;
            }
        }
        return true;
    });
    if (found) hit = best;
    return found;
}

bool Physics::RaycastFromScreen(const Camera& camera, Vec2 screenPoint, RaycastHit& hit, int layerMask) {
    return Raycast(camera.ScreenPointToRay(screenPoint), hit, camera.farClipPlane - camera.nearClipPlane, layerMask);
}

}  // namespace engine
