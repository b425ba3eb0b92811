#pragma once
// Keeps a fixed width of the scene visible on any screen shape: the orthographic size follows the
// screen's aspect every frame. With a floor set, a screen wider than the authored shape keeps the
// authored height instead of cutting the scene's top and bottom; a taller one (19.5:9, 20:9) still
// shows the whole width.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Camera;
}

namespace Zorvo {

class CameraMatchWidth : public engine::Component {
public:
    ENGINE_CLONEABLE(CameraMatchWidth)
    // World units visible across the screen.
    float sceneWidth = 10;
    // The orthographic size never goes below this (0: no floor).
    float minOrthographicSize = 0;

    CameraMatchWidth() = default;

    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"sceneWidth", &CameraMatchWidth::sceneWidth},
                          engine::Field{"minOrthographicSize", &CameraMatchWidth::minOrthographicSize}};
    }

    // Half the visible height for a screen of this many pixels; 0 for a screen without area.
    static float OrthographicSizeFor(float sceneWidth, float screenWidth, float screenHeight);

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> m_Camera;
    bool m_Warned = false;
};

}  // namespace Zorvo
