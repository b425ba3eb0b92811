/*
 * Works out where the developer menu's parts go, as plain arithmetic on its arguments with no
 * drawing and no state. CheatCodeMetrics::Of comes first and turns the screen size and font size
 * into common lengths; the other functions take that result with text widths the caller has
 * measured. Rows are placed by passing the y from RowY on to the function for their kind.
 */
#include "devtools/cheat/CheatCodeLayout.h"

#include <algorithm>

namespace Zorvo {

using engine::gui::Rect;

// The offset is a fraction of the height, and row and button sizes follow the font. A 1080 by 1920
// screen with offset 0.05 and font size 40 gives top 96, rows 80 high and buttons 400 wide.
CheatCodeMetrics CheatCodeMetrics::Of(int screenWidth, int screenHeight, float topOffset, int fontSize) {
    CheatCodeMetrics m;
    m.width = static_cast<float>(screenWidth);
    m.height = static_cast<float>(screenHeight);
    m.top = topOffset * m.height;
    m.fontSize = fontSize;
    m.rowHeight = 2.0f * static_cast<float>(fontSize);
    m.buttonWidth = 10.0f * static_cast<float>(fontSize);
    return m;
}

namespace CheatCodeLayout {

// A width of 0 asks for a fit to the text, and an x of 0 along with it asks for centring: a fitted
// width of 200 on a 1000 wide screen gives x 400. A rectangle with its own width passes through
// unchanged.
Rect FitButton(const CheatCodeMetrics& m, Rect rect, float textWidth) {
    if (rect.width == 0) {
        rect.width = textWidth + AUTO_WIDTH_PADDING;
        if (rect.x == 0) rect.x = (m.width - rect.width) * 0.5f;
    }
    return rect;
}

PasswordInput Password(const CheatCodeMetrics& m, float sendTextWidth) {
    const float w = m.width, h = m.height, t = m.top;
    PasswordInput p;
    p.hideArea = {0, t + 0.25f * h, w, 0.75f * h};
    // Half the screen wide and centred: at width 1000 it runs from 250 to 750.
    p.field = {(w - w / 2) * 0.5f, t + 50, w / 2, 300};
    p.send = FitButton(m, {0, p.field.y + 300 + m.rowHeight / 2, 0, m.rowHeight}, sendTextWidth);
    return p;
}

MenuFrame Menu(const CheatCodeMetrics& m, float closeTextWidth, size_t shownEntries) {
    const float w = m.width, h = m.height, t = m.top;
    MenuFrame f;
    f.backdrop = {0, 0, w, h};
    // The x of 20 is not 0, so the fitted button stays at the left instead of being centred.
    f.close = FitButton(m, {20, t + 20, 0, m.rowHeight}, closeTextWidth);
    // Ends 20 short of the right edge. The label below starts 150 further left and is 150 wide, so
    // it ends exactly where this field begins.
    f.search = {w - 320, t + 20, 300, m.rowHeight};
    f.searchLabel = {w - 470, t + 20, 150, m.rowHeight};
    f.scrollbarWidth = 0.05f * w;
    f.view = {0, t + 0.1f * h, w, 0.9f * h};
    const float pitch = ROW_PITCH * m.rowHeight;
    // At least as high as the view, so a short list still fills it. The width leaves out the
    // scrollbar, so rows do not run beneath it.
    f.content = {0, f.view.y, w - f.scrollbarWidth,
                 std::max(0.9f * h, pitch * static_cast<float>(shownEntries + ROWS_BELOW))};
    return f;
}

// Uses the same start and pitch as the view and content in Menu; change them together or the last
// rows fall outside the scrolled area.
float RowY(const CheatCodeMetrics& m, size_t row) {
    return m.top + 0.1f * m.height + ROW_PITCH * m.rowHeight * static_cast<float>(row);
}

Rect PlainButton(const CheatCodeMetrics& m, float rowY, float textWidth) {
    return FitButton(m, {0, rowY, 0, m.rowHeight}, textWidth);
}

// Inputs end at a middle line, with the button to its right. With width 1200 and label widths 100
// and 0, the middle is 800 and each field could take (800 - 100) / 2 = 350, but is capped at 300.
// The second field starts at 500, the first at 200 and its label at 100.
void Inputs(const CheatCodeMetrics& m, float rowY, float buttonTextWidth, std::span<const float> labelWidths,
            InputRow& out) {
    const size_t n = labelWidths.size();
    const float middle = n <= 1 ? 0.5f * m.width : m.width * 2.0f / 3.0f;
    out.button = FitButton(m, {middle + 10, rowY, 0, m.rowHeight}, buttonTextWidth);
    out.labels.assign(n, Rect{});
    out.fields.assign(n, Rect{});
    // Leaves before the division by n; the button is already placed.
    if (n == 0) return;
    float labels = 0;
    for (float lw : labelWidths) labels += lw;
    const float fieldWidth = std::min(m.width / 4, (middle - labels) / static_cast<float>(n));
    // From the last input to the first, right to left, ending at the middle.
    float x = middle;
    // Testing before decrementing lets an unsigned index reach 0 without wrapping: for n = 2 it
    // visits 1, then 0.
    for (size_t i = n; i-- > 0;) {
        x -= fieldWidth;
        out.fields[i] = {x, rowY, fieldWidth, m.rowHeight};
        if (labelWidths[i] > 0) {
            x -= labelWidths[i];
            out.labels[i] = {x, rowY, labelWidths[i], m.rowHeight};
        }
    }
}

DropdownRow Dropdown(const CheatCodeMetrics& m, float rowY, float widestOptionWidth, size_t optionCount) {
    DropdownRow d;
    const float half = m.width / 2;
    // std::clamp needs its lower bound not to exceed the upper. On a 400 wide screen with rows of
    // 80, three rows make 240 but 0.45 of the width only 180, so the upper bound is raised to 240.
    const float buttonWidth =
        std::clamp(widestOptionWidth, 3 * m.rowHeight, std::max(3 * m.rowHeight, 0.45f * m.width));
    d.label = {0, rowY, half, m.rowHeight};
    d.button = {half, rowY, buttonWidth, m.rowHeight};
    d.optionHeight = DROPDOWN_OPTION_HEIGHT * m.rowHeight;
    const size_t visible = std::min(optionCount, DROPDOWN_VISIBLE_OPTIONS);
    d.list = {half, rowY + m.rowHeight, buttonWidth, d.optionHeight * static_cast<float>(visible)};
    d.scrollbarWidth = optionCount > DROPDOWN_VISIBLE_OPTIONS ? 0.05f * m.width : 0;
    // Covers all the options, while the list above is cut to the visible ones; the difference is
    // what scrolls.
    d.listContent = {d.list.x, d.list.y, buttonWidth - d.scrollbarWidth,
                     d.optionHeight * static_cast<float>(optionCount)};
    return d;
}

// Positions are in the full content, so an option past the visible ones lies below the list until
// it is scrolled.
Rect DropdownOption(const DropdownRow& row, size_t option) {
    return {row.listContent.x, row.listContent.y + row.optionHeight * static_cast<float>(option), row.listContent.width,
            row.optionHeight};
}

}  // namespace CheatCodeLayout

}  // namespace Zorvo
