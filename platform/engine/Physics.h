#pragma once
// Ray tests against box colliders: what a tap on the screen touches.
#include <limits>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"

namespace engine {

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vec3 point;
    float distance = 0;  // along the ray, world units
};

class Physics {
public:
    static constexpr int ALL_LAYERS = ~0;
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // The ray against one collider's box (its centre and size in its object's local space, placed by
    // the object's transform), active or not. A ray starting inside the box hits at distance 0.
    static bool Raycast(const BoxCollider& collider, const Ray& ray, RaycastHit& hit,
                        float maxDistance = INFINITE_DISTANCE);
    // The nearest hit among active, enabled colliders of the loaded scenes whose object's layer is in
    // `layerMask`. At equal distance the collider later in listing order wins: it is drawn over.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                        int layerMask = ALL_LAYERS);
    // What a tap at `screenPoint` touches through `camera`, between its near and far planes.
    static bool RaycastFromScreen(const Camera& camera, Vec2 screenPoint, RaycastHit& hit, int layerMask = ALL_LAYERS);
};

}  // namespace engine
