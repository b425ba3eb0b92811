#pragma once
// The log viewer the developer menu opens ("Show Reporter"): the game's captured log (SaveLog, kept
// in Pool by the start-up) as a scrolling list over the game, newest at the bottom, with a switch per
// kind (logs, warnings, errors) and the whole text of the entry picked.
//
//   viewer->Show();     // from the menu; "Close" hides it
//
// Policy: the list is read again only when the log has grown (or the switches changed), not every
// frame, and only while the viewer shows; rows out of sight are not drawn. Each row shows the time
// and the first line of the message, cut at MAX_ROW_CHARS. While it shows, every press is the
// viewer's. Failure: no captured log yet shows an empty list. Thread: main thread only.
#include <cstddef>
#include <string>
#include <vector>

#include "devtools/log/SaveLog.h"
#include "platform/engine/gui/GuiLayer.h"

namespace Zorvo {

class LogViewer : public engine::gui::GuiBehaviour {
public:
    static constexpr size_t MAX_ROW_CHARS = 160;
    static constexpr size_t MAX_DETAIL_LINES = 12;
    enum class Kind { Log = 0, Warning = 1, Error = 2 };

    // The part of the screen height kept free at the top.
    float topOffset = 0;

    void Show();
    void Hide() { m_shown = false; }
    bool isShown() const { return m_shown; }
    bool IsKindShown(Kind kind) const { return m_kindShown[static_cast<int>(kind)]; }
    void SetKindShown(Kind kind, bool shown);
    // The rows shown now, oldest first, and how many entries of each kind the log holds.
    const std::vector<std::string>& rows() const { return m_rowTexts; }
    size_t count(Kind kind) const { return m_counts[static_cast<int>(kind)]; }
    // Reads the captured log again when it changed.
    void Refresh();

    void OnGUI(engine::gui::IGui& gui) override;
    bool CapturesPointer() const override { return m_shown; }

    static Kind KindOf(engine::LogType type);

private:
    void Rebuild();
    void DrawDetail(engine::gui::IGui& gui, const engine::gui::Rect& area, int fontSize);

    bool m_shown = false;
    bool m_kindShown[3] = {true, true, true};
    size_t m_counts[3] = {0, 0, 0};
    size_t m_stamp = SIZE_MAX;  // entries ever added when last read
    bool m_dirty = true;
    bool m_scrollToEnd = false;
    std::vector<Logs> m_entries;
    std::vector<size_t> m_rowEntries;  // entry index of each shown row
    std::vector<std::string> m_rowTexts;
    std::string m_countText;
    size_t m_selectedEntry = SIZE_MAX;
    engine::Vec2 m_scroll;
};

}  // namespace Zorvo
