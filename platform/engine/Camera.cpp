/*
 * Converts between screen pixels and world space for an orthographic view, and finds the main
 * camera. A pixel becomes a fraction of the screen, is scaled by the visible half extents, then
 * turned and moved by the object's transform; the way back undoes these steps in reverse. Screen
 * size is asked of the current Runtime on each call, with fixed fallbacks when there is none.
 */
#include "platform/engine/Camera.h"

#include <algorithm>

#include "platform/engine/Runtime.h"

namespace engine {
namespace {

constexpr int DEFAULT_SCREEN_WIDTH = 1080;
constexpr int DEFAULT_SCREEN_HEIGHT = 1920;
constexpr float MIN_SIZE = 1e-6f;

}  // namespace

int Camera::pixelWidth() const {
    Runtime* rt = Runtime::TryCurrent();
    int w = rt ? rt->application().screenWidth : DEFAULT_SCREEN_WIDTH;
    // At least 1, because aspect() and the conversions divide by these sizes.
    return std::max(w, 1);
}

int Camera::pixelHeight() const {
    Runtime* rt = Runtime::TryCurrent();
    int h = rt ? rt->application().screenHeight : DEFAULT_SCREEN_HEIGHT;
    return std::max(h, 1);
}

float Camera::aspect() const {
    if (m_aspect > 0) return m_aspect;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

float Camera::pixelsPerUnit() const {
    // A height of 1920 with orthographicSize 5 gives 1920 / 10 = 192 pixels per unit.
    return static_cast<float>(pixelHeight()) / (2.0f * std::max(orthographicSize, MIN_SIZE));
}

Vec3 Camera::position() const { return transform() ? transform()->position() : Vec3{}; }
Quat Camera::rotation() const { return transform() ? transform()->rotation() : Quat{}; }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    float halfH = orthographicSize;
    float halfW = halfH * aspect();
    // On a 1080 by 1920 screen with size 5 and no set aspect, halfW is 2.8125, so x = 810 gives
    // (0.75 - 0.5) * 2 * 2.8125 = 1.40625.
    float vx = (screen.x / static_cast<float>(pixelWidth()) - 0.5f) * 2.0f * halfW;
    float vy = (screen.y / static_cast<float>(pixelHeight()) - 0.5f) * 2.0f * halfH;
    return position() + rotation() * Vec3{vx, vy, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    // The conjugate of a unit quaternion is its inverse, so this yields the offset in camera
    // space.
    Vec3 v = rotation().conjugate() * (world - position());
    float halfH = std::max(orthographicSize, MIN_SIZE);
    float halfW = std::max(halfH * aspect(), MIN_SIZE);
    float sx = (v.x / (2.0f * halfW) + 0.5f) * static_cast<float>(pixelWidth());
    float sy = (v.y / (2.0f * halfH) + 0.5f) * static_cast<float>(pixelHeight());
    return {sx, sy, v.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return {ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), rotation() * Vec3{0, 0, 1}};
}

Camera* Camera::main() {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return nullptr;
    Camera* found = nullptr;
    rt->WalkLoaded([&found](GameObject& go) {
        // Once a camera is found, later visits return here, so the first match stands.
        if (found || !go.activeInHierarchy()) return false;
        if (go.tag != MAIN_CAMERA_TAG) return true;
        for (auto& c : go.components()) {
            auto* cam = dynamic_cast<Camera*>(c.get());
            if (cam && cam->enabled() && !cam->isDestroyPending()) {
                found = cam;
                break;
            }
        }
        return found == nullptr;
    });
    return found;
}

}  // namespace engine
