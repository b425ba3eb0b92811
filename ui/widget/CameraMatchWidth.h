#pragma once
// Keeps a fixed width of the scene visible on any screen shape: the orthographic size follows the
// screen's aspect every frame.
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

    CameraMatchWidth() = default;

    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"sceneWidth", &CameraMatchWidth::sceneWidth}};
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
