#pragma once
// Decides how many screen pixels one canvas unit takes, so a layout authored for one reference
// resolution fits screens of other shapes.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine::ui {

class CanvasScaler : public Component {
public:
    ENGINE_CLONEABLE(CanvasScaler)

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode {
        // Blends between fitting the width (0) and the height (1), on a logarithmic scale.
        MatchWidthOrHeight,
        // The whole reference area stays visible: the smaller of the two ratios.
        Expand,
        // The reference area fills the screen: the larger of the two ratios.
        Shrink,
    };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    // ConstantPixelSize: the scale itself.
    float scaleFactor = 1;
    // ScaleWithScreenSize: the resolution the layout was authored for.
    Vec2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;

    // The scale for a screen of this size; 1 (and one warning line) when the settings or the screen
    // cannot give a positive finite scale.
    float ComputeScaleFactor(Vec2 screenSize) const;

    static constexpr auto CloneFields() {
        return std::tuple{Field{"uiScaleMode", &CanvasScaler::uiScaleMode},
                          Field{"scaleFactor", &CanvasScaler::scaleFactor},
                          Field{"referenceResolution", &CanvasScaler::referenceResolution},
                          Field{"screenMatchMode", &CanvasScaler::screenMatchMode},
                          Field{"matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight}};
    }

private:
    float Rejected(const std::string& why) const;
    mutable bool m_warned = false;
};

}  // namespace engine::ui
