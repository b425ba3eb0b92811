#pragma once
// Draws the UI canvases over the world, in their draw order: images as rounded rectangles (or their
// sprite pictures) in their effective colour, buttons with a raised face that sinks when pressed and
// turns grey when they cannot be pressed, texts in the UI font laid out in their rectangles.
// Internal to the backend.
#include <string>
#include <vector>

#include "platform/backend/DrawContext.h"
#include "platform/backend/RichText.h"

namespace engine::ui {
class Canvas;
class Graphic;
class Image;
class Text;
}  // namespace engine::ui

namespace engine::backend {

class UiDrawer {
public:
    // Asks the font cache for the resting size of every text on the loaded canvases.
    void RequestFonts(FontCache& fonts);
    void Draw(DrawContext& ctx);

private:
    struct Quad {
        ImVec2 ul, ur, ll;  // ImGui space
        ImVec2 ex() const { return {ur.x - ul.x, ur.y - ul.y}; }
        ImVec2 ey() const { return {ll.x - ul.x, ll.y - ul.y}; }
    };
    void DrawGraphic(DrawContext& ctx, ui::Graphic& g);
    void DrawImage(DrawContext& ctx, ui::Image& img, const Quad& q);
    void DrawText(DrawContext& ctx, ui::Text& text, const Quad& q);

    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<ui::Canvas*> m_canvases;
    std::string m_plain;
    std::vector<TextRun> m_runs;
    std::vector<Line> m_lines;
};

}  // namespace engine::backend
