#include "ui/widget/CameraMatchWidth.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Zorvo {

float CameraMatchWidth::OrthographicSizeFor(float width, float screenWidth, float screenHeight) {
    if (!(screenWidth > 0) || !(screenHeight > 0)) return 0;
    return width / screenWidth * 0.5f * screenHeight;
}

void CameraMatchWidth::Awake() { m_Camera = GetComponent<engine::Camera>(); }

void CameraMatchWidth::Update() {
    engine::Camera* camera = m_Camera.get();
    if (!camera) return;
    // The screen as the application reports it: the camera's own pixel size never reads below 1.
    const engine::Application& app = engine::Application::Get();
    float size =
        OrthographicSizeFor(sceneWidth, static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight));
    if (size > 0) {
        camera->orthographicSize = std::max(size, minOrthographicSize);
        m_Warned = false;
    } else if (!m_Warned) {
        // A minimised window reports no area; the last good size stays until it comes back.
        engine::Log::Warning("CameraMatchWidth: screen " + std::to_string(app.screenWidth) + " x " +
                             std::to_string(app.screenHeight) + " has no area; orthographic size kept");
        m_Warned = true;
    }
}

}  // namespace Zorvo
