/*
 * Draws the captured log as a filtered, scrolling list with a pane for the picked entry. OnGUI
 * runs the whole path: Refresh copies the log when its stamp has moved, Rebuild filters that copy
 * into two parallel row lists, and the drawing code reads only these. The selection is an index
 * into the copied entries, not into the rows, so it survives a change of the kind switches but not
 * a new copy.
 */
#include "devtools/log/LogViewer.h"

#include <algorithm>
#include <charconv>

#include "core/base/Pool.h"
#include "platform/engine/Runtime.h"

namespace Zorvo {

namespace {

using engine::gui::IGui;
using engine::gui::Rect;
using engine::gui::Style;
using engine::gui::TextAlign;

constexpr engine::Color BACKDROP{0.05f, 0.05f, 0.08f, 0.92f};
constexpr engine::Color DETAIL_BACKDROP{0.15f, 0.15f, 0.2f, 1.0f};
// Indexed by the value of Kind, like KIND_NAMES and m_counts, so a change to the enum's order must
// be made here too.
constexpr engine::Color KIND_COLORS[3] = {{0.92f, 0.92f, 0.92f, 1}, {1.0f, 0.85f, 0.3f, 1}, {1.0f, 0.45f, 0.4f, 1}};
constexpr engine::Color KIND_OFF{0.5f, 0.5f, 0.5f, 1};
constexpr const char* KIND_NAMES[3] = {"Log", "Warning", "Error"};

// "14:07:09" from "2024-03-05 14:07:09".
std::string_view ClockPart(const std::string& dateTime) {
    const auto space = dateTime.find(' ');
    return space == std::string::npos ? std::string_view(dateTime) : std::string_view(dateTime).substr(space + 1);
}

// Both cuts share one mark: a message "Boom\nat start" captured at 14:07:09 becomes "14:07:09
// Boom ...".
std::string RowText(const Logs& entry) {
    std::string_view message = entry.condition;
    bool cut = false;
    if (auto nl = message.find('\n'); nl != std::string_view::npos) {
        message = message.substr(0, nl);
        cut = true;
    }
    if (message.size() > LogViewer::MAX_ROW_CHARS) {
        message = message.substr(0, LogViewer::MAX_ROW_CHARS);
        cut = true;
    }
    std::string row(ClockPart(entry.dateTime));
    row.append("  ").append(message);
    if (cut) row.append(" ...");
    return row;
}

}  // namespace

LogViewer::Kind LogViewer::KindOf(engine::LogType type) {
    switch (type) {
        case engine::LogType::Log: return Kind::Log;
        case engine::LogType::Warning: return Kind::Warning;
        // Types other than Log and Warning count as errors, which keeps the result a valid index
        // into the three-slot arrays.
        default: return Kind::Error;
    }
}

void LogViewer::Show() {
    m_shown = true;
    m_scrollToEnd = true;
    m_dirty = true;
}

void LogViewer::SetKindShown(Kind kind, bool shown) {
    m_kindShown[static_cast<int>(kind)] = shown;
    m_dirty = true;
}

void LogViewer::Refresh() {
    std::shared_ptr<SaveLog> log = Pool::GetShared<SaveLog>();
    // The size alone stops moving once the log is full. With 2000 entries kept and 5 dropped the
    // stamp is 2005, and the next line logged makes it 2006. Without a log it is 0, which still
    // differs from the initial SIZE_MAX, so the first call reads.
    const size_t stamp = log ? log->size() + log->droppedCount() : 0;
    if (stamp == m_stamp && !m_dirty) return;
    if (stamp != m_stamp) {
        m_entries = log ? log->GetLog() : std::vector<Logs>{};
        m_stamp = stamp;
        // The old index may point at a different entry in the new copy, because entries dropped
        // from the front shift the rest down.
        m_selectedEntry = SIZE_MAX;
        m_scrollToEnd = true;
    }
    Rebuild();
}

void LogViewer::Rebuild() {
    m_dirty = false;
    std::fill(std::begin(m_counts), std::end(m_counts), 0);
    m_rowEntries.clear();
    m_rowTexts.clear();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const int kind = static_cast<int>(KindOf(m_entries[i].type));
        // Counted before the filter, so a switch shows how many entries its kind has even while
        // they are hidden.
        ++m_counts[kind];
        if (!m_kindShown[kind]) continue;
        m_rowEntries.push_back(i);
        m_rowTexts.push_back(RowText(m_entries[i]));
    }
}

