/*
 * Applies a width-to-height ratio by writing sizes through the object's RectTransform. The setters
 * store their value even while the component is inactive, and OnEnable applies it later through
 * UpdateRect.
 */
#include "platform/engine/ui/RatioFitter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// Keeps the ratio above zero, since UpdateRect divides by it.
constexpr float MIN_RATIO = 0.001f;
}

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    m_aspectMode = mode;
    if (isActiveAndEnabled()) UpdateRect();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    if (!std::isfinite(ratio)) return;
    m_aspectRatio = std::max(ratio, MIN_RATIO);
    if (isActiveAndEnabled()) UpdateRect();
}

void AspectRatioFitter::UpdateRect() {
    RectTransform* rt = gameObject() ? RectTransform::Of(*gameObject()) : nullptr;
    if (!rt || !enabled()) return;
    switch (m_aspectMode) {
        case AspectMode::None: return;
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(Axis::Vertical, rt->rect().width / m_aspectRatio);
            return;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(Axis::Horizontal, rt->rect().height * m_aspectRatio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            Vec2 parent = rt->parentRect().size();
            // Full parent width gives this height; fitting keeps it if it is not too tall,
            // covering keeps it if it is tall enough.
            float heightAtFullWidth = parent.x / m_aspectRatio;
            // For a 200 by 100 parent and ratio 1, full width needs height 200. Fitting finds that
            // too tall and gives 100 by 100; covering accepts it and gives 200 by 200.
            bool widthLimits =
                m_aspectMode == AspectMode::FitInParent ? heightAtFullWidth <= parent.y : heightAtFullWidth >= parent.y;
            Vec2 size = widthLimits ? Vec2{parent.x, heightAtFullWidth} : Vec2{parent.y * m_aspectRatio, parent.y};
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetAnchoredPosition({});
            // With anchors on the parent's corners, size delta is the difference from the parent's
            // size: {-100, 0} for the 100 by 100 case.
            rt->SetSizeDelta(size - parent);
            return;
        }
    }
}

}  // namespace engine::ui
