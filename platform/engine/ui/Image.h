#pragma once
// A sprite (by name) or a plain coloured rectangle, optionally filled only in part (bars, timers).
#include <string>

#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine::ui {

class Image : public Graphic {
public:
    ENGINE_CLONEABLE(Image)

    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // Name of the sprite to draw; empty draws the colour alone.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    GraphicKind kind() const override { return GraphicKind::Image; }

    float fillAmount() const { return m_fillAmount; }
    // Kept within 0..1; a value that is not a number is ignored.
    void SetFillAmount(float amount);

    // The part of the rectangle (own space) a Filled image covers with a horizontal or vertical fill;
    // the whole rectangle otherwise (a radial fill is drawn as a sector of the whole).
    Rect FilledRect() const;

    static constexpr auto CloneFields() {
        return std::tuple{Graphic::CloneFields(),
                          Field{"sprite", &Image::sprite},
                          Field{"type", &Image::type},
                          Field{"fillMethod", &Image::fillMethod},
                          Field{"fillOrigin", &Image::fillOrigin},
                          Field{"fillClockwise", &Image::fillClockwise},
                          Field{"preserveAspect", &Image::preserveAspect},
                          Field{"m_fillAmount", &Image::m_fillAmount}};
    }

private:
    float m_fillAmount = 1;
};

}  // namespace engine::ui
