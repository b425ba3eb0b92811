/*
 * Stores the fill fraction and turns it into the covered part of the rectangle.
 */
#include "platform/engine/ui/Image.h"

#include <cmath>

namespace engine::ui {

void Image::SetFillAmount(float amount) {
    if (std::isfinite(amount)) m_fillAmount = Mathf::Clamp01(amount);
}

Rect Image::FilledRect() const {
    const RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (type != Type::Filled) return r;
    if (fillMethod == FillMethod::Horizontal) {
        // With width 200, amount 0.25 and origin 1, w is 50 and the strip starts 50 before the
        // right edge.
        float w = r.width * m_fillAmount;
        return {fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height};
    }
    if (fillMethod == FillMethod::Vertical) {
        float h = r.height * m_fillAmount;
        return {r.x, fillOrigin == 1 ? r.yMax() - h : r.y, r.width, h};
    }
    return r;
}

}  // namespace engine::ui
