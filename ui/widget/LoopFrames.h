#pragma once
// A sprite animation: steps through its frames at a fixed rate of game time, on the object's sprite
// renderer and UI image (each when present). A slow frame rate shows one frame per drawn frame, it
// never skips ahead.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class SpriteRenderer;
}
namespace engine::ui {
class Image;
}

namespace Zorvo {

class LoopFrames : public engine::Component {
public:
    ENGINE_CLONEABLE(LoopFrames)
    int fps = 60;
    // Sprite names, in order.
    std::vector<std::string> listFrames;

    LoopFrames() = default;

    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"fps", &LoopFrames::fps}, engine::Field{"listFrames", &LoopFrames::listFrames}};
    }

    // The frame shown last, or -1 before the first.
    int currentFrame() const { return m_Count - 1; }

    void Awake() override;
    void Update() override;

private:
    int m_Count = 0;
    double m_LastTime = 0;
    bool m_Warned = false;
    engine::Ref<engine::SpriteRenderer> m_Sprite;
    engine::Ref<engine::ui::Image> m_Image;
};

}  // namespace Zorvo
