// How the developer menu draws itself with the immediate GUI, following CheatCodeLayout.h.
#include <algorithm>
#include <charconv>

#include "devtools/cheat/CheatCode.h"

namespace Zorvo {

namespace {

using engine::gui::IGui;
using engine::gui::Rect;
using engine::gui::Style;
using engine::gui::TextAlign;

constexpr engine::Color BACKDROP{0, 0, 0, 0.5f};
constexpr engine::Color SELECTED_OPTION{0, 1, 1, 1};  // cyan
// Appended to each option before it is measured when the list is longer than its visible part, so
// the width found is three digits more than the widest option needs.
constexpr std::string_view WIDE_LIST_MARGIN = "000";

Style TextStyle(const CheatCodeMetrics& m, TextAlign align = TextAlign::MiddleCenter) {
    Style s;
    s.fontSize = m.fontSize;
    s.textColor = engine::Color::white();
    s.align = align;
    return s;
}

// Ids for the inputs and options of one entry, by their index.
struct IndexId {
    // std::to_chars writes no terminator, so end marks where the digits stop. The 24 characters
    // hold the 20 digits of the largest 64-bit index, which is why the result's error code is not
    // read. end points into this object's own text, so keep an IndexId as a local and do not copy
    // it.
    explicit IndexId(size_t i) { end = std::to_chars(text, text + sizeof text, i).ptr; }
    std::string_view view() const { return {text, static_cast<size_t>(end - text)}; }
    char text[24];
    char* end;
};

// Row positions and the scroll offset are both in the list's space. The bounds are inclusive: with
// content.y 0, scroll.y 100 and a 40 high row, a row at 60 ends at 100 and is drawn, one at 59 is
// not.
bool RowVisible(const CheatCodeLayout::MenuFrame& frame, engine::Vec2 scroll, float rowY, float rowHeight) {
    const float top = frame.content.y + scroll.y;
    return rowY + rowHeight >= top && rowY <= top + frame.view.height;
}

}  // namespace

// The sign is tested before the cast, as -1 would become a huge size_t. The empty text is static
// because a reference is returned; otherwise the reference points into options and holds only
// until they change.
const std::string& DropdownParam::selected() const {
    static const std::string s_none;
    return value >= 0 && static_cast<size_t>(value) < options.size() ? options[static_cast<size_t>(value)] : s_none;
}

void CheatCode::DrawPasswordInput(IGui& gui, const CheatCodeMetrics& m) {
    const Style style = TextStyle(m);
    const CheatCodeLayout::PasswordInput layout = CheatCodeLayout::Password(m, gui.TextWidth("Send", m.fontSize));
    // The field and "Send" come before the area that hides, so a press on them is theirs.
    gui.TextField(layout.field, m_PasswordInputEditString, style);
    bool hide = gui.Button(layout.send, "Send", style);
    // The call stands left of the || so that it runs on every draw; the other way round, a press
    // on "Send" would skip this control.
    hide = gui.InvisibleButton(layout.hideArea) || hide;
    if (hide) SetCheatCodeState(ShowCheatCodeState::Hide);
}

void CheatCode::DrawMenu(IGui& gui, const CheatCodeMetrics& m) {
    // Filtering comes first because the height of the scrolled list depends on the number of shown
    // entries. Text typed into the search field further down therefore changes the list on the
    // next draw.
    m_entries.Shown(m_InputSearchString, m_shown);
    const CheatCodeLayout::MenuFrame frame =
        CheatCodeLayout::Menu(m, gui.TextWidth("Close", m.fontSize), m_shown.size());
    gui.Box(frame.backdrop, BACKDROP);
    const Style style = TextStyle(m);
    if (gui.Button(frame.close, "Close", style)) {
        SetCheatCodeState(ShowCheatCodeState::Hide);
        // Nothing more is drawn after closing, and leaving here is balanced because no scroll view
        // or id has been opened yet.
        return;
    }
    gui.TextField(frame.search, m_InputSearchString, style);
    // Against the field, so on a narrow screen it keeps clear of "Close".
    gui.Label(frame.searchLabel, "Search", TextStyle(m, TextAlign::MiddleRight));

    gui.BeginScrollView(frame.view, m_ScrollviewVector2, frame.content, frame.scrollbarWidth);
    for (size_t i = 0; i < m_shown.size(); ++i) {
        CheatCodeParam& entry = *m_shown[i];
        const float y = CheatCodeLayout::RowY(m, i);
        // An open list hangs below its button and can still be in view when the row itself has
        // scrolled out, so such an entry is drawn regardless. Skipping a row moves no other, since
        // y comes from the index.
        const bool listOpen = entry.type == CheatCodeType::ButtonWithDropdown && entry.dropdownParam.isShowOption;
        if (!listOpen && !RowVisible(frame, m_ScrollviewVector2, y, m.rowHeight)) continue;
        // The entry's text is its key in the menu, so its controls keep their ids when a search
        // changes its place in m_shown.
        gui.PushId(entry.buttonText);
        DrawEntry(gui, m, entry, y);
        gui.PopId();
    }
    gui.EndScrollView();
}

void CheatCode::DrawEntry(IGui& gui, const CheatCodeMetrics& m, CheatCodeParam& entry, float rowY) {
    switch (entry.type) {
        case CheatCodeType::Button: {
            const Rect r = CheatCodeLayout::PlainButton(m, rowY, gui.TextWidth(entry.buttonText, m.fontSize));
            if (gui.Button(r, entry.buttonText, TextStyle(m))) Press(entry);
            break;
        }
        case CheatCodeType::ButtonWithInputText: DrawInputs(gui, m, entry, rowY); break;
        case CheatCodeType::ButtonWithDropdown: DrawDropdown(gui, m, entry, rowY); break;
    }
}

void CheatCode::DrawInputs(IGui& gui, const CheatCodeMetrics& m, CheatCodeParam& entry, float rowY) {
    m_labelWidths.clear();
    // One width is pushed per input, even for an empty label, where 0 tells the layout to leave
    // the label out. That keeps labels[i] and fields[i] of m_inputRow in step with inputParams[i].
    for (const InputParam& input : entry.inputParams) {
        m_scratch.assign(input.label).append(": ");
        m_labelWidths.push_back(input.label.empty() ? 0 : gui.TextWidth(m_scratch, m.fontSize));
    }
    CheatCodeLayout::Inputs(m, rowY, gui.TextWidth(entry.buttonText, m.fontSize), m_labelWidths, m_inputRow);
    const Style style = TextStyle(m);
    if (gui.Button(m_inputRow.button, entry.buttonText, style)) Press(entry);
    for (size_t i = 0; i < entry.inputParams.size(); ++i) {
        InputParam& input = entry.inputParams[i];
        if (!input.label.empty()) {
            m_scratch.assign(input.label).append(": ");
            gui.Label(m_inputRow.labels[i], m_scratch, TextStyle(m, TextAlign::MiddleLeft));
        }
        // The index keeps the fields of one entry apart, even when two inputs have the same label
        // or none.
        const IndexId id(i);
        gui.PushId(id.view());
        gui.TextField(m_inputRow.fields[i], input.value, style);
        gui.PopId();
    }
}

void CheatCode::DrawDropdown(IGui& gui, const CheatCodeMetrics& m, CheatCodeParam& entry, float rowY) {
    DropdownParam& d = entry.dropdownParam;
    // With 12 options the list is wide and "Level" is measured as "Level000"; with 10 or fewer it
    // is measured as it stands. The drawn text never carries the margin.
    const bool wide = d.options.size() > CheatCodeLayout::DROPDOWN_VISIBLE_OPTIONS;
    float widest = 0;
    for (const std::string& option : d.options) {
        m_scratch.assign(option);
        if (wide) m_scratch.append(WIDE_LIST_MARGIN);
        widest = std::max(widest, gui.TextWidth(m_scratch, m.fontSize));
    }
    const CheatCodeLayout::DropdownRow row = CheatCodeLayout::Dropdown(m, rowY, widest, d.options.size());
    m_scratch.assign(entry.buttonText).append(": ");
    gui.Label(row.label, m_scratch, TextStyle(m, TextAlign::MiddleRight));
    const Style style = TextStyle(m, TextAlign::MiddleLeft);
    d.dropdownRect = row.button;
    // The caption is chosen before the press is known, so on the draw that opens the list the
    // button still shows the selected option.
    if (gui.Button(row.button, d.isShowOption ? std::string_view("Close") : std::string_view(d.selected()), style))
        d.isShowOption = !d.isShowOption;
    if (!d.isShowOption) return;
    gui.BeginScrollView(row.list, d.scrollViewVector, row.listContent, row.scrollbarWidth);
    for (size_t k = 0; k < d.options.size(); ++k) {
        Style option = style;
        if (static_cast<int32_t>(k) == d.value) option.textColor = SELECTED_OPTION;
        const IndexId id(k);
        gui.PushId(id.view());
        if (gui.Button(CheatCodeLayout::DropdownOption(row, k), d.options[k], option)) {
            // The list is closed and the new index stored before Press, because an action reads
            // its choice from dropdownParam.value. The loop then runs on, so that PopId and
            // EndScrollView still match their openings.
            d.isShowOption = false;
            d.value = static_cast<int32_t>(k);
            Press(entry);
        }
        gui.PopId();
    }
    gui.EndScrollView();
}

}  // namespace Zorvo
