#pragma once
// Keeps its object's rectangle at a width-to-height ratio: one side follows the other, or the
// rectangle fits inside (or covers) its parent. Refreshes when enabled, when its settings change and
// after every frame's updates and tweens.
#include "platform/engine/Component.h"

namespace engine::ui {

class AspectRatioFitter : public Component {
public:
    ENGINE_CLONEABLE(AspectRatioFitter)

    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode aspectMode() const { return m_aspectMode; }
    void SetAspectMode(AspectMode mode);
    float aspectRatio() const { return m_aspectRatio; }
    // Width over height; kept at 0.001 or more, and a value that is not a number is ignored.
    void SetAspectRatio(float ratio);

    // Applies the ratio to the rectangle now.
    void UpdateRect();

    void OnEnable() override { UpdateRect(); }
    void LateUpdate() override { UpdateRect(); }

    static constexpr auto CloneFields() {
        return std::tuple{Field{"m_aspectMode", &AspectRatioFitter::m_aspectMode},
                          Field{"m_aspectRatio", &AspectRatioFitter::m_aspectRatio}};
    }

private:
    AspectMode m_aspectMode = AspectMode::None;
    float m_aspectRatio = 1;
};

}  // namespace engine::ui