void LogViewer::OnGUI(IGui& gui) {
    if (!m_shown) return;
    Refresh();
    const engine::Application& app = engine::Runtime::Current().application();
    const float w = static_cast<float>(app.screenWidth), h = static_cast<float>(app.screenHeight);
    const float top = topOffset * h;
    // A screen 1080 wide gives 1080 / 34 = 31 in whole numbers, and so rows 49.6 high; narrow
    // screens stop at 8.
    const int fontSize = std::max(8, app.screenWidth / 34);
    const float row = 1.6f * static_cast<float>(fontSize);
    Style text;
    text.fontSize = fontSize;

    gui.Box({0, 0, w, h}, BACKDROP);
    const float barY = top + 10;
    const Rect close{10, barY, gui.TextWidth("Close", fontSize) + 40, row};
    if (gui.Button(close, "Close", text)) {
        Hide();
        return;
    }
    float x = close.xMax() + 10;
    for (int k = 0; k < 3; ++k) {
        m_countText.assign(KIND_NAMES[k]).append(" ").append(std::to_string(m_counts[k]));
        Style s = text;
        s.textColor = m_kindShown[k] ? KIND_COLORS[k] : KIND_OFF;
        const Rect r{x, barY, gui.TextWidth(m_countText, fontSize) + 30, row};
        if (gui.Button(r, m_countText, s)) SetKindShown(static_cast<Kind>(k), !m_kindShown[k]);
        x = r.xMax() + 8;
    }
    // A switch pressed just above has marked the rows stale. Rebuilding now lets this frame's
    // list, and its content height below, match the switches.
    if (m_dirty) Rebuild();

    const float listTop = barY + row + 10;
    const float detailHeight = 0.3f * h;
    const Rect view{0, listTop, w, std::max(row, h - listTop - detailHeight)};
    const float scrollbar = 0.04f * w;
    // At least as high as the view, so the end position below cannot become negative when there
    // are few rows.
    const Rect content{0, listTop, w - scrollbar, std::max(view.height, row * static_cast<float>(m_rowTexts.size()))};
    if (m_scrollToEnd) {
        // The offset that puts the last row at the bottom edge: 100 rows of 50 in a view 1000 high
        // give 5000 - 1000 = 4000.
        m_scroll.y = content.height - view.height;
        m_scrollToEnd = false;
    }
    gui.BeginScrollView(view, m_scroll, content, scrollbar);
    const size_t first = static_cast<size_t>(std::max(0.0f, m_scroll.y / row));
    // Two spare rows make up for the fractions dropped in both divisions. In a view 1000 high with
    // rows of 50, an offset of 25 shows part of row 0 and part of row 20; the range 0 to 21 covers
    // both.
    const size_t last = std::min(m_rowTexts.size(), first + static_cast<size_t>(view.height / row) + 2);
    for (size_t i = first; i < last; ++i) {
        const size_t entry = m_rowEntries[i];
        Style s = text;
        s.align = TextAlign::MiddleLeft;
        s.textColor = KIND_COLORS[static_cast<int>(KindOf(m_entries[entry].type))];
        const Rect r{4, listTop + row * static_cast<float>(i), content.width - 8, row};
        char id[24];
        const char* idEnd = std::to_chars(id, id + sizeof id, entry).ptr;
        // The id comes from the entry, not the row, so rows with the same text stay apart and an
        // entry keeps its id when the filter moves it. The length is passed along because to_chars
        // writes no terminator.
        gui.PushId({id, static_cast<size_t>(idEnd - id)});
        if (gui.Button(r, m_rowTexts[i], s)) m_selectedEntry = entry;
        gui.PopId();
    }
    gui.EndScrollView();
    DrawDetail(gui, {0, view.yMax(), w, h - view.yMax()}, fontSize);
}

void LogViewer::DrawDetail(IGui& gui, const Rect& area, int fontSize) {
    gui.Box(area, DETAIL_BACKDROP);
    // SIZE_MAX stands for no selection and fails this check as well, leaving just the empty pane.
    if (m_selectedEntry >= m_entries.size()) return;
    const Logs& entry = m_entries[m_selectedEntry];
    Style s;
    s.fontSize = fontSize;
    s.align = TextAlign::UpperLeft;
    s.textColor = KIND_COLORS[static_cast<int>(KindOf(entry.type))];
    const float line = 1.3f * static_cast<float>(fontSize);
    float y = area.y + 6;
    size_t shown = 0;
    // The three calls below share y and shown, so the line limit and the pane's height hold for
    // the date, message and stack trace together.
    auto put = [&](std::string_view text) {
        size_t start = 0;
        // The <= lets an empty text, or the end after a final newline, take one blank line. For
        // "a\nb" start goes 0, 2, 4, and 4 is past the size of 3, which ends the loop.
        while (start <= text.size() && shown < MAX_DETAIL_LINES && y + line <= area.yMax()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            gui.Label({8, y, area.width - 16, line}, text.substr(start, end - start), s);
            y += line;
            ++shown;
            start = end + 1;
        }
    };
    m_countText.assign(entry.dateTime).append("  ").append(engine::LogTypeName(entry.type));
    put(m_countText);
    put(entry.condition);
    if (!entry.stackTrace.empty()) put(entry.stackTrace);
}

}  // namespace Zorvo
