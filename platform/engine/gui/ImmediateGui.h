#pragma once
// The engine's immediate-mode GUI: tools draw their widgets every frame from their own state, in
// GUI space (pixels from the top-left corner of the screen, y down), and a widget's call answers
// whether it was used. The backend draws it with Dear ImGui over the game; tests put a recorder in
// its place to read the layout and to press buttons.
//
//   void OnGUI(IGui& gui) override {
//       if (gui.Button({20, 20, 0, 40}, "Close", style)) Hide();   // width 0 is the caller's to fill
//       gui.TextField({200, 20, 300, 40}, m_search, style);
//   }
//
// Policy: widgets are drawn in call order, later ones over earlier ones. Widgets with the same text
// are told apart by the ids pushed around them. Inside a scroll view, rectangles are in the content's
// space: the content rectangle's corner shows at the view's corner, moved by the scroll position.
// Failure: none. Thread: main thread, inside the drawing of a frame only.
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine::gui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
};

enum class TextAlign { UpperLeft, MiddleLeft, MiddleCenter, MiddleRight };

struct Style {
    int fontSize = 16;
    Color textColor = Color::white();
    TextAlign align = TextAlign::MiddleCenter;
    // A one-pixel black outline around each glyph, for text over any picture.
    bool outline = false;
};

class IGui {
public:
    virtual ~IGui() = default;

    // The width `text` takes at `fontSize`.
    virtual float TextWidth(std::string_view text, int fontSize) = 0;

    virtual void Box(const Rect& rect, Color fill) = 0;
    virtual void Label(const Rect& rect, std::string_view text, const Style& style) = 0;
    // True in the frame the button is clicked (pressed and released over it).
    virtual bool Button(const Rect& rect, std::string_view text, const Style& style) = 0;
    // A button that draws nothing.
    virtual bool InvisibleButton(const Rect& rect) = 0;
    // Edits `text` in place; true in a frame it changed.
    virtual bool TextField(const Rect& rect, std::string& text, const Style& style) = 0;

    // Widgets until EndScrollView scroll inside `view`; `scroll` is read and written back.
    virtual void BeginScrollView(const Rect& view, Vec2& scroll, const Rect& content, float scrollbarWidth) = 0;
    virtual void EndScrollView() = 0;

    virtual void PushId(std::string_view id) = 0;
    virtual void PopId() = 0;
};

// What draws with the immediate GUI: a tool on screen.
class IGuiClient {
public:
    virtual ~IGuiClient() = default;
    virtual void OnGUI(IGui& gui) = 0;
    // While true, every press on the screen is this client's: neither the UI nor the board sees it.
    virtual bool CapturesPointer() const { return false; }
};

}  // namespace engine::gui
