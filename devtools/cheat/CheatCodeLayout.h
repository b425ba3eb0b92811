#pragma once
// Where the developer menu puts everything, from the screen size alone, so the geometry can be read
// without drawing. GUI space: pixels from the top-left corner, y down.
//
//   CheatCodeMetrics m = CheatCodeMetrics::Of(540, 960, 0.0f, CheatCodeMetrics::FontSizeFor(540));
//   gui::Rect row3 = CheatCodeLayout::PlainButton(m, CheatCodeLayout::RowY(m, 3), textWidth);
//
// Policy: a button given width 0 takes its text's width plus AUTO_WIDTH_PADDING, and is centred on
// the screen when its x is 0. Thread: any; no state.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/engine/gui/ImmediateGui.h"

namespace Zorvo {

struct CheatCodeMetrics {
    float width = 0;   // W
    float height = 0;  // H
    float top = 0;     // T: the part of the height kept free at the top
    int fontSize = 0;  // W / 27, fixed when the menu first draws
    float rowHeight = 0;
    float buttonWidth = 0;

    static int FontSizeFor(int screenWidth) { return screenWidth / 27; }
    static CheatCodeMetrics Of(int screenWidth, int screenHeight, float topOffset, int fontSize);
};

namespace CheatCodeLayout {

constexpr float AUTO_WIDTH_PADDING = 50;
// Rows stand this many row heights apart.
constexpr float ROW_PITCH = 1.2f;
// Room below the last row, in rows.
constexpr size_t ROWS_BELOW = 7;
constexpr size_t DROPDOWN_VISIBLE_OPTIONS = 10;
constexpr float DROPDOWN_OPTION_HEIGHT = 0.9f;  // of a row

engine::gui::Rect FitButton(const CheatCodeMetrics& m, engine::gui::Rect rect, float textWidth);

struct PasswordInput {
    engine::gui::Rect hideArea;  // pressing it hides the menu
    engine::gui::Rect field;
    engine::gui::Rect send;
};
PasswordInput Password(const CheatCodeMetrics& m, float sendTextWidth);

struct MenuFrame {
    engine::gui::Rect backdrop;
    engine::gui::Rect close;
    engine::gui::Rect search;
    engine::gui::Rect searchLabel;
    engine::gui::Rect view;     // where the list scrolls
    engine::gui::Rect content;  // the scrolled list
    float scrollbarWidth = 0;
};
MenuFrame Menu(const CheatCodeMetrics& m, float closeTextWidth, size_t shownEntries);

// The top of row `row` in the list's space.
float RowY(const CheatCodeMetrics& m, size_t row);

engine::gui::Rect PlainButton(const CheatCodeMetrics& m, float rowY, float textWidth);

struct InputRow {
    engine::gui::Rect button;
    // One of each per input, in the inputs' order; a label of width 0 is not drawn.
    std::vector<engine::gui::Rect> labels;
    std::vector<engine::gui::Rect> fields;
};
// `labelWidths`: per input, the width of its label as drawn (label + ": "), 0 for no label. `out`
// keeps its buffers from row to row.
void Inputs(const CheatCodeMetrics& m, float rowY, float buttonTextWidth, std::span<const float> labelWidths,
            InputRow& out);

struct DropdownRow {
    engine::gui::Rect label;   // the entry's text, right-aligned against the middle
    engine::gui::Rect button;  // "Close" while open, else the selected option
    engine::gui::Rect list;    // the open list, under the button
    engine::gui::Rect listContent;
    float optionHeight = 0;
    float scrollbarWidth = 0;
};
// `widestOptionWidth`: the widest option's width (measured with "000" appended when there are more
// than DROPDOWN_VISIBLE_OPTIONS options).
DropdownRow Dropdown(const CheatCodeMetrics& m, float rowY, float widestOptionWidth, size_t optionCount);
engine::gui::Rect DropdownOption(const DropdownRow& row, size_t option);

}  // namespace CheatCodeLayout

}  // namespace Zorvo
