#pragma once
// An orthographic camera looking along its object's forward axis. Screen points are in pixels with
// the origin at the bottom-left corner and y going up; the screen size is the application's.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    ENGINE_CLONEABLE(Camera)
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // Half the visible height, in world units.
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Cameras draw in ascending depth, so a higher one draws over a lower one.
    float depth = 0;

    // Width over height: the screen's unless set.
    float aspect() const;
    void SetAspect(float aspect) { m_aspect = aspect; }
    void ResetAspect() { m_aspect = 0; }
    int pixelWidth() const;
    int pixelHeight() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    // `screen.z` is the distance in front of the camera, as WorldToScreenPoint gives it back.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // From the near plane along the view direction.
    Ray ScreenPointToRay(Vec2 screen) const;

    // The first active, enabled camera tagged MainCamera in the loaded scenes, or null.
    static Camera* main();

    static constexpr auto CloneFields() {
        return std::tuple{Field{"orthographicSize", &Camera::orthographicSize},
                          Field{"nearClipPlane", &Camera::nearClipPlane},
                          Field{"farClipPlane", &Camera::farClipPlane},
                          Field{"backgroundColor", &Camera::backgroundColor},
                          Field{"depth", &Camera::depth},
                          Field{"m_aspect", &Camera::m_aspect}};
    }

private:
    Vec3 position() const;
    Quat rotation() const;
    float m_aspect = 0;  // 0: follow the screen
};

}  // namespace engine
