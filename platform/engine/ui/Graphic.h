#pragma once
// Something the UI draws: a colour, a rectangle (its object's RectTransform) and whether it catches
// the pointer. What a renderer reads for any graphic is here; the kind tells it which subclass to
// read the rest from.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine::ui {

class Button;
class RectTransform;

enum class GraphicKind { Image, Text };

class Graphic : public Component {
public:
    Color color = Color::white();
    // Whether the pointer stops here; off for decorations that must let clicks through.
    bool raycastTarget = true;

    virtual GraphicKind kind() const = 0;

    RectTransform* rectTransform() const;
    // The colour to draw: own colour, times the tint of the button that targets it, with the alpha
    // of the canvas groups above it.
    Color EffectiveColor() const;
    // The button whose state tints this graphic, or null.
    Button* tintSource() const { return m_tintSource.get(); }

    static constexpr auto CloneFields() {
        return std::tuple{Field{"color", &Graphic::color}, Field{"raycastTarget", &Graphic::raycastTarget},
                          Field{"m_tintSource", &Graphic::m_tintSource}};
    }

protected:
    Graphic() = default;

private:
    friend class Button;
    Ref<Button> m_tintSource;
};

// Colours multiply channel by channel (a tint, a group alpha).
constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine::ui
