#pragma once
// A line or block of text laid out inside its rectangle.
#include <string>

#include "platform/engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    ENGINE_CLONEABLE(Text)

    std::string text;
    // In canvas units, like the rectangle.
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Whether markup such as <color=...> in `text` is interpreted when drawn.
    bool richText = true;
    float lineSpacing = 1;

    Text() { color = Color{0.196f, 0.196f, 0.196f, 1}; }

    GraphicKind kind() const override { return GraphicKind::Text; }

    // Where the alignment puts the text: 0 left / bottom, 0.5 centre, 1 right / top.
    static Vec2 AlignmentPivot(TextAnchor a);

    static constexpr auto CloneFields() {
        return std::tuple{Graphic::CloneFields(),
                          Field{"text", &Text::text},
                          Field{"fontSize", &Text::fontSize},
                          Field{"fontStyle", &Text::fontStyle},
                          Field{"alignment", &Text::alignment},
                          Field{"richText", &Text::richText},
                          Field{"lineSpacing", &Text::lineSpacing}};
    }
};

inline Vec2 Text::AlignmentPivot(TextAnchor a) {
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

}  // namespace engine::ui
