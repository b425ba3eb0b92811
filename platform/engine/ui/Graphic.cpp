/*
 * Computes the colour a graphic shows, from its own colour, its button's tint and the alpha of the
 * groups above it.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return gameObject() ? RectTransform::Of(*gameObject()) : nullptr; }

Color Graphic::EffectiveColor() const {
    Color c = color;
    // A button that no longer targets this graphic is ignored, even if the link to it remains.
    if (Button* b = m_tintSource.get(); b && b->targetGraphic() == this) c = Multiply(c, b->CurrentTint());
    if (gameObject()) c.a *= CanvasGroup::Resolve(*gameObject()).alpha;
    return c;
}

}  // namespace engine::ui
